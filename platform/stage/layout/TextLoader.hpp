#pragma once

#include "platform/stage/layout/BatchedPropertiesLoader.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"
#include "platform/stage/ui/Text.hpp"

namespace stage::ui {

/// Text widgets: the widget properties and text, fontName, fontSize, textColor, dimensions,
/// alignments, outline.
class TextLoader : public BatchedPropertiesLoader<Text, WidgetLoader> {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage::ui
