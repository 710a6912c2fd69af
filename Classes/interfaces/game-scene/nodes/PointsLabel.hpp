#pragma once

#include "platform/stage/ui/Text.hpp"

namespace drel {

/// The floating money amount over a seat: yellow for a gain, grey for a loss, with " X 2" when
/// the lucky star doubled the human's gain. Seats clone it from their layout's template.
class PointsLabel : public stage::ui::Text {
  public:
    static const stage::Color4B kGainColor;
    static const stage::Color4B kLossColor;

    static PointsLabel* create();

    /// `amount` is the whole change (already doubled for the lucky star).
    void setPoints(long long amount, bool isHuman);
    /// Floats up `distance` over `duration` s and fades out, or rises 10 and stays.
    void runAnimation(float duration, float distance, bool fade);

  protected:
    PointsLabel() = default;
    Widget* createCloneInstance() const override { return PointsLabel::create(); }
};

} // namespace drel
