#pragma once

#include "platform/stage/layout/NodeLoader.hpp"

namespace stage {

/// Sprites: spriteFrame, file, flippedX, flippedY, blendFunc ("normal" or "additive").
class SpriteLoader : public NodeLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage
