#pragma once

#include "platform/stage/Mat4.hpp"

namespace zo {

/// Colour-adjustment state mixed into a drawable: hue (degrees), saturation, brightness and
/// contrast, each with its own matrix, combined as contrast x brightness x saturation x hue (the
/// hue turns first). A matrix is rebuilt only after its value has really changed.
class HsvProtocol {
  public:
    virtual ~HsvProtocol() = default;

    void setHue(float degrees);
    void setSaturation(float saturation);
    void setBrightness(float brightness);
    void setContrast(float contrast);
    float getHue() const { return hue_; }
    float getSaturation() const { return saturation_; }
    float getBrightness() const { return brightness_; }
    float getContrast() const { return contrast_; }

    /// The combined matrix, brought up to date first.
    const stage::Mat4& getHsvMatrix();
    /// Rebuilds the component matrices that changed and the combined one.
    void updateMatrix();
    /// How many times the combined matrix has been rebuilt.
    unsigned getMatrixRebuildCount() const { return rebuildCount_; }
    bool isHsvIdentity() const;

  protected:
    /// Called after any value change, so a drawable can refresh what it draws with.
    virtual void onHsvChanged() {}

  private:
    enum Component { Hue, Saturation, Brightness, Contrast, ComponentCount };
    void change(float& field, float value, Component component);

    float hue_ = 0;
    float saturation_ = 1;
    float brightness_ = 0;
    float contrast_ = 1;
    bool componentDirty_[ComponentCount] = {true, true, true, true};
    bool combinedDirty_ = true;
    stage::Mat4 components_[ComponentCount];
    stage::Mat4 combined_;
    unsigned rebuildCount_ = 0;
};

} // namespace zo
