#pragma once

#include <functional>
#include <string>

namespace drel {

/// When the daily free chips can be collected and how much they are. Holds no state: everything
/// lives in the data store (never collected, day counter, time of the last collection).
class DailyRewardManager {
  public:
    static constexpr long long kSecondsBetweenRewards = 86400;

    /// Opens the daily reward dialog as a top-level dialog; installed by the lobby.
    using DialogOpener = std::function<void()>;

    static DailyRewardManager& getInstance();

    bool canShow() const;
    /// Opens the dialog when the reward can be collected; false (and nothing) otherwise.
    bool tryShow();
    void setDialogOpener(DialogOpener opener) { opener_ = std::move(opener); }

    /// The chips for day counter n: 50000 on the first day, then 55000 + 5000 × min(n, 9).
    static long long getRewardAmount(int day);
    /// The amount in the money style of every chip amount ("50K").
    static std::string getRewardAmountText(int day);
    /// The amount and its unit in the player's language ("50K chips").
    static std::string getRewardLabel(int day);
    /// Seconds until the next reward can be collected, 0 when it can be now.
    long long getSecondsUntilNextReward() const;

    /// What opening the dialog does first: a reward never collected restarts the day counter.
    void prepareForOpening();
    /// Pays the reward of the current day into the human's money and starts the next wait.
    /// Returns the amount paid.
    long long collect();

  private:
    DailyRewardManager() = default;

    DialogOpener opener_;
};

} // namespace drel
