/*
 * Pins down the money helpers (bet levels, short text form, limited arithmetic, random starting
 * sums) and the table of player profiles. The tests are independent and mostly walk tables of
 * inputs and expected results. The one for starting sums seeds the shared random source and has to
 * give it back unseeded.
 */
#include "Classes/Utility/Money.hpp"
#include "Classes/common/PlayerProfile.hpp"
#include "platform/stage/RandomHelper.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace drel {
namespace {

TEST(MoneyTest, BetTableKeepsItsTwelveLevels) {
    // The order counts as well as the values. The last two are 10^11 and 10^12 rounded to the
    // nearest float, for example 12207031 * 8192 = 99999997952, so they are not typing slips to be
    // tidied up.
    const std::array<long long, 12> expected = {2000,       5000,        20000,       100000,
                                                500000,     1000000,     20000000,    200000000,
                                                1000000000, 20000000000, 99999997952, 999999995904};
    EXPECT_EQ(getBettingMoneys(), expected);
}

TEST(MoneyTest, FormatMoneyTable) {
    // Zero gets "±" only when a sign is asked for, while a minus is shown either way. Rows near a
    // change of unit matter most: 999999 stays at 999.9K, yet 999999995904 becomes 1000B and not
    // 1T. The lowest long long has no positive counterpart, so a formatter that simply negates its
    // input would overflow on the last row.
    const struct {
        long long amount;
        bool withSign;
        const char* text;
    } cases[] = {
        {0, true, "±0"},
        {0, false, "0"},
        {-1, false, "-1"},
        {1, true, "+1"},
        {999, false, "999"},
        {1500, false, "1.5K"},
        {2000, false, "2K"},
        {50000, false, "50K"},
        {100000, false, "100K"},
        {999999, false, "999.9K"},
        {1000000, false, "1M"},
        {1234567, false, "1.235M"},
        {-5000, false, "-5K"},
        {5000, true, "+5K"},
        {-5000, true, "-5K"},
        {99999997952, false, "100B"},
        {999999995904, false, "1000B"},
        {1000000000000, false, "1T"},
        {1000000000000000, false, "1Q"},
        {12345, false, "12.34K"},
        {std::numeric_limits<long long>::max(), false, "9223Q"},
        {std::numeric_limits<long long>::min(), false, "-9223Q"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatMoney(c.amount, c.withSign), c.text) << c.amount;
    }
}

TEST(MoneyTest, MoneyArithmeticIsExactAndHeldAtTheLimits) {
    constexpr long long kTop = std::numeric_limits<long long>::max();
    constexpr long long kBottom = std::numeric_limits<long long>::min();
    // Results that do not fit stop at the nearer limit and do not wrap. (kTop - 5) + 10 would pass
    // the top by 5 and gives kTop; kBottom * -1 is one more than kTop and gives kTop; -3 * kTop
    // gives kBottom. Signed overflow is undefined in C++, so the helpers must not rely on checking
    // the result afterwards.
    const struct {
        long long a;
        long long b;
        long long sum;
        long long product;
    } cases[] = {
        {5000000000000, 100000, 5000000100000, 500000000000000000},
        {100000001, 60000, 100060001, 6000000060000},
        {kTop, 1, kTop, kTop},
        {kTop - 5, 10, kTop, kTop},
        {kBottom, -1, kBottom, kTop},
        {kBottom + 3, -4, kBottom, kTop},
        {-3, kTop, kTop - 3, kBottom},
        {999999995904, 70, 999999995974, 69999999713280},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(addMoney(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(multiplyMoney(c.a, c.b), c.product) << c.a << " * " << c.b;
    }
}

TEST(MoneyTest, InitialMoneyIsTheBetTimesThirtyToSeventy) {
    // A fixed seed makes the 400 draws repeatable, so the check that both ends turn up cannot fail
    // by chance from run to run.
    stage::RandomHelper::seed(3);
    std::set<long long> seen;
    for (int i = 0; i < 400; ++i) {
        // For a bet of 2000 the range is 30 * 2000 = 60000 to 70 * 2000 = 140000, in whole bets.
        const long long money = generateInitialMoney(2000);
        EXPECT_EQ(money % 2000, 0);
        EXPECT_GE(money, 60000);
        EXPECT_LE(money, 140000);
        seen.insert(money);
    }
    EXPECT_TRUE(seen.count(60000) && seen.count(140000)) << "both ends are drawn";
    // Later tests in the process share this random source. The checks above do not end the test
    // when they fail, so this line is still reached.
    stage::RandomHelper::seedFromDevice();
}

TEST(MoneyTest, TwentyProfilesWithTheirPicturesAndNames) {
    // Fatal on failure, because the loop indexes up to 19.
    ASSERT_EQ(PlayerProfile::AllProfiles.size(), 20u);
    // Indexes count from 0 but pictures from 1: index 0 goes with "avatar-1.png".
    for (unsigned i = 0; i < 20; ++i) {
        EXPECT_EQ(PlayerProfile::AllProfiles[i].getIndex(), i);
        EXPECT_EQ(PlayerProfile::AllProfiles[i].getSpriteFrameName(),
                  "avatar-" + std::to_string(i + 1) + ".png");
    }
    EXPECT_EQ(PlayerProfile::Player1.getName(), "Khang");
    EXPECT_EQ(PlayerProfile::Player7.getName(), "Tuấn");
    EXPECT_EQ(PlayerProfile::Player8.getName(), "Thái");
    EXPECT_EQ(PlayerProfile::Player20.getName(), "Nam");
    EXPECT_EQ(PlayerProfile::AllProfiles[19].getSpriteFrameName(), "avatar-20.png");

    // A renamed profile is separate from the shared one: it keeps the picture of Player3, and
    // Player3 keeps its own name.
    PlayerProfile renamed(PlayerProfile::Player3, "Minh");
    EXPECT_EQ(renamed.getName(), "Minh");
    EXPECT_EQ(renamed.getSpriteFrameName(), "avatar-3.png");
    renamed.setName("An");
    EXPECT_EQ(renamed.getName(), "An");
    EXPECT_EQ(PlayerProfile::Player3.getName(), "Duy");
}

} // namespace
} // namespace drel
