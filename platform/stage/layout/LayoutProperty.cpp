/*
 * Converts the JSON value of one layout property into the type a loader asks for. Each typed
 * reader checks the form first and either returns the value or records the expected form through
 * fail, which LayoutReader puts in its error message. jsonToValue is the untyped way out, copying
 * a whole JSON tree into Values.
 */
#include "platform/stage/layout/LayoutProperty.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace stage {

namespace {

// A number that a float holds; nothing for other values and for numbers beyond a float's range,
// which no layout means and which would overflow wherever they are converted further.
std::optional<float> floatOf(const nlohmann::ordered_json& json) {
    if (!json.is_number()) {
        return std::nullopt;
    }
    const auto value = json.get<double>();
    // Checked before the cast, because converting a double outside float's range is undefined:
    // 1e39 is refused, while 0.1 merely loses precision.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

} // namespace

// Recurses once per level of nesting, so the depth of the document sets the stack use. Null ends
// in the default case as an empty Value.
Value jsonToValue(const nlohmann::ordered_json& json) {
    switch (json.type()) {
    case nlohmann::ordered_json::value_t::boolean:
        return Value(json.get<bool>());
    case nlohmann::ordered_json::value_t::number_integer:
        return Value(json.get<long long>());
    // The parser stores non-negative integers as unsigned, so 5 arrives here and -5 in the case
    // above.
    case nlohmann::ordered_json::value_t::number_unsigned:
        return Value(static_cast<long long>(json.get<unsigned long long>()));
    case nlohmann::ordered_json::value_t::number_float:
        return Value(json.get<double>());
    case nlohmann::ordered_json::value_t::string:
        return Value(json.get<std::string>());
    case nlohmann::ordered_json::value_t::array: {
        ValueVector vector;
        for (const auto& item : json) {
            vector.push_back(jsonToValue(item));
        }
        return Value(std::move(vector));
    }
    case nlohmann::ordered_json::value_t::object: {
        ValueMap map;
        // The order of the keys in the file is lost here, as ValueMap is unordered.
        for (const auto& [key, item] : json.items()) {
            map.emplace(key, jsonToValue(item));
        }
        return Value(std::move(map));
    }
    default:
        return Value();
    }
}

Value LayoutProperty::toValue() const {
    return jsonToValue(value_);
}

std::optional<bool> LayoutProperty::asBool() const {
    if (!value_.is_boolean()) {
        return fail<bool>("true or false");
    }
    return value_.get<bool>();
}

std::optional<int> LayoutProperty::asInt() const {
    // A number outside int's range is not the whole number the layout meant.
    constexpr auto lowest = static_cast<double>(std::numeric_limits<int>::min());
    // Both bounds are exact as doubles, so the comparison with a floating-point value below has no
    // rounding at the edges.
    constexpr auto highest = static_cast<double>(std::numeric_limits<int>::max());
    // Unsigned comes first because is_number_integer is also true for unsigned numbers. 3000000000
    // fails the range test and falls through to the error at the end.
    if (value_.is_number_unsigned()) {
        const auto v = value_.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return static_cast<int>(v);
        }
    } else if (value_.is_number_integer()) {
        const auto v = value_.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            return static_cast<int>(v);
        }
    } else if (value_.is_number_float()) {
        const double v = value_.get<double>();
        // 3.0 is accepted as 3 and 3.5 is refused. Infinity equals its own floor, so the range
        // test is what keeps it from the cast.
        if (std::floor(v) == v && v >= lowest && v <= highest) {
            return static_cast<int>(v);
        }
    }
    return fail<int>("a whole number");
}

std::optional<float> LayoutProperty::asFloat() const {
    auto number = floatOf(value_);
    if (!number) {
        return fail<float>("a number");
    }
    return number;
}

std::optional<std::string> LayoutProperty::asString() const {
    if (!value_.is_string()) {
        return fail<std::string>("a string");
    }
    return value_.get<std::string>();
}

std::optional<float> LayoutProperty::numberAt(std::size_t index) const {
    // Indexing a const array past its end is undefined, so the bounds are tested first. Nothing is
    // recorded as expected here; the caller knows the full form.
    if (!value_.is_array() || index >= value_.size()) {
        return std::nullopt;
    }
    return floatOf(value_[index]);
}

std::optional<Vec2> LayoutProperty::asVec2() const {
    auto x = numberAt(0);
    auto y = numberAt(1);
    // The size must match exactly, so [1, 2, 3] is refused instead of losing its last number.
    if (value_.size() != 2 || !x || !y) {
        return fail<Vec2>("[x, y]");
    }
    return Vec2{*x, *y};
}

std::optional<Size> LayoutProperty::asSize() const {
    auto w = numberAt(0);
    auto h = numberAt(1);
    if (value_.size() != 2 || !w || !h) {
        return fail<Size>("[width, height]");
    }
    return Size{*w, *h};
}

std::optional<Rect> LayoutProperty::asRect() const {
    auto x = numberAt(0);
    auto y = numberAt(1);
    auto w = numberAt(2);
    auto h = numberAt(3);
    if (value_.size() != 4 || !x || !y || !w || !h) {
        return fail<Rect>("[x, y, width, height]");
    }
    return Rect{*x, *y, *w, *h};
}

std::optional<Color4B> LayoutProperty::asColor() const {
    constexpr const char* expected = "[r, g, b], [r, g, b, a] or \"#RRGGBB\"";
    if (value_.is_string()) {
        const std::string text = value_.get<std::string>();
        // The lengths include the '#': 7 is six digits, 9 is eight digits with the alpha last.
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
            return fail<Color4B>(expected);
        }
        char* end = nullptr;
        const unsigned long bits = std::strtoul(text.c_str() + 1, &end, 16);
        // strtoul stops at the first character that is not a hex digit, so anything before the
        // terminator means a malformed colour such as "#12345G".
        if (*end != '\0') {
            return fail<Color4B>(expected);
        }
        const bool withAlpha = text.size() == 9;
        // With "#11223380" the bits are 0x11223380; shifting off the alpha leaves 0x112233, and
        // the casts below keep the low byte of each shift: 0x11, 0x22, 0x33, and 0x80 for the
        // alpha.
        const unsigned long rgb = withAlpha ? bits >> 8 : bits;
        return Color4B(static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                       static_cast<std::uint8_t>(rgb),
                       withAlpha ? static_cast<std::uint8_t>(bits) : 255);
    }
    if (!value_.is_array() || (value_.size() != 3 && value_.size() != 4)) {
        return fail<Color4B>(expected);
    }
    // The preset fourth part is the alpha of a three-part colour.
    std::uint8_t parts[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < value_.size(); ++i) {
        // Only integers count, so 1.0 is refused, and the range is checked before the cast to
        // eight bits.
        if (!value_[i].is_number_integer() || value_[i].get<std::int64_t>() < 0 ||
            value_[i].get<std::int64_t>() > 255) {
            return fail<Color4B>(expected);
        }
        parts[i] = static_cast<std::uint8_t>(value_[i].get<std::int64_t>());
    }
    return Color4B(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<Color3B> LayoutProperty::asColor3B() const {
    auto color = asColor();
    // asColor has already recorded the expected form.
    if (!color) {
        return std::nullopt;
    }
    return Color3B(color->r, color->g, color->b);
}

std::optional<Vec2> LayoutProperty::asScale() const {
    if (value_.is_number()) {
        const auto s = floatOf(value_);
        if (!s) {
            return fail<Vec2>("a number or [sx, sy]");
        }
        return Vec2{*s, *s};
    }
    // A failed asVec2 records "[x, y]"; the fail below replaces it with the wider form this reader
    // accepts.
    auto pair = asVec2();
    if (!pair) {
        return fail<Vec2>("a number or [sx, sy]");
    }
    return pair;
}

} // namespace stage
