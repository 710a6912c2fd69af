/*
 * Converts typed parameters into the one JSON argument that a plugin method receives.
 */
#include "platform/plugin-kit/PluginParam.hpp"

namespace plugin_kit {

nlohmann::json PluginParam::toJson() const {
    // getKind() is the variant's index, so Kind must list its values in the order of the variant's
    // types.
    switch (getKind()) {
    case Kind::Bool:
        return getBool();
    case Kind::Int:
        return getInt();
    case Kind::Float:
        return getFloat();
    case Kind::String:
        return getString();
    case Kind::Map:
        break;
    }
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : getMap()) {
        object[key] = value;
    }
    return object;
}

std::string paramName(std::size_t oneBasedIndex) {
    return "Param" + std::to_string(oneBasedIndex);
}

MethodArgument makeMethodArgument(const PluginParams& params) {
    if (params.empty()) {
        return nullptr;
    }
    // One parameter goes bare, so a lone map keeps its own keys at the top level, while 5 and true
    // become Param1: 5 and Param2: true.
    if (params.size() == 1) {
        return params.front().toJson();
    }
    MethodArgument object = MethodArgument::object();
    for (std::size_t i = 0; i < params.size(); ++i) {
        object[paramName(i + 1)] = params[i].toJson();
    }
    return object;
}

} // namespace plugin_kit
