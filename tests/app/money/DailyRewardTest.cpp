/*
 * Checks the daily reward: how much each day pays, when the next one is due, and how the dialog is
 * opened. The manager is a shared instance whose state lies in the save keys, and the tests move
 * the fixture's clock `now` to let days pass. Opening and collecting are separate steps:
 * prepareForOpening() starts the wait, collect() pays and raises the day.
 */
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/components/DataKeys.hpp"
#include "tests/app/SaveFileFixture.hpp"

namespace drel {
namespace {

class DailyRewardTest : public testing::SaveFileFixture {
  protected:
    DailyRewardManager& manager = DailyRewardManager::getInstance();
    void TearDown() override {
        // The manager outlives the test, and an opener may hold a reference to a test's local
        // counter, so it is cleared here.
        manager.setDialogOpener({});
        SaveFileFixture::TearDown();
    }
};

TEST_F(DailyRewardTest, AmountsAndLabelsByDay) {
    // Day 0 pays 50000. From day 1 the amount is 55000 + 5000 * day, held at 100000: day 8 gives
    // 95000, day 9 reaches the top and day 500 stays there.
    const struct {
        int day;
        long long amount;
        const char* label;
    } cases[] = {{0, 50000, "50K CHIP"},    {1, 60000, "60K CHIP"},   {2, 65000, "65K CHIP"},
                 {8, 95000, "95K CHIP"},    {9, 100000, "100K CHIP"}, {11, 100000, "100K CHIP"},
                 {500, 100000, "100K CHIP"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DailyRewardManager::getRewardAmount(c.day), c.amount) << c.day;
        EXPECT_EQ(DailyRewardManager::getRewardLabel(c.day), c.label) << c.day;
    }
}

TEST_F(DailyRewardTest, CanShowOnTheFirstDayAndAgainAfterADay) {
    EXPECT_TRUE(manager.canShow());
    manager.prepareForOpening();
    EXPECT_FALSE(zo::get<keys::DailyRewardNeverCollected>());
    EXPECT_EQ(zo::get<keys::DailyRewardDay>(), 0);
    // Opened but not collected: the time defaults to now, so it waits a day from here.
    EXPECT_FALSE(manager.canShow());

    // Pays for day 0 on top of the opening 50000, then moves the day to 1.
    EXPECT_EQ(manager.collect(), 50000);
    EXPECT_EQ(zo::get<keys::Money>(0u), 100000);
    EXPECT_EQ(zo::get<keys::DailyRewardDay>(), 1);
    EXPECT_EQ(zo::get<keys::DailyRewardTime>(), kNow);
    EXPECT_FALSE(manager.canShow());
    EXPECT_EQ(manager.getSecondsUntilNextReward(), 86400);

    now += 86399;
    EXPECT_FALSE(manager.canShow());
    EXPECT_EQ(manager.getSecondsUntilNextReward(), 1);
    now += 1;
    EXPECT_TRUE(manager.canShow());
    EXPECT_EQ(manager.getSecondsUntilNextReward(), 0);
}

TEST_F(DailyRewardTest, TryShowOpensTheDialogOnlyWhenItCan) {
    int opened = 0;
    manager.setDialogOpener([&] { ++opened; });
    EXPECT_TRUE(manager.tryShow());
    EXPECT_EQ(opened, 1);
    // tryShow() only calls the opener; the reward stays due until it is prepared and collected.
    manager.prepareForOpening();
    manager.collect();
    EXPECT_FALSE(manager.tryShow());
    EXPECT_EQ(opened, 1);

    // The reward is due again, so the refusal comes from the empty opener, which also logs one
    // error.
    now += 86400;
    manager.setDialogOpener({});
    EXPECT_FALSE(manager.tryShow()) << "nothing to open it with";
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DailyRewardTest, ElevenCollectionsReachTheTopAmount) {
    manager.prepareForOpening();
    long long last = 0;
    // The days paid are 0 to 10; the top is first reached at day 9, the tenth collection.
    for (int i = 0; i < 11; ++i) {
        last = manager.collect();
        now += 86400;
    }
    EXPECT_EQ(last, 100000);
    EXPECT_EQ(manager.collect(), 100000);
}

TEST_F(DailyRewardTest, TheSumIsFormedInSinglePrecision) {
    // Near 100 million a float moves in steps of 8, so 100000001 becomes 100000000 and the final 1
    // is missing from the sum.
    zo::set<keys::Money>(100000001LL, 0u);
    zo::set<keys::DailyRewardNeverCollected>(false);
    zo::set<keys::DailyRewardDay>(1);
    EXPECT_EQ(manager.collect(), 60000);
    EXPECT_EQ(zo::get<keys::Money>(0u), 100060000);
}

} // namespace
} // namespace drel
