/*
 * Asks the player for a rating and passes the answer to AppRateManager, which stores it and, for
 * Rated, opens the store page. init() ties the layout's three buttons to handlers that share
 * answered_: the first press reports an answer, and later ones just click and hide.
 */
#include "Classes/interfaces/home-scene/layer/AppRateDialog.hpp"

#include "Classes/interfaces/home-scene/layer/AppRateManager.hpp"

namespace drel {

AppRateDialog* AppRateDialog::openNode() {
    return readLayout<AppRateDialog>(kLayout);
}

void AppRateDialog::openTopLevel() {
    if (AppRateDialog* dialog = openNode()) {
        dialog->show(TopLevel);
    }
}

bool AppRateDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    setScreenName("App rate dialog");
    useSlideInTransition();
    bindSelector("onRateButtonPressed", [this] { onRateButtonPressed(); });
    bindMainSelector("onRemindButtonPressed", [this] { onRemindButtonPressed(); });
    bindSelector("onDeclineButtonPressed", [this] { onDeclineButtonPressed(); });
    return true;
}

void AppRateDialog::show(unsigned level) {
    Dialog::show(level);
}

void AppRateDialog::onRateButtonPressed() {
    playClickSound();
    // answered_ is set before the report, so a second press cannot replace the first answer: Rated
    // followed by Declined stays Rated.
    if (!answered_) {
        answered_ = true;
        AppRateManager::getInstance().setRate(AppRate::Rated);
    }
    hide();
}

void AppRateDialog::onRemindButtonPressed() {
    playClickSound();
    if (!answered_) {
        answered_ = true;
        AppRateManager::getInstance().setRate(AppRate::RemindLater);
    }
    hide();
}

void AppRateDialog::onDeclineButtonPressed() {
    playClickSound();
    if (!answered_) {
        answered_ = true;
        AppRateManager::getInstance().setRate(AppRate::Declined);
    }
    hide();
}

} // namespace drel
