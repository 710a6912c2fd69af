#pragma once

#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/Node.hpp"

#include <functional>

namespace stage::ui {

/// A node that takes touches: it claims a touch that starts inside it, shows a pressed state while
/// the touch stays inside and reports a click when it ends inside. Widgets can place and size
/// themselves as a fraction of their parent and can be cloned.
class Widget : public Node {
  public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class PositionType { ABSOLUTE, PERCENT };
    enum class SizeType { ABSOLUTE, PERCENT };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };

    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;
    /// Widget-specific events (a slider's value change, a scroll); the int is the widget's code.
    using ccWidgetEventCallback = std::function<void(Ref*, int)>;

    STAGE_CREATE_FUNC(Widget)
    bool init() override;
    ~Widget() override;

    // Touch.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    /// When set, the touch is also offered to the enclosing widget (a scroll view can scroll while
    /// a button inside it is pressed).
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }
    void setFocusEnabled(bool enabled) { focusEnabled_ = enabled; }
    bool isFocusEnabled() const { return focusEnabled_; }

    /// A disabled widget takes no touches and shows its disabled state.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    virtual void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    BrightStyle getBrightStyle() const { return brightStyle_; }
    void setBrightStyle(BrightStyle style);

    void addTouchEventListener(ccWidgetTouchCallback callback) {
        touchCallback_ = std::move(callback);
    }
    void addClickEventListener(ccWidgetClickCallback callback) {
        clickCallback_ = std::move(callback);
    }
    void addCCSEventListener(ccWidgetEventCallback callback) {
        eventCallback_ = std::move(callback);
    }

    /// Whether a point in world space is inside the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    /// True when this widget clips its children (layouts, scroll views).
    virtual bool isClippingEnabled() const { return false; }
    /// False when an enclosing clipping widget hides the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// A touch from a widget inside this one that propagates its events.
    virtual void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch);

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    /// Placement relative to the parent's content size.
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return positionType_; }
    void setPositionPercent(const Vec2& percent);
    Vec2 getPositionPercent() const;
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return sizeType_; }
    void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return sizePercent_; }
    /// Follows the parent's content size (called when the parent resizes or the widget enters).
    virtual void updateSizeAndPosition(const Size& parentSize);
    /// When true, the widget keeps its own size instead of taking it from its picture or text.
    virtual void ignoreContentAdaptWithSize(bool ignore) { ignoreSize_ = ignore; }
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }

    /// A copy with the same properties, callbacks and cloned widget children.
    Widget* clone() const;

    void onEnter() override;

    static Widget* enclosingWidget(const Node* node);

  protected:
    Widget() = default;

    /// State hooks for subclasses that change their pictures.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    /// Cloning: a new instance of the same class, then its properties, then the children.
    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    void onContentSizeChanged() override;
    void fireEvent(int eventCode);
    void propagateTouchEvent(TouchEventType event, Touch* touch);

    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

  private:
    bool isAncestorsEnabledAndVisible() const;

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool focusEnabled_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool ignoreSize_ = false;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    PositionType positionType_ = PositionType::ABSOLUTE;
    SizeType sizeType_ = SizeType::ABSOLUTE;
    Vec2 sizePercent_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
    ccWidgetEventCallback eventCallback_;
};

} // namespace stage::ui
