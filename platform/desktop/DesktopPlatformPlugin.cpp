/*
 * Answers the app's questions about its host from a set of hooks given at construction. Screen
 * scale and versions come from those hooks, ending the app is passed on to a callback, and
 * requests that concern other apps or feedback are only answered or logged.
 */
#include "platform/desktop/DesktopPlatformPlugin.hpp"

#include "platform/plugin-kit/PluginManager.hpp"
#include "platform/plugin-kit/PluginRegistry.hpp"
#include "platform/stage/Log.hpp"

namespace desktop {

using plugin_kit::MethodArgument;
using plugin_kit::PluginResult;

DesktopPlatformPlugin::DesktopPlatformPlugin(Hooks hooks)
    : PluginProtocol(plugin_kit::kPlatformPluginName), hooks_(std::move(hooks)) {
    defineMethod("getMainScreenScale", [this](const MethodArgument&) {
        // Without a screen source the scale is 1; otherwise the source is asked on each call, so a
        // changed scale shows up.
        return PluginResult(hooks_.screen ? hooks_.screen().scale : 1.0f);
    });
    defineMethod("getVersionCode",
                 [this](const MethodArgument&) { return PluginResult(hooks_.versionCode); });
    defineMethod("getVersionName",
                 [this](const MethodArgument&) { return PluginResult(hooks_.versionName); });
    defineMethod("isAppInstalled", [](const MethodArgument&) { return PluginResult(false); });
    defineMethod("openApplication", [](const MethodArgument&) {
        STAGE_LOG_INFO("platform: other apps cannot be started on the desktop");
        return PluginResult();
    });
    defineMethod("sendFeedback", [](const MethodArgument& text) {
        // The feedback itself may be personal: only its length is logged.
        const std::size_t length = text.is_string() ? text.get<std::string>().size() : 0;
        STAGE_LOG_INFO("platform: feedback of %zu bytes noted", length);
        return PluginResult();
    });
    defineMethod("finishActivity", [this](const MethodArgument&) {
        // An empty callback must not be called, so the request then does nothing.
        if (hooks_.finish) {
            hooks_.finish();
        }
        return PluginResult();
    });
}

void DesktopPlatformPlugin::registerWith(Hooks hooks) {
    plugin_kit::PluginRegistry::getInstance().registerFactory(
        plugin_kit::kPlatformPluginName,
        [hooks] { return std::make_unique<DesktopPlatformPlugin>(hooks); });
}

} // namespace desktop
