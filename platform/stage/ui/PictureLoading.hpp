#pragma once

#include "platform/stage/SpriteFrame.hpp"
#include "platform/stage/ui/Button.hpp"

#include <string>

namespace stage::ui {

/// The frame of a widget picture: a frame of the loaded sheets or a whole picture file. Null, with
/// the error line, when it cannot be found.
SpriteFrame* loadWidgetPicture(const std::string& name, TextureResType type);

} // namespace stage::ui
