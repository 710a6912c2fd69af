/*
 * Multiplies 4x4 matrices and builds the projection and affine forms.
 */
#include "platform/stage/Mat4.hpp"

namespace stage {

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 result;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // Summed apart from the result, which starts as the identity and would add its own
            // ones.
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += at(row, k) * o.at(k, column);
            result.at(row, column) = sum;
        }
    return result;
}

Vec4 Mat4::operator*(const Vec4& v) const {
    const float in[4] = {v.x, v.y, v.z, v.w};
    float out[4] = {0, 0, 0, 0};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < 4; ++k)
            out[row] += at(row, k) * in[k];
    return {out[0], out[1], out[2], out[3]};
}

// Maps the given box to -1..1 in x and y: from 0 to 800, x = 800 gives 2 - 1 = 1 and x = 0 gives
// -1. Opposite edges must differ, as their distance is a divisor. The z axis is negated.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top) {
    Mat4 result;
    result.at(0, 0) = 2 / (right - left);
    result.at(1, 1) = 2 / (top - bottom);
    result.at(2, 2) = -1;
    result.at(0, 3) = -(right + left) / (right - left);
    result.at(1, 3) = -(top + bottom) / (top - bottom);
    return result;
}

Mat4 Mat4::fromAffine(const AffineTransform& t) {
    // Starting from the identity leaves z and w unchanged.
    Mat4 result;
    result.at(0, 0) = t.a;
    result.at(1, 0) = t.b;
    result.at(0, 1) = t.c;
    result.at(1, 1) = t.d;
    result.at(0, 3) = t.tx;
    result.at(1, 3) = t.ty;
    return result;
}

} // namespace stage
