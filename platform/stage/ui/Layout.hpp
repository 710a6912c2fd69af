#pragma once

#include "platform/stage/LayerColor.hpp"
#include "platform/stage/ui/Widget.hpp"

namespace stage::ui {

/// A container widget: an optional solid background and optional clipping of its children to its
/// content rectangle.
class Layout : public Widget {
  public:
    STAGE_CREATE_FUNC(Layout)
    bool init() override;

    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const override { return clippingEnabled_; }

    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(std::uint8_t opacity);
    /// The background is drawn only once a colour has been set.
    bool hasBackGroundColor() const { return background_ != nullptr; }

    void visit(RenderFrame& frame, const AffineTransform& parentToWorld) override;

  protected:
    Layout() = default;
    void onContentSizeChanged() override;
    Widget* createCloneInstance() const override { return Layout::create(); }
    void copySpecialProperties(const Widget* model) override;

  private:
    LayerColor* background();

    bool clippingEnabled_ = false;
    RefPtr<LayerColor> background_;
};

} // namespace stage::ui
