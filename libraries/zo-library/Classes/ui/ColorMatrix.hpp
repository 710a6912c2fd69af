#pragma once

#include "platform/stage/Mat4.hpp"

namespace stage {
class GLProgram;
class GLProgramState;
} // namespace stage

namespace zo {

/// 4 x 4 colour matrices acting on the colour as a column vector (r, g, b, 1). Grey is measured
/// with the luminance weights 0.3086, 0.6094, 0.0820.
inline constexpr float kLuminanceRed = 0.3086f;
inline constexpr float kLuminanceGreen = 0.6094f;
inline constexpr float kLuminanceBlue = 0.0820f;

/// Turns the hue by `degrees` while keeping every colour's luminance.
stage::Mat4 createHueMatrix(float degrees);
/// 0 gives grey, 1 leaves the colour, above 1 strengthens it.
stage::Mat4 createSaturationMatrix(float saturation);
/// Adds the value to each channel.
stage::Mat4 createBrightnessMatrix(float brightness);
stage::Mat4 createBrightnessMatrix(float red, float green, float blue);
/// Scales each channel about the middle grey 0.5.
stage::Mat4 createContrastMatrix(float contrast);
stage::Mat4 createContrastMatrix(float red, float green, float blue);
/// Adds x times red and y times green to blue (the z axis of the colour cube).
stage::Mat4 createShearZMatrix(float x, float y);
void transformRGB(const stage::Mat4& matrix, float r, float g, float b, float& outR, float& outG,
                  float& outB);

/// The program "zo_hsv_program", registered in the engine's program cache on first use.
stage::GLProgram* getHsvProgram();
/// A fresh program state of that program with the identity as "u_hsv".
stage::GLProgramState* createHsvProgramState();

inline constexpr const char* kHsvProgramName = "zo_hsv_program";
inline constexpr const char* kHsvUniformName = "u_hsv";

} // namespace zo
