#pragma once

namespace drel {

/// The free chips and charges of the lobby, applied to the human's stored money.
class MoneyRules {
  public:
    static constexpr long long kRewardedVideoChips = 50000;
    static constexpr long long kRescueChips = 5000;
    static constexpr long long kAbandonBets = 10;
    /// The bonus break pays at most once in this many seconds, unless the player is broke.
    static constexpr long long kRewardedVideoPauseSeconds = 300;

    /// The bet of a level; a level outside the table (a damaged setting) counts as level 0.
    static long long betForLevel(unsigned level);
    /// The bet of the stored level.
    static long long currentBet();
    /// The bet of the game on the table or saved: fixed when its cards were dealt. A game saved
    /// before stakes were kept plays at the stored level's bet.
    static long long gameStake();
    /// The cards are being dealt: the game's stake becomes the stored level's bet.
    static long long fixStakeForNewGame();
    /// The highest bet level an amount covers; -1 when it covers not even the smallest bet.
    static int highestAffordableLevel(long long money);
    /// Too poor for the smallest table: the money dialog opens instead of the bet dialog.
    static bool isBroke();
    /// Changes a player's stored money by an amount, exactly and held at the limits of the
    /// range. Returns the new balance.
    static long long addToMoney(unsigned player, long long change);
    /// Seconds until the bonus break pays again; 0 when it does now (always when broke, so a
    /// player is never stuck). A last payment after now (the clock set back) counts as long ago.
    static long long secondsUntilRewardedVideo();
    /// A rewarded video watched to its end: pays its chips when they are due. False (nothing
    /// paid) while the pause since the last payment runs.
    static bool payRewardedVideo();
    /// The grant of the broke dialog: some chips and the smallest bet.
    static void grantRescue();
    /// What abandoning the saved game costs: ten of its stake.
    static long long abandonCharge();
    /// Leaving a saved game costs ten of its stake, never more than the player has; the saved
    /// game is removed and can no longer be continued. Returns the amount taken.
    static long long chargeForAbandoning();
};

} // namespace drel
