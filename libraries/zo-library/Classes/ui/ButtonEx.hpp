#pragma once

#include "libraries/zo-library/Classes/ui/Scale9SpriteWithHsv.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/ui/Button.hpp"

#include <functional>
#include <optional>
#include <string>

namespace zo::detail {

/// A button whose whole content (pictures, title and every child added to it) lives in one
/// container that zooms when pressed, and whose pictures are drawn through the colour matrix: a
/// button without a disabled picture turns grey when disabled, and one without a pressed picture
/// can be shown brighter when pressed. The zoom runs on a node that a covering dialog does not
/// pause, so a press released just before a dialog appears still zooms back.
class ButtonEx : public stage::ui::Button {
  public:
    using TouchCallback = std::function<void(stage::Touch*, stage::Event*)>;

    static ButtonEx* create();
    static ButtonEx* create(const std::string& normalImage, const std::string& selectedImage = "",
                            const std::string& disableImage = "",
                            stage::ui::TextureResType texType = stage::ui::TextureResType::LOCAL);
    bool init() override;

    void setZoomingDuration(float seconds) { zoomingDuration_ = seconds; }
    float getZoomingDuration() const { return zoomingDuration_; }
    /// Brightness of the pressed look (the pressed picture, or the normal one standing in for it).
    void pressedStateBrightness(float brightness);
    void setSaturation(float saturation);
    float getSaturation() const { return saturation_; }
    void setBrightness(float brightness);
    float getBrightness() const { return brightness_; }

    void setTouchBeganCallback(TouchCallback callback) { touchBegan_ = std::move(callback); }
    void setTouchMovedCallback(TouchCallback callback) { touchMoved_ = std::move(callback); }
    void setTouchEndedCallback(TouchCallback callback) { touchEnded_ = std::move(callback); }
    /// The touch and event being handled; null outside a touch handler.
    stage::Touch* getCurrentTouch() const { return currentTouch_; }
    stage::Event* getCurrentEvent() const { return currentEvent_; }

    stage::ui::Widget* getContainer() const { return container_.get(); }
    stage::Node* getActionNode() const { return actionNode_.get(); }
    Scale9SpriteWithHsv* getNormalHsvRenderer() const { return normalHsv_; }
    Scale9SpriteWithHsv* getPressedHsvRenderer() const { return pressedHsv_; }
    Scale9SpriteWithHsv* getDisabledHsvRenderer() const { return disabledHsv_; }

    /// Children live in the container.
    void addChild(stage::Node* child) override;
    void addChild(stage::Node* child, int localZOrder) override;
    void addChild(stage::Node* child, int localZOrder, int tag) override;
    void addChild(stage::Node* child, int localZOrder, const std::string& name) override;
    stage::Node* getChildByTag(int tag) const override;
    stage::Node* getChildByName(const std::string& name) const override;
    const std::vector<stage::Node*>& getChildren() const override;
    std::size_t getChildrenCount() const override;
    void removeChild(stage::Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeChildByName(const std::string& name, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(stage::Node* child, int localZOrder) override;
    void addProtectedChild(stage::Node* child, int localZOrder = 0,
                           int tag = stage::Node::INVALID_TAG) override;
    void setCascadeColorEnabled(bool enabled) override;
    void setCascadeOpacityEnabled(bool enabled) override;

    bool hitTest(const stage::Vec2& worldPoint) const override;
    bool onTouchBegan(stage::Touch* touch, stage::Event* event) override;
    void onTouchMoved(stage::Touch* touch, stage::Event* event) override;
    void onTouchEnded(stage::Touch* touch, stage::Event* event) override;
    void onTouchCancelled(stage::Touch* touch, stage::Event* event) override;

    static constexpr float DefaultZoomingDuration = 0.05f;

  protected:
    ButtonEx() = default;

    void initRenderer() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onContentSizeChanged() override;
    stage::ui::Widget* createCloneInstance() const override { return ButtonEx::create(); }
    void copySpecialProperties(const stage::ui::Widget* model) override;

    void pushDownEvent() override;
    void moveEvent() override;
    void releaseUpEvent() override;
    void cancelUpEvent() override;

  private:
    /// Holds the touch for the duration of one handler.
    class TouchScope;

    void showOnlyRenderer(Scale9SpriteWithHsv* shown);
    void zoomContainer(float scale, bool animated);
    void report(const TouchCallback& callback);

    stage::RefPtr<stage::ui::Widget> container_;
    stage::RefPtr<stage::Node> actionNode_;
    Scale9SpriteWithHsv* normalHsv_ = nullptr;
    Scale9SpriteWithHsv* pressedHsv_ = nullptr;
    Scale9SpriteWithHsv* disabledHsv_ = nullptr;
    float zoomingDuration_ = DefaultZoomingDuration;
    float saturation_ = 1;
    float brightness_ = 0;
    std::optional<float> pressedBrightness_;
    TouchCallback touchBegan_;
    TouchCallback touchMoved_;
    TouchCallback touchEnded_;
    stage::Touch* currentTouch_ = nullptr;
    stage::Event* currentEvent_ = nullptr;
};

} // namespace zo::detail

namespace zo {
using ButtonEx = detail::ButtonEx;
} // namespace zo
