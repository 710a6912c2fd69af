/*
 * Shows the daily reward, either ready to take or behind a countdown. onLoaded() asks
 * DailyRewardManager how long is left and then either starts updateCountDown(), which schedules
 * itself once a second, or shows the amount and enables the button. When the countdown ends it
 * takes that same second path. txtMoneyReward_ serves both states, as clock and as amount, and
 * countingDown_ tells the receive handler which one holds.
 */
#include "Classes/interfaces/home-scene/layer/DailyRewardDialog.hpp"

#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/components/DataKeys.hpp"
#include "platform/stage/ActionEase.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <numbers>

namespace drel {
namespace {

constexpr int kDaySeconds = static_cast<int>(DailyRewardManager::kSecondsBetweenRewards);
constexpr float kLightTurnSeconds = 2.0f;

} // namespace

DailyRewardDialog* DailyRewardDialog::openNode() {
    return readLayout<DailyRewardDialog>(kLayout);
}

void DailyRewardDialog::openTopLevel() {
    if (DailyRewardDialog* dialog = openNode()) {
        dialog->show(TopLevel);
    }
}

bool DailyRewardDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    setScreenName("Daily reward dialog");
    useSlideInTransition();
    bindMember("txtDayReward", txtDayReward_);
    bindMember("txtMoneyReward", txtMoneyReward_);
    bindMember("widgetMoney", widgetMoney_);
    bindMember("roundLight", roundLight_);
    bindMember("btnReceive", btnReceive_);
    bindMainSelector("onRecieveButtonPressed", [this] { onReceiveButtonPressed(); });
    bindSelector("onBackButtonPressed", [this] { onBackButtonPressed(); });
    return true;
}

void DailyRewardDialog::show(unsigned level) {
    Dialog::show(level);
}

void DailyRewardDialog::onLoaded() {
    // Light and button start switched off; runAnimation() turns both on, so they stay off for as
    // long as the countdown runs.
    if (roundLight_) {
        roundLight_->setVisible(false);
    }
    if (btnReceive_) {
        btnReceive_->setEnabled(false);
    }
    DailyRewardManager& manager = DailyRewardManager::getInstance();
    // Has to come before the day and the remaining seconds are read, so that both reflect the
    // manager's preparation.
    manager.prepareForOpening();
    const int day = zo::get<keys::DailyRewardDay>();
    if (txtDayReward_) {
        // The stored day counts from 0 and the label from 1: a stored 3 reads as day 4, and a
        // negative value as day 1.
        txtDayReward_->setKey("daily_reward_day", {std::to_string(std::max(0, day) + 1)});
    }
    // One rule with the manager: what the dialog offers is what collecting pays.
    secondsLeft_ = manager.getSecondsUntilNextReward();
    if (day >= 1 && secondsLeft_ > 0) {
        countingDown_ = true;
        updateCountDown();
    } else {
        showAmount();
        runAnimation();
    }
}

bool DailyRewardDialog::isRewardDue() {
    // The first reward is due until it is taken; later ones a day after the last.
    if (zo::get<keys::DailyRewardDay>() < 1) {
        return true;
    }
    return DailyRewardManager::getInstance().getSecondsUntilNextReward() == 0;
}

std::string DailyRewardDialog::formatRemaining(int seconds) {
    // 3725 seconds become 01:02:05, and negative input 00:00:00. Even the largest int gives
    // 596523:14:07, which fits the 16 characters.
    seconds = std::max(0, seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

void DailyRewardDialog::updateCountDown() {
    if (secondsLeft_ <= 0) {
        countingDown_ = false;
        showAmount();
        runAnimation();
        return;
    }
    if (txtMoneyReward_) {
        // The cap is applied while the value is still a long long, so the cast to int cannot
        // overflow.
        txtMoneyReward_->setString(
            formatRemaining(static_cast<int>(std::min<long long>(secondsLeft_, kDaySeconds))));
    }
    // With 2 seconds left the label shows 00:00:02, then 00:00:01, and the third call, two seconds
    // after the first, switches to the amount.
    --secondsLeft_;
    // The dialog itself carries the timer when the layout has no money label, so the button is
    // still enabled at the end.
    stage::Node* ticker = txtMoneyReward_ ? static_cast<stage::Node*>(txtMoneyReward_) : this;
    auto* tick = stage::Sequence::create(stage::DelayTime::create(1.0f),
                                         stage::CallFunc::create([this] { updateCountDown(); }));
    tick->setTag(kCountdownTag);
    ticker->runAction(tick);
}

void DailyRewardDialog::showAmount() {
    if (txtMoneyReward_) {
        txtMoneyReward_->setString(
            DailyRewardManager::getRewardLabel(zo::get<keys::DailyRewardDay>()));
    }
}

void DailyRewardDialog::runAnimation() {
    if (roundLight_) {
        roundLight_->setVisible(true);
        roundLight_->stopAllActions();
        // The rays turn, then slow down from their speed and stand: a half turn eased out over
        // a quarter of pi turn-times starts as fast as the turning was.
        roundLight_->runAction(
            stage::Sequence::create(stage::RotateBy::create(kLightTurnSeconds, 360),
                                    stage::EaseSineOut::create(stage::RotateBy::create(
                                        kLightTurnSeconds * std::numbers::pi_v<float> / 4, 180))));
    }
    if (btnReceive_) {
        btnReceive_->setEnabled(true);
    }
}

void DailyRewardDialog::onReceiveButtonPressed() {
    playClickSound();
    if (received_ || countingDown_) {
        return;
    }
    // Set before collecting and hiding, so a second tap cannot collect again through this dialog.
    received_ = true;
    if (btnReceive_) {
        btnReceive_->setEnabled(false);
    }
    // Another reward dialog may have paid today's reward since this one opened.
    if (isRewardDue()) {
        DailyRewardManager::getInstance().collect();
    }
    hide();
}

} // namespace drel
