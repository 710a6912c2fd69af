/*
 * Checks how a window's place is stored, read back and corrected before it is used again. The text
 * form is strict: what does not match it is refused as a whole, not repaired. Two questions are
 * then asked of a geometry against the list of displays: whether the user could still reach the
 * window, and where it should open so that all of it shows.
 */
#include "platform/desktop/WindowGeometry.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace desktop {
namespace {

// A folder without the file reads as no value. The negative y and the set flag make sure that sign
// and flag survive, and no ".new" file may remain beside the finished one.
TEST(WindowGeometry, SurvivesARestartThroughItsFile) {
    stage::testing::TempFolder folder;
    EXPECT_FALSE(WindowGeometry::read(folder.path()).has_value());
    const WindowGeometry left{120, -40, 1280, 720, true};
    ASSERT_TRUE(left.write(folder.path()));
    EXPECT_EQ(WindowGeometry::read(folder.path()), left);
    EXPECT_FALSE(
        std::filesystem::exists(folder / (std::string(WindowGeometry::kFileName) + ".new")));
}

// The text needs the exact first line, then five numbers and nothing more, with a flag of 0 or 1.
// The valid text at the end shows that the rows fail for their one difference.
TEST(WindowGeometry, RefusesTextItDidNotWrite) {
    const char* texts[] = {
        "",
        "drel-window 1\n10 10 1280\n",
        "drel-window 1\n10 10 100 720 0\n",  // narrower than any window
        "drel-window 1\n10 10 1280 720 2\n", // not a flag
        "drel-window 1\n10 10 1280 720 0 9\n",
        "drel-window 2\n10 10 1280 720 0\n",
        "drel-window 1\nx 10 1280 720 0\n",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(WindowGeometry::fromText(text).has_value()) << text;
    }
    EXPECT_TRUE(WindowGeometry::fromText("drel-window 1\n10 10 1280 720 0\n").has_value());
}

// The window need not fit: the one at x 2500 ends at 3460, past the right edge at 3200, and still
// counts. The one at x -900 shows only 60 of its 960 units and does not.
TEST(WindowGeometry, IsReachableOnlyWhenItsTitleStripIsOnADisplay) {
    const std::vector<WindowGeometry::Area> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowGeometry geometry;
        bool reachable;
    };
    const Case cases[] = {
        {{100, 100, 960, 640, false}, true},
        {{2500, 900, 960, 640, false}, true},  // on the second display
        {{5000, 100, 960, 640, false}, false}, // a display unplugged since
        {{-900, 100, 960, 640, false}, false}, // only a corner left on screen
        {{100, -500, 960, 640, false}, false}, // the title above every display
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.geometry.isReachableOn(displays), c.reachable) << c.geometry.toText();
    }
    // With no displays known, nothing is reachable.
    EXPECT_FALSE((WindowGeometry{100, 100, 960, 640, false}).isReachableOn({}));
}

// A window is first shrunk to its display, then pushed in just as far as needed: on a height of
// 768, one 640 high moves from y 400 to 128. One that lies on no display is centred on the first,
// at (1920 - 960) / 2 = 480 and (1080 - 640) / 2 = 220. Without displays it stays as it was.
TEST(WindowGeometry, ARememberedWindowOpensWhollyOnTheScreenItOpensOn) {
    const std::vector<WindowGeometry::Area> laptop = {{0, 0, 1366, 768}};
    const std::vector<WindowGeometry::Area> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::vector<WindowGeometry::Area> displays;
        WindowGeometry left;
        WindowGeometry opened;
    };
    const Case cases[] = {
        {"left on a big screen",
         laptop,
         {-1877, -1056, 5120, 2880, false},
         {0, 0, 1366, 768, false}},
        {"the hand below the screen",
         laptop,
         {200, 400, 960, 640, false},
         {200, 128, 960, 640, false}},
        {"a corner off to the left", laptop, {-300, 50, 960, 640, false}, {0, 50, 960, 640, false}},
        {"already on screen", laptop, {100, 60, 960, 640, false}, {100, 60, 960, 640, false}},
        {"on the second display", two, {2100, 900, 960, 640, false}, {2100, 384, 960, 640, false}},
        {"a display unplugged since",
         two,
         {5000, 100, 960, 640, false},
         {480, 220, 960, 640, false}},
        {"no display known", {}, {5000, 100, 960, 640, false}, {5000, 100, 960, 640, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left.fittedTo(c.displays), c.opened) << c.what;
    }
}

} // namespace
} // namespace desktop
