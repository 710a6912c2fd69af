/*
 * Builds the colour matrices for hue, saturation, brightness and contrast, and the shader program
 * that applies one matrix to each texel. The builders rely on a new Mat4 being the identity and
 * set only the entries that differ. Colours are column vectors, so a later step is multiplied on
 * the left. The program is shared through the cache, while each program state carries its own
 * matrix.
 */
#include "libraries/zo-library/Classes/ui/ColorMatrix.hpp"

#include "platform/stage/GLProgram.hpp"
#include "platform/stage/GLProgramCache.hpp"
#include "platform/stage/GLProgramState.hpp"

#include <cmath>

namespace zo {
namespace {

constexpr float kQuarterTurn = 0.7853982f;  // rotation about x that starts the grey axis on z
// The two turns take grey (1, 1, 1) first to about (1, 0, 1.414) and then to (0, 0, 1.732), which
// lies on z.
constexpr float kGreyAxisTilt = 0.6154797f; // rotation about y that finishes it
constexpr float kRadiansPerDegree = 0.017453292f;

stage::Mat4 rotateX(float radians) {
    stage::Mat4 m;
    const float c = std::cos(radians), s = std::sin(radians);
    m.at(1, 1) = c;
    m.at(1, 2) = -s;
    m.at(2, 1) = s;
    m.at(2, 2) = c;
    return m;
}

stage::Mat4 rotateY(float radians) {
    stage::Mat4 m;
    const float c = std::cos(radians), s = std::sin(radians);
    m.at(0, 0) = c;
    m.at(0, 2) = s;
    m.at(2, 0) = -s;
    m.at(2, 2) = c;
    return m;
}

stage::Mat4 rotateZ(float radians) {
    stage::Mat4 m;
    const float c = std::cos(radians), s = std::sin(radians);
    m.at(0, 0) = c;
    m.at(0, 1) = -s;
    m.at(1, 0) = s;
    m.at(1, 1) = c;
    return m;
}

const char* kHsvVertex = R"(attribute vec2 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// The matrix adjusts the colour only: the alpha is set aside and put back afterwards.
const char* kHsvFragment = R"(precision highp float;
uniform sampler2D u_texture;
uniform mat4 u_hsv;
varying vec4 v_color;
varying vec2 v_texCoord;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float alpha = texel.a;
    texel.a = 1.0;
    texel = u_hsv * texel;
    texel.a = alpha;
    gl_FragColor = texel * v_color;
}
)";

} // namespace

stage::Mat4 createHueMatrix(float degrees) {
    stage::Mat4 m;
    m = rotateX(kQuarterTurn) * m;
    m = rotateY(-kGreyAxisTilt) * m;
    float lr = 0, lg = 0, lb = 0;
    // With these weights lb comes to about 0.577, their sum divided by the square root of 3, so
    // the divisions below never meet zero.
    transformRGB(m, kLuminanceRed, kLuminanceGreen, kLuminanceBlue, lr, lg, lb);
    // Sheared so that the luminance lies along the grey axis alone: turning about it keeps it.
    const float shearX = lr / lb, shearY = lg / lb;
    m = createShearZMatrix(shearX, shearY) * m;
    // With grey on z, a turn about z moves the hue and leaves greys alone. The steps after it undo
    // the shear and the two tilts in reverse order, so 0 degrees gives the identity apart from
    // rounding.
    m = rotateZ(degrees * kRadiansPerDegree) * m;
    m = createShearZMatrix(-shearX, -shearY) * m;
    m = rotateY(kGreyAxisTilt) * m;
    m = rotateX(-kQuarterTurn) * m;
    return m;
}

stage::Mat4 createSaturationMatrix(float saturation) {
    const float weights[3] = {kLuminanceRed, kLuminanceGreen, kLuminanceBlue};
    stage::Mat4 m;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Each row sums to 1, so greys stay as they are at any saturation. At 0.5 the red row
            // is 0.6543, 0.3047, 0.0410.
            m.at(row, column) =
                (1.0f - saturation) * weights[column] + (row == column ? saturation : 0.0f);
        }
    }
    return m;
}

stage::Mat4 createBrightnessMatrix(float brightness) {
    return createBrightnessMatrix(brightness, brightness, brightness);
}

stage::Mat4 createBrightnessMatrix(float red, float green, float blue) {
    stage::Mat4 m;
    // The offsets sit in the fourth column, which is multiplied by the colour's fourth component.
    // That is why the fragment shader sets alpha to 1 before it applies the matrix.
    m.at(0, 3) = red;
    m.at(1, 3) = green;
    m.at(2, 3) = blue;
    return m;
}

stage::Mat4 createContrastMatrix(float contrast) {
    return createContrastMatrix(contrast, contrast, contrast);
}

stage::Mat4 createContrastMatrix(float red, float green, float blue) {
    stage::Mat4 m;
    const float channels[3] = {red, green, blue};
    for (int i = 0; i < 3; ++i) {
        m.at(i, i) = channels[i];
        // The offset keeps 0.5 in place: a contrast of 2 gives an offset of -0.5, so 0.5 stays 0.5
        // while 0.75 becomes 1 and 0.25 becomes 0.
        m.at(i, 3) = (1.0f - channels[i]) / 2.0f;
    }
    return m;
}

stage::Mat4 createShearZMatrix(float x, float y) {
    stage::Mat4 m;
    m.at(2, 0) = x;
    m.at(2, 1) = y;
    return m;
}

void transformRGB(const stage::Mat4& matrix, float r, float g, float b, float& outR, float& outG,
                  float& outB) {
    const stage::Vec4 result = matrix * stage::Vec4{r, g, b, 1.0f};
    outR = result.x;
    outG = result.y;
    outB = result.z;
}

stage::GLProgram* getHsvProgram() {
    stage::GLProgramCache& cache = stage::GLProgramCache::getInstance();
    if (stage::GLProgram* existing = cache.getGLProgram(kHsvProgramName)) {
        return existing;
    }
    stage::GLProgram* program = stage::GLProgram::create(kHsvProgramName, kHsvVertex, kHsvFragment);
    cache.addGLProgram(program, kHsvProgramName);
    return program;
}

stage::GLProgramState* createHsvProgramState() {
    stage::GLProgramState* state = stage::GLProgramState::create(getHsvProgram());
    // The identity leaves the picture's colours unchanged until a caller sets another matrix.
    state->setUniformMat4(kHsvUniformName, stage::Mat4::identity());
    return state;
}

} // namespace zo
