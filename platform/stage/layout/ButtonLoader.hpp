#pragma once

#include "platform/stage/layout/WidgetLoader.hpp"

namespace stage::ui {

// Buttons: pictures (normal/pressed/disabledSpriteFrame and their ...Enabled switches),
// pressedActionEnabled, scale9Enabled, capInsets, zoomScale and the title. A contentSize keeps the
// button from taking its picture's size.
class ButtonLoader : public WidgetLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
    void onBeginProperties(Node* node) override;
    void onEndProperties(Node* node) override;
};

} // namespace stage::ui
