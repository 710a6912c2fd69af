/*
 * Checks which links XdgUrlOpener accepts and how it hands them on. The function that starts a
 * program is passed in, so the tests record its arguments instead of opening a browser.
 */
#include "platform/desktop/XdgUrlOpener.hpp"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(XdgUrlOpenerTest, OpensOnlyPlainWebLinksAsOneArgument) {
    std::vector<std::vector<std::string>> started;
    XdgUrlOpener opener([&](const std::vector<std::string>& argv) {
        started.push_back(argv);
        return true;
    });
    EXPECT_TRUE(opener.openURL("https://example.org/drel?id=1&x=2"));
    // The scheme is matched without regard to case.
    EXPECT_TRUE(opener.openURL("HTTP://example.org"));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://",
                                "", "https://a.org/ ; rm -rf ~", "https://a.org/\n",
                                "market://details?id=x", "https://a.org/$(reboot)\x01"}) {
        EXPECT_FALSE(opener.openURL(refused)) << refused;
    }
    // Only the two accepted links reached the starter, so a refusal happens before anything is
    // launched.
    ASSERT_EQ(started.size(), 2u);
    // The link stays one argument, its "&" untouched, since no shell splits or reads it.
    EXPECT_EQ(started[0],
              (std::vector<std::string>{"xdg-open", "https://example.org/drel?id=1&x=2"}));
}

TEST(XdgUrlOpenerTest, ReportsFailureWhenTheOpenerCannotStart) {
    XdgUrlOpener opener([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(opener.openURL("https://example.org"));
}

// Calls the real starter: a program that does not exist, or an empty argument list, must come back
// as false.
TEST(XdgUrlOpenerTest, MissingProgramIsAFailureNotACrash) {
    EXPECT_FALSE(XdgUrlOpener::spawnDetached({"drel-no-such-program-here"}));
    EXPECT_FALSE(XdgUrlOpener::spawnDetached({}));
}

} // namespace
} // namespace desktop
