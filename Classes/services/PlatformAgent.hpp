#pragma once

#include "platform/plugin-kit/PluginProtocol.hpp"

#include <string>

namespace drel {

/// Device and app questions answered by the platform plugin.
class PlatformAgent {
  public:
    static PlatformAgent& getInstance();

    /// The factor from density-independent pixels to screen pixels (1 without a plugin).
    float getDipScale();
    std::string getVersionCode();
    std::string getVersionName();
    /// Ends the platform's activity, then the engine's frame loop.
    void exitApplication();
    void sendFeedback(const std::string& text);
    bool isAppInstalled(const std::string& bundleId);
    void openApplication(const std::string& bundleId);

  private:
    PlatformAgent();
    plugin_kit::PluginProtocol* plugin();

    plugin_kit::PluginProtocol* plugin_ = nullptr;
};

} // namespace drel
