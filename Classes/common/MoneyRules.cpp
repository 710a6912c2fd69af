#include "Classes/common/MoneyRules.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/components/DataKeys.hpp"
#include "platform/stage/Log.hpp"

#include <algorithm>

namespace drel {

long long MoneyRules::betForLevel(unsigned level) {
    const auto& bets = getBettingMoneys();
    if (level >= bets.size()) {
        STAGE_LOG_ERROR();
        return bets[0];
    }
    return bets[level];
}

long long MoneyRules::currentBet() {
    return betForLevel(zo::get<keys::BetLevel>());
}

bool MoneyRules::isBroke() {
    return zo::get<keys::Money>(0u) < getBettingMoneys()[0];
}

long long MoneyRules::addToMoney(unsigned player, long long change) {
    const long long balance = addMoney(zo::get<keys::Money>(player), change);
    zo::set<keys::Money>(balance, player);
    return balance;
}

void MoneyRules::payRewardedVideo() {
    addToMoney(0, kRewardedVideoChips);
}

void MoneyRules::grantRescue() {
    addToMoney(0, kRescueChips);
    zo::set<keys::BetLevel>(0);
}

long long MoneyRules::chargeForAbandoning() {
    const long long money = zo::get<keys::Money>(0u);
    // The charge never exceeds the money, so taking it cannot pass the bottom of the range; a
    // debt (only a hand-edited file holds one) is neither charged nor forgiven.
    const long long charge =
        std::clamp(multiplyMoney(kAbandonBets, currentBet()), 0LL, std::max(money, 0LL));
    zo::set<keys::Money>(money - charge, 0u);
    zo::set<keys::CanContinueGame>(false);
    return charge;
}

} // namespace drel
