/*
 * Runs the rewarded video offer for any dialog: showOffer keeps a label and a button in step with
 * the wait, and start plays the video, pays and reports. MoneyRules decides both when a video is
 * due and whether it pays, so the flow keeps no state of its own between calls. What must outlive
 * a call travels in the callback given to the ad network.
 */
#include "Classes/interfaces/home-scene/layer/RewardedVideoFlow.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/Utility/Money.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/interfaces/home-scene/WaitingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/services/ServiceLocator.hpp"

#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace drel {

void RewardedVideoFlow::showNotice(const std::string& key,
                                   const std::vector<std::string>& arguments, unsigned level) {
    InfoDialog* notice = InfoDialog::openNode();
    if (!notice) {
        return;
    }
    notice->setContent(key, arguments);
    notice->addButton("info_dialog_ok");
    notice->show(level);
}

std::string RewardedVideoFlow::formatWait(long long seconds) {
    // Keeps the text to two digits on each side: 75 gives "01:15", a negative wait "00:00", and
    // 6000 is cut to 5999, "99:59".
    seconds = std::clamp(seconds, 0LL, 99LL * 60 + 59);
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
    return text;
}

namespace {

// Reads the wait once, so label and button agree within a refresh. Either widget may be null.
void refreshOffer(stage::ui::Text* rewardLabel, stage::ui::Widget* watchButton) {
    const long long wait = MoneyRules::secondsUntilRewardedVideo();
    if (rewardLabel) {
        rewardLabel->setString(
            wait > 0 ? LanguageSwitcher::getInstance().getText(
                           LanguageSwitcher::getInstance().getCurrentLanguage(),
                           "video_reward_next", {RewardedVideoFlow::formatWait(wait)})
                     : "+" + std::to_string(MoneyRules::kRewardedVideoChips) + " chip");
    }
    if (watchButton) {
        watchButton->setEnabled(wait == 0);
    }
}

} // namespace

void RewardedVideoFlow::showOffer(stage::Node* dialog, stage::ui::Text* rewardLabel,
                                  stage::ui::Widget* watchButton) {
    // The repeated action begins with a delay, so without this call the label would show its
    // layout text for the first second.
    refreshOffer(rewardLabel, watchButton);
    // The tag keeps one tick per dialog. A second call refreshes its own widgets once, but the
    // running tick goes on with those of the first call.
    if (dialog == nullptr || dialog->getActionByTag(kOfferTickTag) != nullptr) {
        return;
    }
    // Label and button are the dialog's own: they live as long as the action that runs on it.
    auto* tick = stage::RepeatForever::create(stage::Sequence::create(
        stage::DelayTime::create(1.0f), stage::CallFunc::create([rewardLabel, watchButton] {
            refreshOffer(rewardLabel, watchButton);
        })));
    tick->setTag(kOfferTickTag);
    dialog->runAction(tick);
}

void RewardedVideoFlow::start(zo::dialog::Dialog* starter, WaitingDialog* waiting) {
    // Checked again here, because the button's state can be up to a second old and start does not
    // depend on showOffer having run.
    if (const long long wait = MoneyRules::secondsUntilRewardedVideo(); wait > 0) {
        showNotice("video_reward_wait", {formatWait(wait)}, zo::dialog::Dialog::TopLevel);
        return;
    }
    AdsInterface* network = nullptr;
    for (AdsInterface* ads : ServiceLocator::getAllAds()) {
        if (ads && ads->hasRewardedVideo()) {
            network = ads;
            break;
        }
    }
    if (!network) {
        showNotice("info_dialog_no_ads", {}, zo::dialog::Dialog::TopLevel);
        return;
    }
    // The answer may come long after this call returns, so the callback holds its own references
    // and both dialogs stay valid until it is released.
    stage::RefPtr<zo::dialog::Dialog> keptStarter(starter);
    stage::RefPtr<WaitingDialog> keptWaiting(waiting);
    // A network that reports twice pays once.
    auto answered = std::make_shared<bool>(false);
    network->showRewardedVideo([keptStarter, keptWaiting, answered](bool completed) {
        if (*answered) {
            return;
        }
        *answered = true;
        // Either dialog may have been closed by hand while the video played.
        if (keptWaiting && keptWaiting->isRunning()) {
            keptWaiting->hide();
        }
        // Read before the starter is hidden, since it chooses the level of the notice as well as
        // whether there is anything to hide.
        const bool starterShown = keptStarter->isRunning();
        // payRewardedVideo runs only for a completed video, and the notice appears only if it
        // reports a payment.
        if (completed && MoneyRules::payRewardedVideo()) {
            showNotice("received_money_with_amount",
                       {formatMoney(MoneyRules::kRewardedVideoChips, false)},
                       starterShown ? keptStarter->getDialogLevel() : zo::dialog::Dialog::TopLevel);
        }
        if (starterShown) {
            keptStarter->hide();
        }
    });
    // A network may answer inside showRewardedVideo. The callback has then already run, and a
    // waiting dialog shown now would have nobody left to hide it.
    if (waiting && !*answered) {
        waiting->show(zo::dialog::Dialog::TopLevel);
    }
}

} // namespace drel
