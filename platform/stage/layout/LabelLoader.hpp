#pragma once

#include "platform/stage/layout/SpriteLoader.hpp"

namespace stage {

// Labels: text, fontName, fontSize, textColor, dimensions, alignments, outline and shadow.
class LabelLoader : public SpriteLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage
