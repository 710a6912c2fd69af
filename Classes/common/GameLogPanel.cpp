/*
 * Shows a list of ready-made text lines in a scrolling dialog and copies them to the clipboard.
 * openNode builds the panel from its layout and passes the lines to showLines, which keeps them in
 * lines_ and lays out one label for each. The copy button works from lines_, not from the labels,
 * so the copied text has no wrapping.
 */
#include "Classes/common/GameLogPanel.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/Label.hpp"

namespace drel {
namespace {

constexpr const char* kFont = "DejaVuSans.ttf";
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
constexpr float kFontSize = 10.0f;
constexpr float kLineGap = 3.0f;
// Before the dialog's Tab and Enter (which ignore the other keys) and the table's keys.
const stage::Color3B kText(236, 242, 250);
const stage::Color3B kHeading(255, 222, 110);

std::string words(const std::string& key) {
    return LanguageSwitcher::getInstance().getText(key);
}

} // namespace

GameLogPanel* GameLogPanel::openNode(const std::vector<std::string>& lines) {
    GameLogPanel* panel = readLayout<GameLogPanel>(kLayout);
    if (panel != nullptr) {
        panel->showLines(lines);
    }
    return panel;
}

bool GameLogPanel::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    listenToOwnKeys();
    setDimmedBackdrop(true);
    setScreenName("Game log");
    bindMember("linesView", linesView_);
    bindMember("copyButton", copyButton_);
    bindMember("closeButton", closeButton_);
    bindMember("statusLabel", statusLabel_);
    bindSelector("onCopyButtonPressed", [this] { onCopyButtonPressed(); });
    return true;
}

// An empty list becomes the single "log_empty" line. The lines are stored before the view is
// checked, so plainText works even when the layout gave no linesView.
void GameLogPanel::showLines(const std::vector<std::string>& lines) {
    lines_ = lines.empty() ? std::vector<std::string>{words("log_empty")} : lines;
    if (linesView_ == nullptr) {
        return;
    }
    linesView_->removeAllChildren();
    const float width = linesView_->getContentSize().width;
    std::vector<stage::Label*> labels;
    float height = 0;
    for (const std::string& line : lines_) {
        // Headings are known only by their text, so they must be in the switcher's current
        // language; in another language they would be drawn as plain lines.
        const bool heading =
            line == words("log_current_game") || line == words("log_previous_game");
        stage::Label* label =
            stage::Label::createWithTTF(line, heading ? kBoldFont : kFont, kFontSize);
        // Together with the x of 2 below, this leaves a margin of 2 on both sides.
        label->setMaxLineWidth(width - 4);
        label->setAnchorPoint({0, 1});
        label->setColor(heading ? kHeading : kText);
        labels.push_back(label);
        height += label->getContentSize().height + kLineGap;
    }
    // Positions count from the bottom, so the full height must be known before the first label is
    // placed. Three labels of 12 need 3 * (12 + 3) = 45; in a view 200 high, inner stays 200 and
    // their tops lie at 200, 185 and 170, which keeps a short log at the top.
    const float inner = std::max(height, linesView_->getContentSize().height);
    linesView_->setInnerContainerSize({width, inner});
    float y = inner;
    for (stage::Label* label : labels) {
        label->setPosition({2, y});
        linesView_->addChild(label);
        y -= label->getContentSize().height + kLineGap;
    }
    // The newest moves are at the bottom.
    linesView_->jumpToBottom();
}

std::string GameLogPanel::plainText() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line + "\n";
    }
    return text;
}

void GameLogPanel::onCopyButtonPressed() {
    playClickSound();
    const bool copied = stage::Application::getInstance().copyText(plainText());
    if (statusLabel_ != nullptr) {
        statusLabel_->setString(words(copied ? "log_copied" : "log_not_copied"));
    }
}

bool GameLogPanel::handleKey(stage::EventKeyboard::KeyCode code) {
    using Code = stage::EventKeyboard::KeyCode;
    // The arrows count as handled even without a view to scroll.
    switch (code) {
    case Code::KEY_UP_ARROW:
        // Moving the container down shows the lines above.
        if (linesView_ != nullptr) {
            linesView_->scrollBy({0, -kKeyScroll});
        }
        return true;
    case Code::KEY_DOWN_ARROW:
        if (linesView_ != nullptr) {
            linesView_->scrollBy({0, kKeyScroll});
        }
        return true;
    case Code::KEY_L:
        playClickSound();
        hide();
        return true;
    default:
        return false;
    }
}

} // namespace drel
