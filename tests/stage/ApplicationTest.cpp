/*
 * Checks how the application object passes launch, background and foreground events to its
 * delegate and links to its opener, and then how the random helper treats seeds and bounds. The
 * application is a single shared instance, so the fixture installs a delegate or opener per test
 * and takes it out again afterwards. The delegate writes what it hears, including its own
 * destruction, into a log owned by the fixture, and failures are counted through the error lines
 * they write.
 */
#include "platform/stage/Application.hpp"

#include "platform/stage/Log.hpp"
#include "platform/stage/RandomHelper.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"
#include <gmock/gmock.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace stage {
namespace {

// Keeps only a reference to the log, which must outlive it because even the destructor writes
// there. The flag decides what the launch reports back.
class RecordingDelegate : public ApplicationDelegate {
  public:
    explicit RecordingDelegate(std::vector<std::string>& log, bool launches = true)
        : log_(log), launches_(launches) {}
    ~RecordingDelegate() override { log_.push_back("destroyed"); }
    GLContextAttrs initGLContextAttrs() override { return {5, 6, 5, 0, 24, 8}; }
    bool applicationDidFinishLaunching() override {
        log_.push_back("launch");
        return launches_;
    }
    void applicationDidEnterBackground() override { log_.push_back("background"); }
    void applicationWillEnterForeground() override { log_.push_back("foreground"); }

  private:
    std::vector<std::string>& log_;
    bool launches_;
};

class MockUrlOpener : public UrlOpener {
  public:
    MOCK_METHOD(bool, openURL, (const std::string& url), (override));
};

class ApplicationTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::countErrors(errors); }
    void TearDown() override {
        ReleasePool::getInstance().drain();
        // Destroys the delegate while the log it writes to still exists.
        app.setDelegate(nullptr);
        // Destroying the mock opener is also what makes its expectation get verified.
        app.setUrlOpener(nullptr);
        // The sink counts into a member of this fixture, so it has to go before the fixture does.
        Log::setSink(nullptr);
    }
    Application& app = Application::getInstance();
    std::vector<std::string> log;
    int errors = 0;
};

TEST_F(ApplicationTest, TheDelegateHearsLaunchBackgroundAndForegroundOnce) {
    app.setDelegate(std::make_unique<RecordingDelegate>(log));
    EXPECT_EQ(app.getGLContextAttrs().greenBits, 6);
    EXPECT_TRUE(app.launch());
    app.enterBackground();
    app.enterBackground(); // a second focus loss while minimised changes nothing
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    app.enterForeground();
    EXPECT_EQ(log, (std::vector<std::string>{"launch", "background", "foreground"}));
}

TEST_F(ApplicationTest, ANewDelegateReplacesAndDestroysTheOldOne) {
    app.setDelegate(std::make_unique<RecordingDelegate>(log));
    app.setDelegate(std::make_unique<RecordingDelegate>(log, false));
    // The old delegate is destroyed during the replacement, not at the next launch.
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
    EXPECT_FALSE(app.launch());
    EXPECT_FALSE(app.isLaunched());
}

TEST_F(ApplicationTest, LaunchingWithoutADelegateFailsWithTheErrorLine) {
    EXPECT_FALSE(app.launch());
    EXPECT_EQ(errors, 1);
}

TEST_F(ApplicationTest, LinksGoToTheInstalledOpener) {
    EXPECT_FALSE(app.openURL("https://example.org/drel"));
    EXPECT_EQ(errors, 1);
    // The leading colons reach the test library's own namespace, since stage has a testing
    // namespace too. A strict mock fails on any unexpected call, which shows that the empty link
    // below is turned down before it reaches the opener.
    auto opener = std::make_unique<::testing::StrictMock<MockUrlOpener>>();
    EXPECT_CALL(*opener, openURL("https://example.org/drel")).WillOnce(::testing::Return(true));
    app.setUrlOpener(std::move(opener));
    EXPECT_TRUE(app.openURL("https://example.org/drel"));
    EXPECT_FALSE(app.openURL(""));
}

TEST(RandomHelperTest, ASeedRepeatsTheSequenceAndBoundsHold) {
    RandomHelper::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(random(30, 70));
    }
    RandomHelper::seed(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(random(30, 70), first[i]);
    }
    // Whole numbers include both bounds, so all four values have to turn up; fractions stay below
    // the upper bound. The fixed seed makes the 2000 draws the same in each run.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
        seen.insert(value);
        const float unit = rand_0_1();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LT(unit, 1.0f);
        const float pitch = random(0.7f, 1.5f);
        ASSERT_GE(pitch, 0.7f);
        ASSERT_LT(pitch, 1.5f);
    }
    EXPECT_EQ(seen.size(), 4u);
    // A range of one value returns that value, and reversed bounds are accepted as if they were in
    // order.
    EXPECT_EQ(random(5, 5), 5);
    EXPECT_EQ(random(0.2f, 0.2f), 0.2f);
    const int swapped = random(10, 1);
    EXPECT_GE(swapped, 1);
    EXPECT_LE(swapped, 10);
    // Comes last because it gives up the repeatable sequence.
    RandomHelper::seedFromDevice();
}

} // namespace
} // namespace stage
