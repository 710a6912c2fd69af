/*
 * Checks how much the daily reward pays, how long it makes the player wait, and how it behaves on
 * damaged or extreme stored values. The tests set the reward keys in the store, move the clock
 * through `now`, and read the outcome from the manager and the money key. A collection pays for
 * the stored day, then steps the day and stamps the time, so the order of collecting and moving
 * the clock decides each result. The manager is a singleton and outlives a test, while its
 * progress lives in the save.
 */
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/components/DataKeys.hpp"
#include "tests/app/SaveFileFixture.hpp"

#include <limits>

namespace drel {
namespace {

class DailyRewardTest : public testing::SaveFileFixture {
  protected:
    DailyRewardManager& manager = DailyRewardManager::getInstance();
    void TearDown() override {
        // An opener may capture a test's locals by reference, and the singleton would keep it
        // after the test is over.
        manager.setDialogOpener({});
        SaveFileFixture::TearDown();
    }
};

TEST_F(DailyRewardTest, AmountsAndLabelsByDay) {
    // Days count from 0. Day 0 pays 50,000 and day 1 pays 60,000; then each day adds 5,000 up to
    // the top: day 8 gives 60,000 + 7 × 5,000 = 95,000, and day 9 reaches 100,000.
    const struct {
        int day;
        long long amount;
        const char* label;
    } cases[] = {{0, 50000, "50K"},   {1, 60000, "60K"},    {2, 65000, "65K"},    {8, 95000, "95K"},
                 {9, 100000, "100K"}, {11, 100000, "100K"}, {500, 100000, "100K"}};
    for (const auto& c : cases) {
        EXPECT_EQ(DailyRewardManager::getRewardAmount(c.day), c.amount) << c.day;
        EXPECT_EQ(DailyRewardManager::getRewardAmountText(c.day), c.label) << c.day;
    }
}

TEST_F(DailyRewardTest, CanShowOnTheFirstDayAndAgainAfterADay) {
    EXPECT_TRUE(manager.canShow());
    manager.prepareForOpening();
    EXPECT_FALSE(zo::get<keys::DailyRewardNeverCollected>());
    EXPECT_EQ(zo::get<keys::DailyRewardDay>(), 0);
    // Opened but not collected: the time defaults to now, so it waits a day from here.
    EXPECT_FALSE(manager.canShow());

    // collect() does not check the wait itself: it pays here although canShow() has just said no,
    // so a caller must ask first.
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

// A last collection after now (the clock set back, or a damaged file at either end of the range)
// means the reward can be collected now, and collecting it starts the next day from now.
TEST_F(DailyRewardTest, AStoredTimeAheadOfTheClockMeansCollectNow) {
    // kNow + 1 is the nearest time ahead. The minimum lies far in the past, but subtracting it
    // from a non-negative now overflows a signed 64-bit value, so a plain difference cannot be
    // used.
    for (long long stored : {kNow + 3600, kNow + 1, std::numeric_limits<long long>::max(),
                             std::numeric_limits<long long>::min()}) {
        // Set again on each pass, because the collection of the pass before moved the day to 4 and
        // the time to now.
        zo::set<keys::DailyRewardNeverCollected>(false);
        zo::set<keys::DailyRewardDay>(3);
        zo::set<keys::DailyRewardTime>(stored);
        EXPECT_TRUE(manager.canShow()) << stored;
        EXPECT_EQ(manager.getSecondsUntilNextReward(), 0) << stored;
        const long long money = zo::get<keys::Money>(0u);
        EXPECT_EQ(manager.collect(), 70000) << stored;
        EXPECT_EQ(zo::get<keys::Money>(0u), money + 70000);
        EXPECT_EQ(zo::get<keys::DailyRewardTime>(), kNow);
        EXPECT_FALSE(manager.canShow()) << "the next one a day from now";
    }
}

TEST_F(DailyRewardTest, TryShowOpensTheDialogOnlyWhenItCan) {
    int opened = 0;
    manager.setDialogOpener([&] { ++opened; });
    EXPECT_TRUE(manager.tryShow());
    EXPECT_EQ(opened, 1);
    // The opener here just counts, so the steps of a real dialog are done by hand.
    manager.prepareForOpening();
    manager.collect();
    EXPECT_FALSE(manager.tryShow());
    EXPECT_EQ(opened, 1);

    now += 86400;
    manager.setDialogOpener({});
    EXPECT_FALSE(manager.tryShow()) << "nothing to open it with";
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DailyRewardTest, ElevenCollectionsReachTheTopAmount) {
    manager.prepareForOpening();
    long long last = 0;
    // Pays days 0 to 10. The tenth collection (day 9) is the first at the top amount; the eleventh
    // and the one after the loop show that it stays there.
    for (int i = 0; i < 11; ++i) {
        last = manager.collect();
        now += 86400;
    }
    EXPECT_EQ(last, 100000);
    EXPECT_EQ(manager.collect(), 100000);
}

TEST_F(DailyRewardTest, TheRewardIsAddedExactlyAndHeldAtTheTop) {
    // Day 1 adds 60,000 to an odd sum that a float could not hold exactly. In the last row only 10
    // chips fit below the maximum, so the 70,000 of day 3 stops there instead of wrapping to a
    // negative sum.
    const struct {
        long long money;
        int day;
        long long expected;
    } cases[] = {
        {100000001, 1, 100060001},
        {5000000000000, 9, 5000000100000}, // single precision lost 86,016 chips here
        {std::numeric_limits<long long>::max() - 10, 3, std::numeric_limits<long long>::max()},
    };
    for (const auto& c : cases) {
        zo::set<keys::Money>(c.money, 0u);
        zo::set<keys::DailyRewardNeverCollected>(false);
        zo::set<keys::DailyRewardDay>(c.day);
        manager.collect();
        EXPECT_EQ(zo::get<keys::Money>(0u), c.expected) << c.money;
        restart();
        EXPECT_EQ(zo::get<keys::Money>(0u), c.expected) << "stored with its digest";
    }
}

TEST_F(DailyRewardTest, DamagedRewardValuesReadAsTheirDefaults) {
    // Each of these threw out of the check at every start.
    writeDocument({{"32", "0"}, {"33", "r"}, {"34", "1r"}});
    restart();
    EXPECT_FALSE(manager.canShow()) << "the time reads as now: a day from here";
    EXPECT_EQ(manager.getSecondsUntilNextReward(), 86400);
    EXPECT_EQ(manager.collect(), 50000) << "the counter reads as the first day";
    // Collecting replaces the damaged counter with a readable one.
    EXPECT_EQ(zo::get<keys::DailyRewardDay>(), 1);

    // Times far off either way do not wrap round.
    zo::set<keys::DailyRewardTime>(std::numeric_limits<long long>::min());
    EXPECT_TRUE(manager.canShow());
    EXPECT_EQ(manager.getSecondsUntilNextReward(), 0);
    zo::set<keys::DailyRewardTime>(std::numeric_limits<long long>::max());
    EXPECT_TRUE(manager.canShow()) << "ahead of the clock: collect now";
    EXPECT_EQ(manager.getSecondsUntilNextReward(), 0);
    zo::set<keys::DailyRewardDay>(std::numeric_limits<int>::max());
    EXPECT_EQ(manager.collect(), 100000);
    // The counter stays at the largest int, since one more step would overflow.
    EXPECT_EQ(zo::get<keys::DailyRewardDay>(), std::numeric_limits<int>::max());
}

} // namespace
} // namespace drel
