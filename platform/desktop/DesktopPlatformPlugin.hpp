#pragma once

#include "platform/desktop/ScreenFacts.hpp"
#include "platform/plugin-kit/PluginProtocol.hpp"

#include <functional>
#include <string>

namespace desktop {

/// The platform plugin of the desktop: version texts, the screen scale, questions about other
/// apps (none are installed on the desktop) and ending the app.
class DesktopPlatformPlugin : public plugin_kit::PluginProtocol {
  public:
    struct Hooks {
        ScreenFactsSource screen;
        std::function<void()> finish; // ends the shell's frame loop
        std::string versionCode;
        std::string versionName;
    };

    explicit DesktopPlatformPlugin(Hooks hooks);

    /// Registers the factory under plugin_kit::kPlatformPluginName.
    static void registerWith(Hooks hooks);

  private:
    Hooks hooks_;
};

} // namespace desktop
