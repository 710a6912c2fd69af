/*
 * Turns keys into commands and keeps two independent focuses, one over the cards of a hand and one
 * over a row of buttons. Both take a fresh list whenever the display changes and try to stay on
 * the same card or button by looking it up again. Arrow steps move the hand's index, while
 * ButtonFocus::next() skips buttons a click could not reach. Enter goes from press() through
 * target() to tapCentreOf(), which sends ordinary touches, so a button reacts as it would to a
 * pointer.
 */
#include "Classes/common/KeyboardFocus.hpp"

#include "platform/stage/Director.hpp"

#include <algorithm>

namespace drel {

using Code = stage::EventKeyboard::KeyCode;

KeyboardCommand commandForKey(Code code) {
    switch (code) {
    case Code::KEY_LEFT_ARROW:
        return KeyboardCommand::FocusLeft;
    case Code::KEY_RIGHT_ARROW:
        return KeyboardCommand::FocusRight;
    case Code::KEY_SPACE:
    case Code::KEY_UP_ARROW:
        return KeyboardCommand::Lift;
    case Code::KEY_ENTER:
        return KeyboardCommand::Press;
    case Code::KEY_TAB:
        return KeyboardCommand::NextButton;
    case Code::KEY_D:
        return KeyboardCommand::Draw;
    case Code::KEY_C:
        return KeyboardCommand::Capture;
    case Code::KEY_S:
        return KeyboardCommand::Sort;
    case Code::KEY_H:
        return KeyboardCommand::Hint;
    case Code::KEY_F1:
        return KeyboardCommand::Legend;
    case Code::KEY_T:
        return KeyboardCommand::Statistics;
    default:
        return KeyboardCommand::None;
    }
}

void HandFocus::setCards(std::vector<engine_kiro::drel::Card> cards) {
    // Must be read before the list is replaced, since the index means nothing in the new order.
    const std::optional<engine_kiro::drel::Card> was = focused();
    cards_ = std::move(cards);
    // Leaving early also keeps cards_.size() - 1 below from wrapping round at zero.
    if (cards_.empty()) {
        index_ = 0;
        return;
    }
    if (was) {
        const auto found = std::find(cards_.begin(), cards_.end(), *was);
        if (found != cards_.end()) {
            index_ = static_cast<std::size_t>(found - cards_.begin());
            return;
        }
    }
    // The focused card has left, so its neighbour takes the place. From index 9 of ten cards, a
    // hand of nine gives min(9, 8) = 8.
    index_ = std::min(index_, cards_.size() - 1);
}

void HandFocus::step(int direction) {
    if (cards_.empty()) {
        return;
    }
    if (!shown_) {
        shown_ = true;
        return;
    }
    const std::size_t count = cards_.size();
    // Adding count before subtracting keeps the unsigned index from going below zero: with ten
    // cards, left from 0 gives (0 + 10 - 1) % 10 = 9, and right from 9 gives 0.
    index_ = direction < 0 ? (index_ + count - 1) % count : (index_ + 1) % count;
}

void HandFocus::left() {
    step(-1);
}

void HandFocus::right() {
    step(1);
}

// Answers even while the ring is hidden; isShown() tells whether the player sees it.
std::optional<engine_kiro::drel::Card> HandFocus::focused() const {
    if (cards_.empty()) {
        return std::nullopt;
    }
    return cards_[index_];
}

std::optional<std::size_t> HandFocus::focusedIndex() const {
    if (cards_.empty()) {
        return std::nullopt;
    }
    return index_;
}

bool ButtonFocus::isUsable(const stage::ui::Widget* widget) {
    if (widget == nullptr || !widget->isEnabled() || !widget->isTouchEnabled()) {
        return false;
    }
    // Enabled and touchable are asked of the widget alone, but visibility of the whole chain up to
    // the root, because a hidden parent hides a widget that is itself marked visible.
    for (const stage::Node* node = widget; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

void ButtonFocus::setButtons(const std::vector<stage::ui::Widget*>& buttons) {
    // Kept for comparing addresses only and not used as a widget afterwards, as replacing the list
    // may drop the last reference to it.
    stage::ui::Widget* was = focus_ ? buttons_[*focus_].get() : nullptr;
    buttons_.assign(buttons.begin(), buttons.end());
    focus_.reset();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].get() == was) {
            focus_ = i;
        }
    }
}

stage::ui::Widget* ButtonFocus::next() {
    const std::size_t count = buttons_.size();
    // Starting one past the focus makes the focused button the last one tried, so it keeps the
    // focus when it is the sole usable one. With three buttons and focus on 2, the order is 0, 1,
    // 2.
    const std::size_t start = focus_ ? *focus_ + 1 : 0;
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t i = (start + step) % count;
        if (isUsable(buttons_[i].get())) {
            focus_ = i;
            return buttons_[i].get();
        }
    }
    focus_.reset();
    return nullptr;
}

stage::ui::Widget* ButtonFocus::focused() const {
    // An unusable button is not reported, yet the index stays, so the focus returns once the
    // button is usable again.
    if (!focus_ || !isUsable(buttons_[*focus_].get())) {
        return nullptr;
    }
    return buttons_[*focus_].get();
}

stage::ui::Widget* ButtonFocus::target() const {
    if (stage::ui::Widget* widget = focused()) {
        return widget;
    }
    const auto isPreferred = [this](const auto& button) {
        return button.get() == preferred_.get();
    };
    // The preferred button outlives a change of row, so it counts only while it is among the
    // current buttons.
    if (isUsable(preferred_.get()) && std::any_of(buttons_.begin(), buttons_.end(), isPreferred)) {
        return preferred_.get();
    }
    for (const auto& button : buttons_) {
        if (isUsable(button.get())) {
            return button.get();
        }
    }
    return nullptr;
}

void ButtonFocus::focusOn(const stage::ui::Widget* widget) {
    // Clearing first means that a widget outside the row leaves no focus, and Enter falls back to
    // the other choices of target().
    focus_.reset();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].get() == widget) {
            focus_ = i;
        }
    }
}

bool ButtonFocus::press() {
    stage::ui::Widget* widget = target();
    if (widget == nullptr) {
        return false;
    }
    tapCentreOf(widget);
    return true;
}

void ButtonFocus::tapCentreOf(const stage::Node* node) {
    stage::Director* director = stage::Director::getInstance();
    const stage::Size size = node->getContentSize();
    // Worked out once before the first touch, so the release lands on the same point even if the
    // press moves the node, and the node is not read again.
    const stage::Vec2 window =
        director->convertToUI(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    director->handleTouch(stage::TouchPhase::Began, window);
    director->handleTouch(stage::TouchPhase::Ended, window);
}

} // namespace drel
