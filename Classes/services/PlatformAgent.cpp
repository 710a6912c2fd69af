/*
 * Forwards device and app requests by method name to the platform plugin, a process-wide singleton
 * in front of it. Each request looks the plugin up again through plugin() and falls back to a
 * neutral answer when there is none: scale 1, an empty string, false or no action.
 */
#include "Classes/services/PlatformAgent.hpp"

#include "Classes/plugin/CallFunction.hpp"
#include "platform/plugin-kit/PluginManager.hpp"
#include "platform/stage/Director.hpp"

namespace drel {

using vantorix::detail::callFunction;

PlatformAgent& PlatformAgent::getInstance() {
    // Built on the first call; C++ guarantees that this initialization happens once even with
    // several threads.
    static PlatformAgent instance;
    return instance;
}

PlatformAgent::PlatformAgent() {
    plugin();
}

plugin_kit::PluginProtocol* PlatformAgent::plugin() {
    // The kit answers the same object for every load of the name while it is loaded; asking
    // again also finds a plugin registered after this agent was built.
    plugin_ = plugin_kit::PluginManager::getInstance().loadPlugin(plugin_kit::kPlatformPluginName);
    return plugin_;
}

float PlatformAgent::getDipScale() {
    plugin_kit::PluginProtocol* platform = plugin();
    if (platform == nullptr) {
        return 1.0f;
    }
    const float scale = callFunction<float>(platform, "getMainScreenScale");
    // Zero, negative and NaN answers all fail the comparison and become 1, so callers can multiply
    // or divide by the result: 2.5 stays 2.5, 0 gives 1.
    return scale > 0.0f ? scale : 1.0f;
}

std::string PlatformAgent::getVersionCode() {
    plugin_kit::PluginProtocol* platform = plugin();
    return platform ? callFunction<std::string>(platform, "getVersionCode") : std::string();
}

std::string PlatformAgent::getVersionName() {
    plugin_kit::PluginProtocol* platform = plugin();
    return platform ? callFunction<std::string>(platform, "getVersionName") : std::string();
}

void PlatformAgent::exitApplication() {
    if (plugin_kit::PluginProtocol* platform = plugin()) {
        callFunction<void>(platform, "finishActivity");
    }
    // Runs with or without the plugin, so the engine stops even where there is no activity to
    // finish.
    stage::Director::getInstance()->end();
}

void PlatformAgent::sendFeedback(const std::string& text) {
    if (plugin_kit::PluginProtocol* platform = plugin()) {
        callFunction<void>(platform, "sendFeedback", text);
    }
}

bool PlatformAgent::isAppInstalled(const std::string& bundleId) {
    plugin_kit::PluginProtocol* platform = plugin();
    // The null test comes first and short-circuits, so a missing plugin reads as not installed.
    return platform != nullptr && callFunction<bool>(platform, "isAppInstalled", bundleId);
}

void PlatformAgent::openApplication(const std::string& bundleId) {
    if (plugin_kit::PluginProtocol* platform = plugin()) {
        callFunction<void>(platform, "openApplication", bundleId);
    }
}

} // namespace drel
