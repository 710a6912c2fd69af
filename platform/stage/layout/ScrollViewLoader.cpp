/*
 * Creates scroll views and applies their own properties, passing other names to the layout loader.
 * A node that is not a scroll view goes straight there with whatever property it was offered.
 */
#include "platform/stage/layout/ScrollViewLoader.hpp"

#include "platform/stage/ui/ScrollView.hpp"

namespace stage::ui {

Node* ScrollViewLoader::createNode(Node*, LayoutReader&) {
    return ScrollView::create();
}

PropertyResult ScrollViewLoader::onHandleProperty(Node* node, const LayoutProperty& property,
                                                  LayoutReader& reader) {
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view) {
        return LayoutLoader::onHandleProperty(node, property, reader);
    }
    const std::string& name = property.name();
    if (name == "direction") {
        auto text = property.asString();
        // Left unset here because each branch either assigns it or returns, so setDirection never
        // receives an indeterminate value.
        ScrollView::Direction direction;
        if (text == "vertical") {
            direction = ScrollView::Direction::VERTICAL;
        } else if (text == "horizontal") {
            direction = ScrollView::Direction::HORIZONTAL;
        } else if (text == "both") {
            direction = ScrollView::Direction::BOTH;
        } else {
            // The match is exact, so "Vertical" ends here as well; the view keeps its direction
            // and the caller gets WrongType rather than a default.
            return PropertyResult::WrongType;
        }
        view->setDirection(direction);
        return PropertyResult::Handled;
    }
    if (name == "innerContainerSize") {
        return applyProperty(property.asSize(), [view](Size s) { view->setInnerContainerSize(s); });
    }
    if (name == "bounceEnabled") {
        return applyProperty(property.asBool(), [view](bool v) { view->setBounceEnabled(v); });
    }
    return LayoutLoader::onHandleProperty(node, property, reader);
}

} // namespace stage::ui
