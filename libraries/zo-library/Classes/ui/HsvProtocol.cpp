/*
 * Holds four colour settings and turns them into one matrix on demand. The setters go through
 * change, which marks the matrices stale and calls the hook; the building waits for updateMatrix
 * or getHsvMatrix, so several changes in between cost one rebuild.
 */
#include "libraries/zo-library/Classes/ui/HsvProtocol.hpp"

#include "libraries/zo-library/Classes/ui/ColorMatrix.hpp"

namespace zo {

void HsvProtocol::change(float& field, float value, Component component) {
    if (field == value) {
        return;
    }
    field = value;
    componentDirty_[component] = true;
    combinedDirty_ = true;
    // Called after the flags are set, so an override that asks for the matrix here gets the new
    // one.
    onHsvChanged();
}

void HsvProtocol::setHue(float degrees) {
    change(hue_, degrees, Hue);
}

void HsvProtocol::setSaturation(float saturation) {
    change(saturation_, saturation, Saturation);
}

void HsvProtocol::setBrightness(float brightness) {
    change(brightness_, brightness, Brightness);
}

void HsvProtocol::setContrast(float contrast) {
    change(contrast_, contrast, Contrast);
}

void HsvProtocol::updateMatrix() {
    if (!combinedDirty_) {
        return;
    }
    if (componentDirty_[Hue]) {
        components_[Hue] = createHueMatrix(hue_);
    }
    if (componentDirty_[Saturation]) {
        components_[Saturation] = createSaturationMatrix(saturation_);
    }
    if (componentDirty_[Brightness]) {
        components_[Brightness] = createBrightnessMatrix(brightness_);
    }
    if (componentDirty_[Contrast]) {
        components_[Contrast] = createContrastMatrix(contrast_);
    }
    for (bool& dirty : componentDirty_) {
        dirty = false;
    }
    // The rightmost factor acts first, so contrast also scales the brightness offset: with
    // brightness 0.2 and contrast 2, 0.5 becomes 0.7 and then 0.9.
    combined_ = components_[Contrast] * components_[Brightness] * components_[Saturation] *
                components_[Hue];
    combinedDirty_ = false;
    ++rebuildCount_;
}

const stage::Mat4& HsvProtocol::getHsvMatrix() {
    updateMatrix();
    return combined_;
}

bool HsvProtocol::isHsvIdentity() const {
    return hue_ == 0 && saturation_ == 1 && brightness_ == 0 && contrast_ == 1;
}

} // namespace zo
