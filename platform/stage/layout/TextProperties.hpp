#pragma once

#include "platform/stage/Label.hpp"
#include "platform/stage/layout/NodeLoader.hpp"

namespace stage {

/// The text properties shared by labels and text widgets, applied to a label.
PropertyResult applyTextProperty(Label* label, const LayoutProperty& property);

} // namespace stage
