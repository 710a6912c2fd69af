#pragma once

#include "platform/stage/Color.hpp"

#include <string>

namespace stage {
class Sprite;
}

namespace desktop {

/// Text for the shell's own overlays, rasterised at the window's pixel density with the
/// system's DejaVu font; independent of the app's labels.
class OverlayText {
  public:
    /// A sprite showing the text at `points` design units high, or an empty sprite when no font
    /// can be found (with one log line).
    static stage::Sprite* create(const std::string& utf8, float points, const stage::Color3B& color,
                                 bool bold = false);
    static std::string findFont(bool bold);
};

} // namespace desktop
