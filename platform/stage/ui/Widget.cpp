/*
 * Gives a node touch handling, press states, sizes relative to its parent, and cloning. An
 * accepted touch sets the highlight, goes to the enclosing widget and then to the widget's own
 * callback; on release the highlight decides between a click and a cancel. Enclosing widgets see
 * the touch first and may clear the highlight, which is how a scroll view prevents a click.
 * Changes of brightness and highlight end in the press state hooks, which subclasses override to
 * swap pictures. Cloning copies the common properties, then those of the subclass, then the child
 * widgets.
 */
#include "platform/stage/ui/Widget.hpp"

#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/Touch.hpp"

namespace stage::ui {

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Runs the normal state hook before a subclass has created its renderers, so overrides must
    // cope with null members.
    setBright(true);
    return true;
}

Widget::~Widget() {
    // The listener's functions hold a plain pointer to this widget, so it must leave the
    // dispatcher before the widget is gone.
    if (touchListener_) {
        getEventDispatcher().removeEventListener(touchListener_.get());
    }
}

void Widget::setTouchEnabled(bool enabled) {
    // Enabling twice would otherwise register a second listener and lose hold of the first.
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(swallowTouches_);
        touchListener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        touchListener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        touchListener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        touchListener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    } else if (touchListener_) {
        getEventDispatcher().removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    // Remembered even without a listener, so that one created later starts with this setting.
    swallowTouches_ = swallow;
    if (touchListener_) {
        touchListener_->setSwallowTouches(swallow);
    }
}

// Also overrides the brightness; a caller wanting an enabled but dimmed widget must call setBright
// afterwards.
void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    if (bright_) {
        // Dimming leaves brightStyle_ at its last value, such as NORMAL. Without this reset
        // setBrightStyle would see no change, return early and leave the disabled look in place.
        brightStyle_ = BrightStyle::NONE;
        setBrightStyle(highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

void Widget::setBrightStyle(BrightStyle style) {
    if (brightStyle_ == style) {
        return;
    }
    brightStyle_ = style;
    switch (style) {
    case BrightStyle::NORMAL:
        onPressStateChangedToNormal();
        break;
    case BrightStyle::HIGHLIGHT:
        onPressStateChangedToPressed();
        break;
    case BrightStyle::NONE:
        break;
    }
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) {
        return;
    }
    // The flag is kept even while dimmed, when the look stays disabled. It also decides in
    // onTouchEnded whether a release clicks.
    highlighted_ = highlighted;
    if (bright_) {
        setBrightStyle(highlighted_ ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
    } else {
        onPressStateChangedToDisabled();
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space takes rotation and scale into account.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

// A child scrolled out of a clipping ancestor still has a position, so each such ancestor must
// contain the point as well.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && widget->isClippingEnabled() && !widget->hitTest(worldPoint)) {
            return false;
        }
    }
    return true;
}

// The walk starts at the widget itself, so its own flags count too.
bool Widget::isAncestorsEnabledAndVisible() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->isEnabled()) {
            return false;
        }
    }
    return true;
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    if (!isAncestorsEnabledAndVisible()) {
        return false;
    }
    touchBeganPosition_ = touch->getLocation();
    if (!hitTest(touchBeganPosition_) || !isClippingParentContainsPoint(touchBeganPosition_)) {
        return false;
    }
    // Callbacks may drop the last reference to the widget, so it is held until the handler is
    // done.
    RefPtr<Widget> keepAlive(this);
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchMovePosition_ = touch->getLocation();
    // Set before the move is passed out, so that an enclosing scroll view can clear it again once
    // a drag has begun.
    setHighlighted(hitTest(touchMovePosition_));
    propagateTouchEvent(TouchEventType::MOVED, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchEndPosition_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // A widget disabled or hidden while it was held does not click.
    const bool inside = highlighted_ && isAncestorsEnabledAndVisible();
    // The click decision was taken above because this call clears the flag it depends on.
    setHighlighted(false);
    if (inside) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    cancelUpEvent();
}

void Widget::interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) {
    // A plain widget passes the touch further out, still naming the widget that was touched.
    if (propagateTouchEvents_) {
        if (Widget* outer = enclosingWidget(this)) {
            outer->interceptTouchEvent(event, sender, touch);
        }
    }
}

void Widget::propagateTouchEvent(TouchEventType event, Touch* touch) {
    if (!propagateTouchEvents_) {
        return;
    }
    // The enclosing widget receives this widget as the sender and decides whether to pass the
    // event further.
    if (Widget* outer = enclosingWidget(this)) {
        outer->interceptTouchEvent(event, this, touch);
    }
}

// Plain nodes in between are skipped, so the result may be several levels up.
Widget* Widget::enclosingWidget(const Node* node) {
    for (Node* parent = node->getParent(); parent; parent = parent->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(parent)) {
            return widget;
        }
    }
    return nullptr;
}

void Widget::pushDownEvent() {
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::BEGAN);
    }
}

void Widget::moveEvent() {
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::MOVED);
    }
}

void Widget::releaseUpEvent() {
    RefPtr<Widget> keepAlive(this);
    // The touch callback runs before the click callback and may release the widget, hence the
    // reference held above.
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::ENDED);
    }
    if (clickCallback_) {
        clickCallback_(this);
    }
}

// Also used for a release outside the widget, so its own callback gets CANCELED although enclosing
// widgets were sent ENDED.
void Widget::cancelUpEvent() {
    if (touchCallback_) {
        touchCallback_(this, TouchEventType::CANCELED);
    }
}

void Widget::fireEvent(int eventCode) {
    if (eventCallback_) {
        RefPtr<Widget> keepAlive(this);
        eventCallback_(this, eventCode);
    }
}

void Widget::setPositionType(PositionType type) {
    positionType_ = type;
    if (type == PositionType::ABSOLUTE && usesNormalizedPosition()) {
        setPosition(getPosition());
    }
}

void Widget::setPositionPercent(const Vec2& percent) {
    positionType_ = PositionType::PERCENT;
    setPositionNormalized(percent);
}

// Without a normalized position the share is worked out from the parent: (50, 20) in a parent of
// 200 by 100 gives (0.25, 0.2). With no parent, or one with a zero side, the result is zero
// instead of a division by zero.
Vec2 Widget::getPositionPercent() const {
    if (usesNormalizedPosition()) {
        return getPositionNormalized();
    }
    const Node* parent = getParent();
    if (!parent || parent->getContentSize().width == 0 || parent->getContentSize().height == 0) {
        return Vec2::ZERO;
    }
    const Size& size = parent->getContentSize();
    return {getPosition().x / size.width, getPosition().y / size.height};
}

void Widget::setSizeType(SizeType type) {
    sizeType_ = type;
    if (type == SizeType::PERCENT && getParent()) {
        updateSizeAndPosition(getParent()->getContentSize());
    }
}

void Widget::setSizePercent(const Vec2& percent) {
    sizePercent_ = percent;
    sizeType_ = SizeType::PERCENT;
    // Without a parent there is nothing to measure against, so the size is worked out in onEnter.
    if (getParent()) {
        updateSizeAndPosition(getParent()->getContentSize());
    }
}

void Widget::updateSizeAndPosition(const Size& parentSize) {
    if (sizeType_ == SizeType::PERCENT) {
        // A parent of 200 by 100 and a percent of (0.5, 1) give 100 by 100. Absolute sizes are
        // left alone.
        setContentSize({parentSize.width * sizePercent_.x, parentSize.height * sizePercent_.y});
    }
}

void Widget::onContentSizeChanged() {
    Node::onContentSizeChanged();
    // Percent sizes depend on this size, so child widgets are measured again; other nodes are
    // skipped.
    for (Node* child : getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            widget->updateSizeAndPosition(getContentSize());
        }
    }
}

void Widget::onEnter() {
    // The parent may have been resized or attached since the percent was set, so the size is
    // renewed before the node enters.
    if (getParent()) {
        updateSizeAndPosition(getParent()->getContentSize());
    }
    Node::onEnter();
}

// The virtual createCloneInstance gives a copy of the subclass's type. Properties come before
// children, so the copy is fully set up when its children are added. Returns null if no instance
// could be made.
Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) {
        return nullptr;
    }
    copy->copyProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() const {
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget*) {}

// Only child widgets are cloned, each with its own subtree; plain nodes are left out. Renderers
// come from the copy's own init.
void Widget::copyClonedWidgetChildren(const Widget* model) {
    for (Node* child : model->getChildren()) {
        if (auto* widget = dynamic_cast<Widget*>(child)) {
            if (Widget* copy = widget->clone()) {
                addChild(copy, copy->getLocalZOrder());
            }
        }
    }
}

void Widget::copyProperties(const Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setLocalZOrder(model->getLocalZOrder());
    setVisible(model->isVisible());
    setAnchorPoint(model->getAnchorPoint());
    setIgnoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    ignoreSize_ = model->ignoreSize_;
    setContentSize(model->getContentSize());
    // Assigned directly, because setSizePercent would also switch the type to PERCENT.
    sizeType_ = model->sizeType_;
    sizePercent_ = model->sizePercent_;
    positionType_ = model->positionType_;
    if (model->usesNormalizedPosition()) {
        setPositionNormalized(model->getPositionNormalized());
    } else {
        setPosition(model->getPosition());
    }
    setRotation(model->getRotation());
    setScale(model->getScaleX(), model->getScaleY());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setSwallowTouches(model->swallowTouches_);
    setPropagateTouchEvents(model->propagateTouchEvents_);
    setFocusEnabled(model->focusEnabled_);
    setTouchEnabled(model->touchEnabled_);
    touchCallback_ = model->touchCallback_;
    clickCallback_ = model->clickCallback_;
    eventCallback_ = model->eventCallback_;
    // Runs after the common size is set, since subclasses use it: a slider restores it after
    // loading its bar, and a scroll view keeps its container at least that large.
    copySpecialProperties(model);
    // Done once the subclass has its pictures, so the state hooks can choose among them. setBright
    // comes last because setEnabled overwrites the brightness: an enabled but dimmed model would
    // otherwise give a bright copy.
    setEnabled(model->enabled_);
    setBright(model->bright_);
}

} // namespace stage::ui
