/*
 * Creates layout containers and handles their clipping and background properties, passing other
 * names to WidgetLoader.
 */
#include "platform/stage/layout/LayoutLoader.hpp"

#include "platform/stage/ui/Layout.hpp"

namespace stage::ui {

Node* LayoutLoader::createNode(Node*, LayoutReader&) {
    return Layout::create();
}

PropertyResult LayoutLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                              LayoutReader& reader) {
    auto* layout = dynamic_cast<Layout*>(node);
    if (!layout) {
        return WidgetLoader::onHandleProperty(node, property, reader);
    }
    const std::string& name = property.name();
    if (name == "clippingEnabled") {
        return applyProperty(property.asBool(),
                             [layout](bool v) { layout->setClippingEnabled(v); });
    }
    if (name == "backgroundColor") {
        // The alpha becomes the background opacity: "#11223380" gives 128, and a three-part colour
        // gives 255, replacing an opacity set earlier.
        return applyProperty(property.asColor(), [layout](Color4B c) {
            layout->setBackGroundColor(Color3B(c.r, c.g, c.b));
            layout->setBackGroundColorOpacity(c.a);
        });
    }
    if (name == "backgroundColorOpacity") {
        auto opacity = property.asInt();
        // The range is checked before narrowing, as 256 would become 0 in eight bits. A whole
        // number out of range leaves expected() empty, so LayoutReader reports "another value".
        if (!opacity || *opacity < 0 || *opacity > 255) {
            return PropertyResult::WrongType;
        }
        layout->setBackGroundColorOpacity(static_cast<std::uint8_t>(*opacity));
        return PropertyResult::Handled;
    }
    return WidgetLoader::onHandleProperty(node, property, reader);
}

} // namespace stage::ui
