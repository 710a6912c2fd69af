#pragma once

#include "platform/stage/Label.hpp"
#include "platform/stage/layout/BatchedPropertiesLoader.hpp"
#include "platform/stage/layout/SpriteLoader.hpp"

namespace stage {

/// Labels: text, fontName, fontSize, textColor, dimensions, alignments, outline and shadow.
class LabelLoader : public BatchedPropertiesLoader<Label, SpriteLoader> {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage
