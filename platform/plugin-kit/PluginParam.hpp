#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace plugin_kit {

/// The argument a plugin method receives: null (no argument), one direct value, or one object
/// whose members "Param1", "Param2", ... hold two or more arguments in order.
using MethodArgument = nlohmann::json;

using StringMap = std::map<std::string, std::string>;

/// One typed parameter of a call by method name.
class PluginParam {
  public:
    enum class Kind { Bool, Int, Float, String, Map };

    PluginParam(bool value) : value_(value) {}
    PluginParam(int value) : value_(value) {}
    PluginParam(float value) : value_(value) {}
    PluginParam(const char* value) : value_(std::string(value)) {}
    PluginParam(std::string value) : value_(std::move(value)) {}
    PluginParam(StringMap value) : value_(std::move(value)) {}

    Kind getKind() const { return static_cast<Kind>(value_.index()); }
    bool getBool() const { return std::get<bool>(value_); }
    int getInt() const { return std::get<int>(value_); }
    float getFloat() const { return std::get<float>(value_); }
    const std::string& getString() const { return std::get<std::string>(value_); }
    const StringMap& getMap() const { return std::get<StringMap>(value_); }

    /// The value as the plugin side sees it (a map becomes an object of strings).
    nlohmann::json toJson() const;

  private:
    std::variant<bool, int, float, std::string, StringMap> value_;
};

using PluginParams = std::vector<PluginParam>;

/// Builds the single argument of the calling convention from a parameter list.
MethodArgument makeMethodArgument(const PluginParams& params);

/// The name of the n-th member (1-based) of a multi-argument object: "Param1", "Param2", ...
std::string paramName(std::size_t oneBasedIndex);

} // namespace plugin_kit
