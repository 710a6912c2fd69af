#pragma once

#include "platform/stage/layout/WidgetLoader.hpp"

namespace stage::ui {

// Text widgets: the widget properties and text, fontName, fontSize, textColor, dimensions,
// alignments, outline.
class TextLoader : public WidgetLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
    void onBeginProperties(Node* node) override;
    void onEndProperties(Node* node) override;
};

} // namespace stage::ui
