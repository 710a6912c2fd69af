/*
 * Creates plain widgets and applies the properties that widgets add to nodes. On and off switches
 * run through a table of setters, the two percent properties are handled singly, and the rest goes
 * to NodeLoader. SliderLoader and TextLoader fall back on this handler for names they do not know.
 */
#include "platform/stage/layout/WidgetLoader.hpp"

#include "platform/stage/ui/Widget.hpp"

namespace stage::ui {

Node* WidgetLoader::createNode(Node*, LayoutReader&) {
    return Widget::create();
}

PropertyResult WidgetLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                              LayoutReader& reader) {
    auto* widget = dynamic_cast<Widget*>(node);
    if (!widget) {
        return NodeLoader::onHandleProperty(node, property, reader);
    }
    const std::string& name = property.name();
    using Setter = void (Widget::*)(bool);
    // Holds pointers to member functions. If a setter is virtual, the call through the pointer
    // still reaches the subclass's override.
    static const std::pair<const char*, Setter> flags[] = {
        {"touchEnabled", &Widget::setTouchEnabled},
        {"enabled", &Widget::setEnabled},
        {"bright", &Widget::setBright},
        {"swallowTouches", &Widget::setSwallowTouches},
        {"propagateTouchEvents", &Widget::setPropagateTouchEvents},
    };
    for (const auto& [flag, setter] : flags) {
        if (name == flag) {
            auto value = property.asBool();
            // The name has already matched, so a value that is not a bool is reported at once
            // instead of being tried as a node property.
            if (!value) {
                return PropertyResult::WrongType;
            }
            (widget->*setter)(*value);
            return PropertyResult::Handled;
        }
    }
    if (name == "percentPosition") {
        // Needs a pair of numbers, one for each axis; with any other value the widget's position
        // is left alone.
        auto value = property.asVec2();
        if (!value) {
            return PropertyResult::WrongType;
        }
        widget->setPositionPercent(*value);
        return PropertyResult::Handled;
    }
    if (name == "percentSize") {
        auto value = property.asVec2();
        if (!value) {
            return PropertyResult::WrongType;
        }
        widget->setSizePercent(*value);
        return PropertyResult::Handled;
    }
    return NodeLoader::onHandleProperty(node, property, reader);
}

} // namespace stage::ui
