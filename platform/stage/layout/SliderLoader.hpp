#pragma once

#include "platform/stage/layout/WidgetLoader.hpp"

namespace stage::ui {

/// Sliders: bar, progress and ball sprite frames, maxPercent, percent.
class SliderLoader : public WidgetLoader {
  public:
    Node* createNode(Node* parent, LayoutReader& reader) override;
    PropertyResult onHandleProperty(Node* node, const LayoutProperty& property,
                                    LayoutReader& reader) override;
};

} // namespace stage::ui
