/*
 * Computes boxes, products, inverses and rotations for 2D transforms.
 */
#include "platform/stage/AffineTransform.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stage {

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed because rotation can make any of them the extreme: a 2 by 1 box
    // at the origin turned by 90 degrees becomes x 0 to 1, y -2 to 0.
    const Vec2 corners[4] = {
        apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
        apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::operator*(const AffineTransform& f) const {
    // The order matters: translation(10, 0) * scale(2, 2) takes (1, 0) to (12, 0), the reverse
    // order to (22, 0).
    return {a * f.a + c * f.b, b * f.a + d * f.b,        a * f.c + c * f.d,
            b * f.c + d * f.d, a * f.tx + c * f.ty + tx, b * f.tx + d * f.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // A flattening transform such as scale(0, 1) cannot be undone and yields IDENTITY instead of a
    // division by zero.
    if (det == 0)
        return IDENTITY;
    const float inv = 1.f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotationDegrees(float degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // The minus sits on b, so 90 degrees takes (1, 0) to (0, -1).
    return {cosine, -sine, sine, cosine, 0, 0};
}

} // namespace stage
