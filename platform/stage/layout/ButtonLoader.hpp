#pragma once

#include "platform/stage/layout/BatchedPropertiesLoader.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"
#include "platform/stage/ui/Button.hpp"

namespace stage::ui {

/// Buttons: pictures (normal/pressed/disabledSpriteFrame and their ...Enabled switches),
/// pressedActionEnabled, scale9Enabled, capInsets, zoomScale and the title. A contentSize keeps the
/// button from taking its picture's size.
class ButtonLoader : public BatchedPropertiesLoader<Button, WidgetLoader> {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage::ui
