/*
 * Shows a text with two ways out that both hide the dialog, but only the close button, the main
 * one, first runs the action the caller may have set.
 */
#include "Classes/interfaces/home-scene/layer/FineNotifyDialog.hpp"

namespace drel {

FineNotifyDialog* FineNotifyDialog::openNode() {
    return readLayout<FineNotifyDialog>(kLayout);
}

bool FineNotifyDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    bindMember("description", description_);
    bindMainSelector("onCloseButtonPressed", [this] { onCloseButtonPressed(); });
    bindSelector("onContinueButtonPressed", [this] { onContinueButtonPressed(); });
    return true;
}

void FineNotifyDialog::setText(const std::string& text) {
    if (description_) {
        description_->setString(text);
    }
}

void FineNotifyDialog::onCloseButtonPressed() {
    playClickSound();
    // Calling an empty std::function throws, so a dialog opened without an action skips this.
    if (action_) {
        action_();
    }
    hide();
}

void FineNotifyDialog::onContinueButtonPressed() {
    playClickSound();
    hide();
}

} // namespace drel
