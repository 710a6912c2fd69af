#pragma once

#include "platform/stage/layout/WidgetLoader.hpp"

namespace stage::ui {

/// Layouts: the widget properties and clippingEnabled, backgroundColor, backgroundColorOpacity.
class LayoutLoader : public WidgetLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage::ui
