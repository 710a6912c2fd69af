/*
 * Shows part of a larger inner container and moves that container when the user drags. The child
 * methods forward to the container, so callers see its children as the view's own. Touches on the
 * view itself and touches passed out by widgets inside it both end in dragTo, which calls
 * scrollBy, which clamps the position and reports the move. The container's position is zero or
 * negative on both axes: y of 0 shows the bottom and the lowest y shows the top.
 */
#include "platform/stage/ui/ScrollView.hpp"

#include "platform/stage/Touch.hpp"

#include <algorithm>

namespace stage::ui {

bool ScrollView::init() {
    if (!Layout::init()) {
        return false;
    }
    inner_ = Layout::create();
    // A touched child passes its events to the inner container first. Without this flag they would
    // stop there and a drag begun on a button would not scroll.
    inner_->setPropagateTouchEvents(true);
    // With inner_ already set, addChild would forward to the container and try to add it to
    // itself.
    addProtectedChild(inner_.get(), 1);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

// Until the inner container exists (during initialisation) children are the view's own.
void ScrollView::addChild(Node* child) {
    inner_ ? inner_->addChild(child) : Layout::addChild(child);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    inner_ ? inner_->addChild(child, localZOrder) : Layout::addChild(child, localZOrder);
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_ ? inner_->addChild(child, localZOrder, tag) : Layout::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_ ? inner_->addChild(child, localZOrder, name)
           : Layout::addChild(child, localZOrder, name);
}

const std::vector<Node*>& ScrollView::getChildren() const {
    return inner_ ? inner_->getChildren() : Layout::getChildren();
}

std::size_t ScrollView::getChildrenCount() const {
    return inner_ ? inner_->getChildrenCount() : Layout::getChildrenCount();
}

Node* ScrollView::getChildByTag(int tag) const {
    return inner_ ? inner_->getChildByTag(tag) : Layout::getChildByTag(tag);
}

Node* ScrollView::getChildByName(const std::string& name) const {
    return inner_ ? inner_->getChildByName(name) : Layout::getChildByName(name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    inner_ ? inner_->removeChild(child, cleanup) : Layout::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_ ? inner_->removeAllChildrenWithCleanup(cleanup)
           : Layout::removeAllChildrenWithCleanup(cleanup);
}

// The old top edge is read before the resize, and the clamp comes after it because it uses the new
// size. With a view 100 high, an inner height of 300 at y -200 has its top at 100; growing to 400
// moves y to -300 and the top stays at 100.
void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size wanted(std::max(size.width, view.width), std::max(size.height, view.height));
    const float top = inner_->getPositionY() + inner_->getContentSize().height;
    inner_->setContentSize(wanted);
    // Keep the top edge where it was, as lists grow downwards.
    inner_->setPosition(clamp(Vec2(inner_->getPositionX(), top - wanted.height)));
}

void ScrollView::onContentSizeChanged() {
    Layout::onContentSizeChanged();
    // inner_ is null while the base class initialises. Later, passing the current inner size again
    // raises it to a view that has grown and clamps the position anew.
    if (inner_) {
        setInnerContainerSize(inner_->getContentSize());
    }
}

// For a view 100 high and a container 300 high, y may run from -200 to 0. Taking the minimum with
// 0 keeps the lower bound from exceeding the upper one, which std::clamp requires.
Vec2 ScrollView::clamp(const Vec2& position) const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    const float minX = std::min(0.0f, view.width - inner.width);
    const float minY = std::min(0.0f, view.height - inner.height);
    return {std::clamp(position.x, minX, 0.0f), std::clamp(position.y, minY, 0.0f)};
}

void ScrollView::scrollBy(const Vec2& delta) {
    Vec2 step = delta;
    if (direction_ == Direction::VERTICAL || direction_ == Direction::NONE) {
        step.x = 0;
    }
    if (direction_ == Direction::HORIZONTAL || direction_ == Direction::NONE) {
        step.y = 0;
    }
    const Vec2 before = inner_->getPosition();
    const Vec2 after = clamp(before + step);
    // Pushing further against an edge changes nothing and so reports nothing.
    if (after == before) {
        return;
    }
    inner_->setPosition(after);
    report(EventType::SCROLLING);
    // Clamping a hugely negative point yields the lowest allowed position, which is the top and
    // right end. The edge events below compare before and after, so they fire on arrival at an
    // edge and not while resting there.
    const Vec2 limits = clamp(Vec2(-1e9f, -1e9f));
    if (after.y == 0 && before.y != 0) {
        report(EventType::SCROLL_TO_BOTTOM);
    }
    if (after.y == limits.y && before.y != limits.y) {
        report(EventType::SCROLL_TO_TOP);
    }
    if (after.x == 0 && before.x != 0) {
        report(EventType::SCROLL_TO_LEFT);
    }
    if (after.x == limits.x && before.x != limits.x) {
        report(EventType::SCROLL_TO_RIGHT);
    }
}

void ScrollView::jumpToTop() {
    // The far negative y is clamped to the top position. The jump methods set the position
    // directly and report no event.
    inner_->setPosition(clamp(Vec2(inner_->getPositionX(), -1e9f)));
}

void ScrollView::jumpToBottom() {
    inner_->setPosition(clamp(Vec2(inner_->getPositionX(), 0)));
}

void ScrollView::jumpToLeft() {
    inner_->setPosition(clamp(Vec2(0, inner_->getPositionY())));
}

void ScrollView::jumpToRight() {
    inner_->setPosition(clamp(Vec2(-1e9f, inner_->getPositionY())));
}

// The scroll callback runs before the general event callback, which receives the same event as an
// integer.
void ScrollView::report(EventType type) {
    if (scrollCallback_) {
        RefPtr<ScrollView> keepAlive(this);
        scrollCallback_(this, type);
    }
    fireEvent(static_cast<int>(type));
}

void ScrollView::dragTo(Touch* touch, Widget* pressedChild) {
    // Distance is measured from the start of the touch, and once exceeded the drag stays on until
    // the touch ends. Movement before that is not caught up: three moves of 2 points give 2, 4 and
    // 6, and just the third one scrolls.
    if (!dragging_ && touch->getLocation().distance(dragStart_) > DRAG_THRESHOLD) {
        dragging_ = true;
    }
    if (dragging_) {
        if (pressedChild) {
            // The child sets its highlight from the finger position on each move before passing
            // the move out, so it must be cleared again each time. Its release then takes the
            // cancel path instead of clicking.
            pressedChild->setHighlighted(false);
        }
        scrollBy(touch->getDelta());
    }
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) {
        return false;
    }
    dragging_ = false;
    dragStart_ = touch->getLocation();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    dragTo(touch, nullptr);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    dragging_ = false;
}

// Keeps the same drag state for touches that began on a widget inside. The event is not passed
// further out, so with nested scroll views the inner one takes the drag.
void ScrollView::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    switch (event) {
    case TouchEventType::BEGAN:
        dragging_ = false;
        dragStart_ = touch->getLocation();
        break;
    case TouchEventType::MOVED:
        dragTo(touch, sender);
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        dragging_ = false;
        break;
    }
}

void ScrollView::copySpecialProperties(const Widget* model) {
    Layout::copySpecialProperties(model);
    const auto* view = dynamic_cast<const ScrollView*>(model);
    if (!view) {
        return;
    }
    direction_ = view->direction_;
    bounceEnabled_ = view->bounceEnabled_;
    setInnerContainerSize(view->getInnerContainerSize());
    // Copied after the size, because resizing the container moves it to hold its top edge.
    inner_->setPosition(view->inner_->getPosition());
    scrollCallback_ = view->scrollCallback_;
}

} // namespace stage::ui
