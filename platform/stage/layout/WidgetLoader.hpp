#pragma once

#include "platform/stage/layout/NodeLoader.hpp"

namespace stage::ui {

/// Widgets: the node properties and touchEnabled, enabled, bright, swallowTouches,
/// propagateTouchEvents; percentPosition and percentSize follow the parent's size.
class WidgetLoader : public NodeLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage::ui
