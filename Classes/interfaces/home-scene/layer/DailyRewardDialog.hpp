#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "Classes/common/MultilingualLabel.hpp"
#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"
#include "platform/stage/ui/Text.hpp"

namespace drel {

/// The daily free chips: the amount of the day with a turning light and the receive button, or
/// the time left until the next reward, counting down each second.
class DailyRewardDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "DailyRewardDialog";
    static constexpr const char* kLayout = "common/DailyRewardDialog";
    static constexpr int kCountdownTag = 0x5eed;

    STAGE_CREATE_FUNC(DailyRewardDialog)
    static DailyRewardDialog* openNode();
    /// Opens it as a top-level dialog (the opener the reward manager uses).
    static void openTopLevel();
    bool init() override;

    void show(unsigned level);
    void updateCountDown();
    void runAnimation();
    void onReceiveButtonPressed();

    bool isCountingDown() const { return countingDown_; }
    /// Seconds left on the countdown, 0 when the reward can be collected.
    long long getSecondsLeft() const { return secondsLeft_; }
    stage::ui::Text* getMoneyLabel() const { return txtMoneyReward_; }
    zo::ButtonEx* getReceiveButton() const { return btnReceive_; }
    stage::Node* getRoundLight() const { return roundLight_; }

    /// Whether collecting now pays (another dialog may have paid since this one opened).
    static bool isRewardDue();
    /// "hh:mm:ss" of the seconds left.
    static std::string formatRemaining(int seconds);

  protected:
    void onLoaded() override;

  private:
    void showAmount();

    MultilingualLabel* txtDayReward_ = nullptr;
    stage::ui::Text* txtMoneyReward_ = nullptr;
    stage::Node* widgetMoney_ = nullptr;
    stage::Node* roundLight_ = nullptr;
    zo::ButtonEx* btnReceive_ = nullptr;
    long long secondsLeft_ = 0;
    bool countingDown_ = false;
    bool received_ = false;
};

} // namespace drel
