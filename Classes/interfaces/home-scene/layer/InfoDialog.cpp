/*
 * Shows a translated message with up to two buttons that callers add after opening. Label,
 * callback and widget of a button share one index, 0 for left and 1 for right, and buttonCount_
 * decides which indexes are live. Each added button triggers a new arrangement.
 */
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"

namespace drel {

InfoDialog* InfoDialog::openNode() {
    return readLayout<InfoDialog>(kLayout);
}

bool InfoDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    bindMember("descriptionLabel", descriptionLabel_);
    bindMember("leftButton", buttons_[0]);
    bindMember("rightButton", buttons_[1]);
    bindMember("leftLabel", labels_[0]);
    bindMember("rightLabel", labels_[1]);
    bindSelector("onLeftButtonPressed", [this] { onButtonPressed(0); });
    bindSelector("onRightButtonPressed", [this] { onButtonPressed(1); });
    return true;
}

// Records the x the layout gave each button before anything moves it; arrangeButtons writes these
// values back on each run.
void InfoDialog::onLoaded() {
    for (std::size_t i = 0; i < kMaxButtons; ++i) {
        if (buttons_[i]) {
            buttonX_[i] = buttons_[i]->getPositionX();
        }
    }
    arrangeButtons();
}

void InfoDialog::setContent(const std::string& key) {
    if (descriptionLabel_) {
        descriptionLabel_->setKey(key);
    }
}

void InfoDialog::setContent(const std::string& key, const std::vector<std::string>& arguments) {
    if (descriptionLabel_) {
        descriptionLabel_->setKey(key, arguments);
    }
}

void InfoDialog::addButton(const std::string& key, Callback callback) {
    if (buttonCount_ >= kMaxButtons) {
        STAGE_LOG_ERROR();
        return;
    }
    const std::size_t index = buttonCount_++;
    callbacks_[index] = std::move(callback);
    if (labels_[index]) {
        labels_[index]->setKey(key);
    }
    arrangeButtons();
}

void InfoDialog::addButton(const std::string& key) {
    addButton(key, [this] { hide(); });
}

void InfoDialog::onButtonPressed(std::size_t index) {
    playClickSound();
    // An index without an added button, or one added with an empty callback, only plays the click.
    if (index < buttonCount_ && callbacks_[index]) {
        // The callback may hide the dialog and drop the last reference to it.
        stage::RefPtr<InfoDialog> keepAlive(this);
        Callback callback = callbacks_[index];
        callback();
    }
}

stage::ui::Widget* InfoDialog::getMainButton() const {
    // Null while the chosen button has not been added: with setMainButton(1) and one button, the
    // result is null, not the hidden right button.
    return mainButton_ < buttonCount_ ? buttons_[mainButton_] : nullptr;
}

void InfoDialog::arrangeButtons() {
    // A single button sits in the middle; unused buttons are hidden rather than dead.
    for (std::size_t i = 0; i < kMaxButtons; ++i) {
        if (buttons_[i]) {
            buttons_[i]->setVisible(i < buttonCount_);
            // Going back to the recorded x undoes an earlier centring, so the left button returns
            // to its side when the second one is added.
            buttons_[i]->setPositionX(buttonX_[i]);
        }
    }
    if (buttonCount_ == 1 && buttons_[0]) {
        buttons_[0]->setPositionX(getContentSize().width / 2);
    }
}

} // namespace drel
