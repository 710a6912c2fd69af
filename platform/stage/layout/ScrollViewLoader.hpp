#pragma once

#include "platform/stage/layout/LayoutLoader.hpp"

namespace stage::ui {

/// Scroll views: the layout properties and direction, innerContainerSize, bounceEnabled.
class ScrollViewLoader : public LayoutLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage::ui
