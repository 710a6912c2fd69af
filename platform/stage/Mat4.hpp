/*
 * Defines a four-component vector and a 4x4 matrix as plain values; a default matrix is the
 * identity, which identity() relies on.
 */
#pragma once

#include "platform/stage/AffineTransform.hpp"

#include <array>

namespace stage {

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

/// Column-major 4x4 matrix, as uniform values and projections are handed to the renderer.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    // The index is column * 4 + row, so at(1, 3) is m[13]; swapping the arguments addresses the
    // transposed element.
    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    Mat4 operator*(const Mat4& other) const;
    Vec4 operator*(const Vec4& v) const;
    bool operator==(const Mat4&) const = default;

    static Mat4 identity() { return {}; }
    static Mat4 orthographic(float left, float right, float bottom, float top);
    static Mat4 fromAffine(const AffineTransform& t);
};

} // namespace stage
