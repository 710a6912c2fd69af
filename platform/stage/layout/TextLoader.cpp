/*
 * Creates text widgets and routes each layout property to the widget, to the label inside it, or
 * to the widget loader, in that order.
 */
#include "platform/stage/layout/TextLoader.hpp"

#include "platform/stage/layout/TextProperties.hpp"
#include "platform/stage/ui/Text.hpp"

namespace stage::ui {

Node* TextLoader::createNode(Node*, LayoutReader&) {
    return Text::create();
}

PropertyResult TextLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                            LayoutReader& reader) {
    auto* text = dynamic_cast<Text*>(node);
    if (!text) {
        return WidgetLoader::onHandleProperty(node, property, reader);
    }
    // Changes that resize the text go through the widget so that it follows the label.
    const std::string& name = property.name();
    // These four names are matched before applyTextProperty, which works on the inner label alone
    // and would bypass the widget's own setters.
    if (name == "text") {
        return applyProperty(property.asString(),
                             [text](const std::string& t) { text->setString(t); });
    }
    if (name == "fontName") {
        return applyProperty(property.asString(),
                             [text](const std::string& f) { text->setFontName(f); });
    }
    if (name == "fontSize") {
        return applyProperty(property.asFloat(), [text](float s) { text->setFontSize(s); });
    }
    if (name == "dimensions") {
        return applyProperty(property.asSize(), [text](Size s) { text->setTextAreaSize(s); });
    }
    const PropertyResult result = applyTextProperty(text->getVirtualRenderer(), property);
    if (result != PropertyResult::NotHandled) {
        // The label was changed directly, so its unchanged string is set again through the widget,
        // the route the resizing properties take. WrongType passes through here too before it is
        // returned.
        text->setString(text->getString());
        return result;
    }
    return WidgetLoader::onHandleProperty(node, property, reader);
}

} // namespace stage::ui
