/*
 * Advertises one of several games: after opening, the caller gives a link and a number, the number
 * selects the logo layout hung under the logo node, and the button opens the link.
 */
#include "Classes/interfaces/home-scene/layer/DownloadDialog.hpp"

#include "Classes/common/LogoSprite.hpp"
#include "platform/stage/Application.hpp"

namespace drel {

DownloadDialog* DownloadDialog::openNode() {
    return readLayout<DownloadDialog>(kLayout);
}

bool DownloadDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    bindMember("logoNode", logoNode_);
    bindMainSelector("onDownloadButtonPressed", [this] { onDownloadButtonPressed(); });
    return true;
}

std::string DownloadDialog::logoLayoutFor(int number) {
    if (number == kOwnGame) {
        return LogoSprite::kDefaultLayout;
    }
    return "common/LogoGame" + std::to_string(number);
}

void DownloadDialog::setGameId(int number) {
    if (number < 0 || number >= kGameCount) {
        STAGE_LOG_ERROR();
        return;
    }
    gameId_ = number;
    if (!logoNode_) {
        return;
    }
    // The old logo goes first, so repeated calls never stack two. If the new layout cannot be
    // opened, the node stays empty although gameId_ already holds the new number.
    logoNode_->removeAllChildren();
    if (LogoSprite* logo = LogoSprite::openNode(logoLayoutFor(number))) {
        logoNode_->addChild(logo);
    }
}

void DownloadDialog::onDownloadButtonPressed() {
    playClickSound();
    if (!url_.empty()) {
        stage::Application::getInstance().openURL(url_);
    }
}

} // namespace drel
