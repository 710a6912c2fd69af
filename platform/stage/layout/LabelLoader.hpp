#pragma once

#include "platform/stage/layout/SpriteLoader.hpp"

namespace stage {

// Labels: text, fontName, fontSize, textColor, dimensions, alignments, outline and shadow.
class LabelLoader : public SpriteLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
    void onBeginProperties(Node* node) override;
    void onEndProperties(Node* node) override;
};

} // namespace stage
