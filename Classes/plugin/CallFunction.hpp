#pragma once

#include "platform/plugin-kit/PluginProtocol.hpp"
#include "platform/stage/Log.hpp"

#include <map>
#include <string>
#include <type_traits>

namespace vantorix::detail {

using StringMap = std::map<std::string, std::string>;

inline plugin_kit::PluginParam toPluginParam(const std::string& value) {
    return {value};
}
inline plugin_kit::PluginParam toPluginParam(const char* value) {
    return {value};
}
inline plugin_kit::PluginParam toPluginParam(int value) {
    return {value};
}
inline plugin_kit::PluginParam toPluginParam(const StringMap& value) {
    return {value};
}

/// Calls a plugin method by name with one kit parameter per argument, in order (text, int or
/// text-to-text map), and answers its result. A missing plugin is a programming error: it is
/// reported and answers the result type's default.
template <typename Result, typename... Args>
Result callFunction(plugin_kit::PluginProtocol* plugin, const std::string& method,
                    const Args&... args) {
    if (plugin == nullptr) {
        STAGE_LOG_ERROR();
        return Result();
    }
    const plugin_kit::PluginParams params{toPluginParam(args)...};
    if constexpr (std::is_void_v<Result>) {
        plugin->callFuncWithParam(method, params);
    } else if constexpr (std::is_same_v<Result, bool>) {
        return plugin->callBoolFuncWithParam(method, params);
    } else if constexpr (std::is_same_v<Result, int>) {
        return plugin->callIntFuncWithParam(method, params);
    } else if constexpr (std::is_same_v<Result, float>) {
        return plugin->callFloatFuncWithParam(method, params);
    } else {
        static_assert(std::is_same_v<Result, std::string>, "unsupported plugin result type");
        return plugin->callStringFuncWithParam(method, params);
    }
}

} // namespace vantorix::detail
