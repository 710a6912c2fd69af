#include "Classes/common/DailyRewardManager.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "platform/stage/Log.hpp"

#include <algorithm>
#include <limits>

namespace drel {

namespace {

// The seconds since the last collection. A last collection after now (the clock was set back,
// or a damaged file) counts as a day ago: the reward the dialog offers is paid, never waited for
// until the clock catches up. A stored time far off gives a large figure, never a wrapped one.
long long secondsSinceLastReward() {
    const long long now = WallClock::nowSeconds();
    const long long last = zo::get<keys::DailyRewardTime>();
    long long waited = 0;
    if (last > now || __builtin_sub_overflow(now, last, &waited)) {
        return std::numeric_limits<long long>::max();
    }
    return waited;
}

} // namespace

DailyRewardManager& DailyRewardManager::getInstance() {
    static DailyRewardManager instance;
    return instance;
}

bool DailyRewardManager::canShow() const {
    if (zo::get<keys::DailyRewardNeverCollected>()) {
        return true;
    }
    return secondsSinceLastReward() >= kSecondsBetweenRewards;
}

bool DailyRewardManager::tryShow() {
    if (!canShow()) {
        return false;
    }
    if (!opener_) {
        // The lobby installs the dialog before it asks; without it nothing can open.
        STAGE_LOG_ERROR();
        return false;
    }
    opener_();
    return true;
}

long long DailyRewardManager::getRewardAmount(int day) {
    if (day <= 0) {
        return 50000;
    }
    return 55000 + 5000 * static_cast<long long>(std::min(day, 9));
}

std::string DailyRewardManager::getRewardAmountText(int day) {
    return formatMoney(getRewardAmount(day), false);
}

std::string DailyRewardManager::getRewardLabel(int day) {
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    return texts.getText(texts.getCurrentLanguage(), "daily_reward_amount",
                         {getRewardAmountText(day)});
}

long long DailyRewardManager::getSecondsUntilNextReward() const {
    if (zo::get<keys::DailyRewardNeverCollected>()) {
        return 0;
    }
    long long left = 0;
    if (__builtin_sub_overflow(kSecondsBetweenRewards, secondsSinceLastReward(), &left)) {
        return std::numeric_limits<long long>::max();
    }
    return std::max(0LL, left);
}

void DailyRewardManager::prepareForOpening() {
    if (zo::get<keys::DailyRewardNeverCollected>()) {
        zo::set<keys::DailyRewardNeverCollected>(false);
        zo::set<keys::DailyRewardDay>(0);
    }
}

long long DailyRewardManager::collect() {
    const int day = zo::get<keys::DailyRewardDay>();
    const long long amount = getRewardAmount(day);
    // Exact: a single-precision sum would lose chips at the balances of the top tables.
    MoneyRules::addToMoney(0, amount);
    // Any number a file held counts on without wrapping round.
    zo::set<keys::DailyRewardDay>(day < std::numeric_limits<int>::max() ? day + 1 : day);
    zo::set<keys::DailyRewardTime>(WallClock::nowSeconds());
    return amount;
}

} // namespace drel
