#include "Classes/interfaces/home-scene/layer/RewardedVideoFlow.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/interfaces/home-scene/WaitingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/services/ServiceLocator.hpp"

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

void RewardedVideoFlow::start(zo::dialog::Dialog* starter, WaitingDialog* waiting) {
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
        const bool starterShown = keptStarter->isRunning();
        if (completed) {
            MoneyRules::payRewardedVideo();
            showNotice("received_money_with_amount",
                       {formatMoney(MoneyRules::kRewardedVideoChips, false)},
                       starterShown ? keptStarter->getDialogLevel() : zo::dialog::Dialog::TopLevel);
        }
        if (starterShown) {
            keptStarter->hide();
        }
    });
    if (waiting && !*answered) {
        waiting->show(zo::dialog::Dialog::TopLevel);
    }
}

} // namespace drel
