/*
 * Shows the rules one page at a time, with rows of card sprites drawn beside the text. Buttons and
 * arrow keys both go through the same two handlers, which check the bounds and call showPage.
 * showPage is the one place that changes page_, and it brings texts, buttons and picture in line
 * with it.
 */
#include "Classes/interfaces/rules-scene/RulesDialog.hpp"

#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "Classes/interfaces/rules-scene/RulesPages.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/Label.hpp"

#include <algorithm>

namespace drel {
namespace {

constexpr const char* kFont = "DejaVuSans.ttf";
constexpr float kCaptionSize = 9.0f;
constexpr float kCaptionHeight = 12.0f;
constexpr float kRowGap = 6.0f;
// Cards as tall as a row may be, never larger than this share of their picture.
constexpr float kLargestCardScale = 0.62f;
// Before the dialog's Tab and Enter, which ignore the arrows.
const stage::Color3B kCaption(255, 222, 110);

std::string words(const std::string& key) {
    return LanguageSwitcher::getInstance().getText(key);
}

} // namespace

RulesDialog* RulesDialog::openNode() {
    RulesDialog* dialog = readLayout<RulesDialog>(kLayout);
    if (dialog != nullptr) {
        // Needs the members bound from the layout, so it waits until the layout has been read.
        dialog->showPage(0);
    }
    return dialog;
}

bool RulesDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    listenToOwnKeys();
    setDimmedBackdrop(true);
    setScreenName("Rules dialog");
    bindMember("titleLabel", titleLabel_);
    bindMember("bodyLabel", bodyLabel_);
    bindMember("pageLabel", pageLabel_);
    bindMember("pictureArea", pictureArea_);
    bindMember("previousButton", previousButton_);
    bindMember("nextButton", nextButton_);
    bindMember("closeButton", closeButton_);
    bindMember("guidedButton", guidedButton_);
    bindSelector("onGuidedButtonPressed", [this] { onGuidedButtonPressed(); });
    bindSelector("onPreviousButtonPressed", [this] { onPreviousButtonPressed(); });
    bindSelector("onNextButtonPressed", [this] { onNextButtonPressed(); });
    return true;
}

std::size_t RulesDialog::getPageCount() const {
    return RulesPages::all().size();
}

void RulesDialog::showPage(std::size_t index) {
    const auto& pages = RulesPages::all();
    if (pages.empty()) {
        return;
    }
    // An index past the end shows the last page. The empty list has returned above, so size() - 1
    // cannot wrap around.
    page_ = std::min(index, pages.size() - 1);
    const RulesPage& page = pages[page_];
    if (titleLabel_ != nullptr) {
        titleLabel_->setString(words(page.titleKey));
    }
    if (bodyLabel_ != nullptr) {
        // The layout's width is kept once, on the first page shown. Reading it again later could
        // pick up the widened value, and the text would grow with each page that has no picture.
        if (bodyWidth_ == 0) {
            bodyWidth_ = bodyLabel_->getTextAreaSize().width;
        }
        // A page without a picture gives its text the whole width.
        const float pictureWidth = pictureArea_ ? pictureArea_->getContentSize().width : 0.0f;
        const float width = page.rows.empty() ? bodyWidth_ + pictureWidth : bodyWidth_;
        bodyLabel_->setTextAreaSize({width, bodyLabel_->getTextAreaSize().height});
        bodyLabel_->setString(words(page.textKey));
    }
    if (pageLabel_ != nullptr) {
        pageLabel_->setString(std::to_string(page_ + 1) + " / " + std::to_string(pages.size()));
    }
    if (previousButton_ != nullptr) {
        previousButton_->setEnabled(page_ > 0);
        previousButton_->setBright(page_ > 0);
    }
    if (nextButton_ != nullptr) {
        // Written as an addition so that no unsigned subtraction is involved.
        const bool more = page_ + 1 < pages.size();
        nextButton_->setEnabled(more);
        nextButton_->setBright(more);
    }
    drawPicture(page);
}

// The rows from the top of the area down, each a caption over its cards; the cards overlap
// when a row would not fit the width.
void RulesDialog::drawPicture(const RulesPage& page) {
    if (pictureArea_ == nullptr) {
        return;
    }
    // Comes before the check for rows, so turning to a page without a picture also clears the
    // previous one.
    pictureArea_->removeAllChildren();
    const stage::Size area = pictureArea_->getContentSize();
    if (page.rows.empty()) {
        return;
    }
    // The gaps lie only between rows: an area 126 high with three rows gives (126 - 12) / 3 = 38
    // for each. Their tops are then at 126, 82 and 38, and the last row ends at 0.
    const float rowHeight =
        (area.height - kRowGap * float(page.rows.size() - 1)) / float(page.rows.size());
    float top = area.height;
    for (const RulesRow& row : page.rows) {
        if (!row.captionKey.empty()) {
            stage::Label* caption =
                stage::Label::createWithTTF(words(row.captionKey), kFont, kCaptionSize);
            caption->setAnchorPoint({0, 1});
            caption->setMaxLineWidth(area.width);
            caption->setColor(kCaption);
            caption->setPosition({0, top});
            pictureArea_->addChild(caption);
        }
        // The caption's height is set aside even for a row without one, so cards start at the same
        // depth in each row.
        const float cardsTop = top - kCaptionHeight;
        // Face-up cards take the first indexes and face-down ones follow; the loops below tell
        // them apart by comparing i with row.cards.size().
        const std::size_t count = row.cards.size() + row.faceDown;
        std::vector<CardSprite*> sprites;
        for (std::size_t i = 0; i < count; ++i) {
            CardSprite* sprite = CardSprite::create();
            const bool faceUp = i < row.cards.size();
            // A face-down sprite is given card 0 as well, but its state of 0 sets it apart from
            // the face-up ones.
            sprite->setCard(faceUp ? row.cards[i] : engine_kiro::drel::Card(0u));
            sprite->setCardState(faceUp ? 1 : 0);
            sprites.push_back(sprite);
        }
        if (!sprites.empty()) {
            const stage::Size card = sprites.front()->getContentSize();
            const float height = std::max(1.0f, rowHeight - kCaptionHeight);
            // Both lower limits of 1 keep the scale positive and the division defined, even for a
            // very low row or a sprite without a size. A row 38 high leaves 26 for the cards, so a
            // picture 100 high gets the scale 0.26.
            const float scale = std::min(kLargestCardScale, height / std::max(1.0f, card.height));
            const float width = card.width * scale;
            // Cards sit 4% of a width apart while they fit, else they share the room left beside
            // one card. With cards 26 wide in an area of 200, five get a step of 27.04, while
            // eleven get 174 / 10 = 17.4 and overlap. A single card skips the division by zero.
            const float step =
                count > 1 ? std::min(width * 1.04f, (area.width - width) / float(count - 1)) : 0.0f;
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                CardSprite* sprite = sprites[i];
                sprite->setScale(scale);
                sprite->setAnchorPoint({0, 1});
                // The stock's cards lie almost on top of each other.
                const float x = i < row.cards.size() ? step * float(i)
                                                     : step * float(row.cards.size()) +
                                                           3.0f * float(i - row.cards.size());
                sprite->setPosition({x, cardsTop});
                // The index as drawing order puts each card over the one to its left.
                pictureArea_->addChild(sprite, int(i));
                if (i < row.cards.size() && row.marked.contains(row.cards[i])) {
                    sprite->highlight(false);
                }
            }
        }
        top -= rowHeight + kRowGap;
    }
}

void RulesDialog::onGuidedButtonPressed() {
    playClickSound();
    // The rules are hidden before the opener runs, so they do not stay over what it opens. Without
    // an opener the button just closes them.
    hide();
    if (guidedOpener_) {
        guidedOpener_();
    }
}

void RulesDialog::onPreviousButtonPressed() {
    playClickSound();
    // The arrow keys call this handler directly, past the disabled button, so the first page has
    // to be guarded here too.
    if (page_ > 0) {
        showPage(page_ - 1);
    }
}

void RulesDialog::onNextButtonPressed() {
    playClickSound();
    if (page_ + 1 < getPageCount()) {
        showPage(page_ + 1);
    }
}

// An arrow counts as handled even on the first or last page, where the page stays as it is.
bool RulesDialog::handleKey(stage::EventKeyboard::KeyCode code) {
    using Code = stage::EventKeyboard::KeyCode;
    if (code == Code::KEY_LEFT_ARROW) {
        onPreviousButtonPressed();
        return true;
    }
    if (code == Code::KEY_RIGHT_ARROW) {
        onNextButtonPressed();
        return true;
    }
    return false;
}

} // namespace drel
