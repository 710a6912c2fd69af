/*
 * Feeds DisplayCheck::problem() pairs of a running video driver and the drivers asked for, and
 * expects a message only where the program must stop.
 */
#include "platform/desktop/DisplayCheck.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(DisplayCheck, OnlyADriverThatShowsAWindowOrOneAskedForByNameGoesOn) {
    struct Case {
        const char* driver;
        // May be a comma-separated list. Names match whole and without regard to case, so
        // offscreenx does not ask for offscreen.
        const char* requested;
        bool goesOn;
    };
    const Case cases[] = {
        {"x11", "", true},
        {"wayland", "", true},
        {"KMSDRM", "", true},
        {"offscreen", "", false}, // the fallback when nothing else starts
        {"dummy", "", false},
        {"offscreen", "offscreen", true},
        {"offscreen", "OFFSCREEN", true},
        {"offscreen", "x11,offscreen", true},
        {"dummy", "offscreen", false},
        {"offscreen", "offscreenx", false},
        {"", "", false}, // no driver at all
    };
    for (const Case& c : cases) {
        // An empty optional means that the program may go on.
        const auto problem = DisplayCheck::problem(c.driver, c.requested);
        EXPECT_EQ(!problem.has_value(), c.goesOn) << c.driver << " / " << c.requested;
        if (problem) {
            EXPECT_NE(problem->find("no display found"), std::string::npos) << *problem;
        }
    }
}

} // namespace
} // namespace desktop
