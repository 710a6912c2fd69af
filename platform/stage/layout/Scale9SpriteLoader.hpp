#pragma once

#include "platform/stage/layout/SpriteLoader.hpp"

namespace stage {

/// Nine-slice sprites: the sprite properties and capInsets, preferredSize.
class Scale9SpriteLoader : public SpriteLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage
