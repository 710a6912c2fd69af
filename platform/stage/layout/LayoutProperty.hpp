#pragma once

#include "platform/stage/Color.hpp"
#include "platform/stage/Rect.hpp"
#include "platform/stage/Size.hpp"
#include "platform/stage/Value.hpp"
#include "platform/stage/Vec2.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace stage {

/// One property of a layout node as written in the file. The typed readers give nothing when the
/// value has another form and remember what was expected, so the reader can say so.
class LayoutProperty {
  public:
    LayoutProperty(std::string name, const nlohmann::ordered_json& value)
        : name_(std::move(name)), value_(value) {}

    const std::string& name() const { return name_; }
    const nlohmann::ordered_json& json() const { return value_; }
    /// The value as a loosely typed value (custom properties are handed on like this).
    Value toValue() const;

    std::optional<bool> asBool() const;
    std::optional<int> asInt() const;
    std::optional<float> asFloat() const;
    std::optional<std::string> asString() const;
    /// [x, y]
    std::optional<Vec2> asVec2() const;
    /// [w, h]
    std::optional<Size> asSize() const;
    /// [x, y, w, h]
    std::optional<Rect> asRect() const;
    /// [r, g, b], [r, g, b, a] or "#RRGGBB"; the alpha of a three-part colour is 255.
    std::optional<Color4B> asColor() const;
    std::optional<Color3B> asColor3B() const;
    /// A number s (both scales) or [sx, sy].
    std::optional<Vec2> asScale() const;

    /// What the last failed typed read expected, e.g. "[x, y]".
    const std::string& expected() const { return expected_; }

  private:
    template <class T> std::optional<T> fail(const char* expected) const {
        expected_ = expected;
        return std::nullopt;
    }
    std::optional<float> numberAt(std::size_t index) const;

    std::string name_;
    const nlohmann::ordered_json& value_;
    mutable std::string expected_;
};

Value jsonToValue(const nlohmann::ordered_json& json);

} // namespace stage
