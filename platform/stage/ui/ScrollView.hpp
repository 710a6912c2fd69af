#pragma once

#include "platform/stage/ui/Layout.hpp"

#include <functional>

namespace stage::ui {

/// A clipping view onto a larger inner container. Children added to the view go into the inner
/// container; dragging (also a drag that starts on a button inside) moves the container within
/// its bounds. A drag longer than a few points takes the touch from the pressed child, so
/// releasing it does not click.
class ScrollView : public Layout {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;
    static constexpr float DRAG_THRESHOLD = 5.0f;

    STAGE_CREATE_FUNC(ScrollView)
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    /// Never smaller than the view.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    Layout* getInnerContainer() const { return inner_.get(); }
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    /// Moves the inner container by a delta, kept within its bounds.
    void scrollBy(const Vec2& delta);

    void addEventListener(ccScrollViewCallback callback) { scrollCallback_ = std::move(callback); }

    /// Children live in the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    const std::vector<Node*>& getChildren() const override;
    std::size_t getChildrenCount() const override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    using Node::getChildByName;
    using Node::getChildByTag;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType event, Widget* sender, Touch* touch) override;

  protected:
    ScrollView() = default;
    void onContentSizeChanged() override;
    Widget* createCloneInstance() const override { return ScrollView::create(); }
    void copySpecialProperties(const Widget* model) override;

  private:
    Vec2 clamp(const Vec2& position) const;
    void report(EventType type);
    void dragTo(Touch* touch, Widget* pressedChild);

    RefPtr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool dragging_ = false;
    Vec2 dragStart_;
    ccScrollViewCallback scrollCallback_;
};

} // namespace stage::ui
