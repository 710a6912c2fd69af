/*
 * Works out bets, stakes, free chips and charges from the stored settings and writes the results
 * back there. Nothing is cached, so each answer reflects the settings at that moment. The bet
 * follows the chosen level, while the stake is a copy made by fixStakeForNewGame, so changing the
 * level during a game does not change a valid stake. Player 0 is the one who receives the chips
 * and pays the charge.
 */
#include "Classes/common/MoneyRules.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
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

long long MoneyRules::gameStake() {
    const long long stake = zo::get<keys::GameStake>();
    // Only a bet of the table is a stake; anything else (an old or edited file) is not trusted.
    const auto& bets = getBettingMoneys();
    if (std::find(bets.begin(), bets.end(), stake) == bets.end()) {
        return currentBet();
    }
    return stake;
}

long long MoneyRules::fixStakeForNewGame() {
    const long long stake = currentBet();
    zo::set<keys::GameStake>(stake);
    return stake;
}

// A stake of 500 makes the charge 5000, before chargeForAbandoning limits it to the money at hand.
long long MoneyRules::abandonCharge() {
    return multiplyMoney(kAbandonBets, gameStake());
}

int MoneyRules::highestAffordableLevel(long long money) {
    const auto& bets = getBettingMoneys();
    int highest = -1;
    // Stops at the first bet that is too high, so the table must be in ascending order. With bets
    // 100, 500 and 1000, an amount of 700 gives level 1.
    for (std::size_t i = 0; i < bets.size() && money >= bets[i]; ++i) {
        highest = static_cast<int>(i);
    }
    return highest;
}

bool MoneyRules::isBroke() {
    // Money equal to the smallest bet is still enough to play.
    return zo::get<keys::Money>(0u) < getBettingMoneys()[0];
}

long long MoneyRules::addToMoney(unsigned player, long long change) {
    const long long balance = addMoney(zo::get<keys::Money>(player), change);
    zo::set<keys::Money>(balance, player);
    return balance;
}

long long MoneyRules::secondsUntilRewardedVideo() {
    if (isBroke()) {
        return 0;
    }
    const long long now = WallClock::nowSeconds();
    const long long last = zo::get<keys::RewardedVideoTime>();
    long long waited = 0;
    if (last <= 0 || last > now || __builtin_sub_overflow(now, last, &waited)) {
        return 0;
    }
    // A payment 100 seconds ago leaves 200 to wait; after 400 seconds the difference is negative
    // and is held at 0.
    return std::max(0LL, kRewardedVideoPauseSeconds - waited);
}

bool MoneyRules::payRewardedVideo() {
    if (secondsUntilRewardedVideo() > 0) {
        return false;
    }
    addToMoney(0, kRewardedVideoChips);
    // The time is stored even when the player was paid for being broke, so the pause applies as
    // soon as the new chips lift them out of that state.
    zo::set<keys::RewardedVideoTime>(WallClock::nowSeconds());
    return true;
}

void MoneyRules::grantRescue() {
    addToMoney(0, kRescueChips);
    zo::set<keys::BetLevel>(0);
}

long long MoneyRules::chargeForAbandoning() {
    const long long money = zo::get<keys::Money>(0u);
    // The charge never exceeds the money, so taking it cannot pass the bottom of the range; a
    // debt (only a hand-edited file holds one) is neither charged nor forgiven.
    const long long charge = std::clamp(abandonCharge(), 0LL, std::max(money, 0LL));
    zo::set<keys::Money>(money - charge, 0u);
    zo::set<keys::CanContinueGame>(false);
    Preferences::getInstance().discardSavedGame();
    return charge;
}

} // namespace drel
