/*
 * Shows a plain text and a caption for its action, both set by the caller; its one button runs the
 * optional action and then hides the dialog.
 */
#include "Classes/interfaces/home-scene/layer/TextDialog.hpp"

namespace drel {

TextDialog* TextDialog::openNode() {
    return readLayout<TextDialog>(kLayout);
}

bool TextDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    bindMember("description", description_);
    bindMember("txtAction", txtAction_);
    bindMainSelector("onCloseButtonPressed", [this] { onCloseButtonPressed(); });
    return true;
}

void TextDialog::setText(const std::string& text) {
    if (description_) {
        description_->setString(text);
    }
}

void TextDialog::setActionText(const std::string& text) {
    if (txtAction_) {
        txtAction_->setString(text);
    }
}

void TextDialog::onCloseButtonPressed() {
    playClickSound();
    // The action is optional, and calling an empty std::function would throw.
    if (action_) {
        action_();
    }
    hide();
}

} // namespace drel
