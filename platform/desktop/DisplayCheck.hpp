#pragma once

#include <optional>
#include <string>

namespace desktop {

/// Whether the video driver SDL started draws on a screen the player sees. Without a display
/// SDL may fall back to a driver that draws nowhere, and a game nobody can see would run until
/// killed; drawing without a display is for screenshots and tests, which ask for it by name.
class DisplayCheck {
  public:
    /// The reason not to go on, or nothing when `driver` shows a window or was the one asked for
    /// (`requested`: the SDL_VIDEODRIVER setting, empty when unset).
    static std::optional<std::string> problem(const std::string& driver,
                                              const std::string& requested);
};

} // namespace desktop
