/*
 * A pair of floats with component-wise arithmetic and exact comparison; negative results and
 * division by zero are passed through as the float operations give them.
 */
#pragma once

#include "platform/stage/Vec2.hpp"

namespace stage {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr explicit Size(Vec2 v) : width(v.x), height(v.y) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(Size o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(Size o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr explicit operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

// Defined after the class because a constexpr object of type Size needs the complete type.
inline constexpr Size Size::ZERO{0, 0};

} // namespace stage
