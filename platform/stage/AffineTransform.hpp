#pragma once

#include "platform/stage/Rect.hpp"

namespace stage {

/// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for directions and sizes).
    constexpr Vec2 applyToVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// this after `first`: (this * first)(p) == this(first(p)).
    AffineTransform operator*(const AffineTransform& first) const;
    AffineTransform inverse() const;
    bool operator==(const AffineTransform&) const = default;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    /// Clockwise rotation by the given degrees (the engine's rotation sense).
    static AffineTransform rotationDegrees(float degrees);

    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

} // namespace stage
