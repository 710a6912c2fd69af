#pragma once

#include "platform/stage/layout/NodeLoader.hpp"

namespace stage {

/// Solid colour layers: the node properties (color, opacity, contentSize).
class LayerColorLoader : public NodeLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage
