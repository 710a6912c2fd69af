#include "Classes/common/DailyRewardManager.hpp"

#include "Classes/Utility/WallClock.hpp"
#include "Classes/components/DataKeys.hpp"
#include "platform/stage/Log.hpp"

#include <algorithm>

namespace drel {

DailyRewardManager& DailyRewardManager::getInstance() {
    static DailyRewardManager instance;
    return instance;
}

bool DailyRewardManager::canShow() const {
    if (zo::get<keys::DailyRewardNeverCollected>()) {
        return true;
    }
    return WallClock::nowSeconds() - zo::get<keys::DailyRewardTime>() >= kSecondsBetweenRewards;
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
    const float amount = 55000.0f + 5000.0f * static_cast<float>(std::min(day, 9));
    return static_cast<long long>(amount);
}

std::string DailyRewardManager::getRewardLabel(int day) {
    const int thousands = static_cast<int>(getRewardAmount(day)) / 1000;
    return std::to_string(thousands) + "K CHIP";
}

long long DailyRewardManager::getSecondsUntilNextReward() const {
    if (zo::get<keys::DailyRewardNeverCollected>()) {
        return 0;
    }
    const long long waited = WallClock::nowSeconds() - zo::get<keys::DailyRewardTime>();
    return std::max(0LL, kSecondsBetweenRewards - waited);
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
    // The sum is formed in single precision, as the reward has always been paid.
    const float sum = static_cast<float>(zo::get<keys::Money>(0u)) + static_cast<float>(amount);
    zo::set<keys::Money>(static_cast<long long>(sum), 0u);
    zo::set<keys::DailyRewardDay>(day + 1);
    zo::set<keys::DailyRewardTime>(WallClock::nowSeconds());
    return amount;
}

} // namespace drel
