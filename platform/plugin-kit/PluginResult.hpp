/*
 * Carries one plugin answer together with its type, so callers check getKind() first: a getter of
 * another type throws std::bad_variant_access.
 */
#pragma once

#include <string>
#include <variant>

namespace plugin_kit {

/// The kinds of result a plugin method can answer.
enum class ResultKind { Void, Bool, Int, Float, String };

const char* resultKindName(ResultKind kind);

/// What a plugin method answered.
class PluginResult {
  public:
    PluginResult() = default;
    PluginResult(bool value) : value_(value) {}
    PluginResult(int value) : value_(value) {}
    PluginResult(float value) : value_(value) {}
    // Without this overload a string literal would convert to bool.
    PluginResult(const char* value) : value_(std::string(value)) {}
    PluginResult(std::string value) : value_(std::move(value)) {}

    // Relies on the variant listing its types in the order of ResultKind: a float has index 3,
    // which is ResultKind::Float.
    ResultKind getKind() const { return static_cast<ResultKind>(value_.index()); }
    bool getBool() const { return std::get<bool>(value_); }
    int getInt() const { return std::get<int>(value_); }
    float getFloat() const { return std::get<float>(value_); }
    const std::string& getString() const { return std::get<std::string>(value_); }

  private:
    std::variant<std::monostate, bool, int, float, std::string> value_;
};

} // namespace plugin_kit
