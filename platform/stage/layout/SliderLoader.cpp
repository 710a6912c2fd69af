/*
 * Builds sliders from layout data and applies their properties one at a time. A property is
 * compared first with a table of picture names, then with the size and percent names, and what is
 * left goes to WidgetLoader. A node that is not a Slider takes the WidgetLoader route from the
 * start.
 */
#include "platform/stage/layout/SliderLoader.hpp"

#include "platform/stage/ui/Slider.hpp"

namespace stage::ui {

Node* SliderLoader::createNode(Node*, LayoutReader&) {
    return Slider::create();
}

PropertyResult SliderLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                              LayoutReader& reader) {
    auto* slider = dynamic_cast<Slider*>(node);
    if (!slider) {
        return WidgetLoader::onHandleProperty(node, property, reader);
    }
    const std::string& name = property.name();
    using Loader = void (Slider::*)(const std::string&, TextureResType);
    // Each entry pairs a layout name with the Slider method that loads it, so another picture
    // needs only a row, provided its method has the same signature. The table is built once, on
    // the first slider property.
    static const std::pair<const char*, Loader> pictures[] = {
        {"barSpriteFrame", &Slider::loadBarTexture},
        {"progressBarSpriteFrame", &Slider::loadProgressBarTexture},
        {"ballNormalSpriteFrame", &Slider::loadSlidBallTextureNormal},
        {"ballPressedSpriteFrame", &Slider::loadSlidBallTexturePressed},
        {"ballDisabledSpriteFrame", &Slider::loadSlidBallTextureDisabled},
    };
    for (const auto& [picture, load] : pictures) {
        if (name == picture) {
            // The init-capture copies the member pointer, because a structured binding cannot be
            // captured by its plain name before C++20.
            return applyProperty(property.asString(), [slider, load = load](const std::string& f) {
                (slider->*load)(f, TextureResType::PLIST);
            });
        }
    }
    if (name == "contentSize") {
        return applyProperty(property.asSize(), [slider](Size s) {
            slider->ignoreContentAdaptWithSize(true);
            slider->setContentSize(s);
        });
    }
    // maxPercent and percent are applied in the order they arrive; neither is held back for the
    // other.
    if (name == "maxPercent") {
        return applyProperty(property.asInt(), [slider](int m) { slider->setMaxPercent(m); });
    }
    if (name == "percent") {
        return applyProperty(property.asInt(), [slider](int p) { slider->setPercent(p); });
    }
    return WidgetLoader::onHandleProperty(node, property, reader);
}

} // namespace stage::ui
