#pragma once

namespace drel {

/// The free chips and charges of the lobby, applied to the human's stored money.
class MoneyRules {
  public:
    static constexpr long long kRewardedVideoChips = 50000;
    static constexpr long long kRescueChips = 5000;
    static constexpr long long kAbandonBets = 10;

    /// The bet of a level; a level outside the table (a damaged setting) counts as level 0.
    static long long betForLevel(unsigned level);
    /// The bet of the stored level.
    static long long currentBet();
    /// Too poor for the smallest table: the money dialog opens instead of the bet dialog.
    static bool isBroke();
    /// Changes a player's stored money by an amount, exactly and held at the limits of the
    /// range. Returns the new balance.
    static long long addToMoney(unsigned player, long long change);
    /// A rewarded video watched to its end.
    static void payRewardedVideo();
    /// The grant of the broke dialog: some chips and the smallest bet.
    static void grantRescue();
    /// Leaving a saved game costs ten bets, never more than the player has; the game can no
    /// longer be continued. Returns the amount taken.
    static long long chargeForAbandoning();
};

} // namespace drel
