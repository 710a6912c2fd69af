/*
 * Creates buttons and applies their layout properties, matching each property by name and passing
 * its converted value to a Button setter through applyProperty. Names not handled here go on to
 * WidgetLoader. The base class brackets the properties with beginUpdates and endUpdates, so a
 * button lays itself out once, after the last of them.
 */
#include "platform/stage/layout/ButtonLoader.hpp"

#include "platform/stage/ui/Button.hpp"

namespace stage::ui {

Node* ButtonLoader::createNode(Node*, LayoutReader&) {
    return Button::create();
}

PropertyResult ButtonLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                              LayoutReader& reader) {
    auto* button = dynamic_cast<Button*>(node);
    // A node of another type gets only the general widget properties.
    if (!button) {
        return WidgetLoader::onHandleProperty(node, property, reader);
    }
    const std::string& name = property.name();
    using Loader = void (Button::*)(const std::string&, TextureResType);
    // One row per button state serves two properties, the picture itself and its switch; a new
    // state needs only a new row.
    static const std::pair<const char*, Loader> pictures[] = {
        {"normalSpriteFrame", &Button::loadTextureNormal},
        {"pressedSpriteFrame", &Button::loadTexturePressed},
        {"disabledSpriteFrame", &Button::loadTextureDisabled},
    };
    for (const auto& [picture, load] : pictures) {
        if (name == picture) {
            // The init capture copies the member pointer, because C++17 does not let a lambda
            // capture a structured binding by name.
            return applyProperty(property.asString(), [button, load = load](const std::string& f) {
                (button->*load)(f, TextureResType::PLIST);
            });
        }
        // For the first row this matches "normalSpriteFrameEnabled".
        if (name == std::string(picture) + "Enabled") {
            // Switching a picture off leaves that state to fall back on the normal picture.
            return applyProperty(property.asBool(), [button, load = load](bool enabled) {
                // Switching on does nothing, as the picture comes from its own property. Switching
                // off works by loading an empty name, so a picture property applied afterwards
                // would load its picture again.
                if (!enabled) {
                    (button->*load)("", TextureResType::PLIST);
                }
            });
        }
    }
    // Handled before the fallback, so WidgetLoader does not see a button's contentSize.
    if (name == "contentSize") {
        return applyProperty(property.asSize(), [button](Size s) {
            button->ignoreContentAdaptWithSize(true);
            button->setContentSize(s);
        });
    }
    if (name == "pressedActionEnabled") {
        return applyProperty(property.asBool(),
                             [button](bool v) { button->setPressedActionEnabled(v); });
    }
    if (name == "scale9Enabled") {
        return applyProperty(property.asBool(), [button](bool v) { button->setScale9Enabled(v); });
    }
    if (name == "capInsets") {
        return applyProperty(property.asRect(), [button](Rect r) { button->setCapInsets(r); });
    }
    if (name == "zoomScale") {
        return applyProperty(property.asFloat(), [button](float z) { button->setZoomScale(z); });
    }
    if (name == "titleText") {
        return applyProperty(property.asString(),
                             [button](const std::string& t) { button->setTitleText(t); });
    }
    if (name == "titleFontName") {
        return applyProperty(property.asString(),
                             [button](const std::string& f) { button->setTitleFontName(f); });
    }
    if (name == "titleFontSize") {
        return applyProperty(property.asFloat(),
                             [button](float s) { button->setTitleFontSize(s); });
    }
    if (name == "titleColor") {
        return applyProperty(property.asColor3B(),
                             [button](Color3B c) { button->setTitleColor(c); });
    }
    // This moves the anchor of the title's own node; the button's anchor is not touched.
    if (name == "titleAnchorPoint") {
        return applyProperty(property.asVec2(),
                             [button](Vec2 a) { button->getTitleRenderer()->setAnchorPoint(a); });
    }
    // Reached when no name above matched; the base loader's result is returned unchanged, so the
    // caller learns whether the property was handled there.
    return WidgetLoader::onHandleProperty(node, property, reader);
}

} // namespace stage::ui
