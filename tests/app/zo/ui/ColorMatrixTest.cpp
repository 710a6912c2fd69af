/*
 * Checks the colour maths twice over: first on bare matrices and on an HsvProtocol without a
 * sprite, then on a sprite drawn through the renderer. The matrix tests push sample colours
 * through transformRGB and compare the results with values worked out by hand or with the
 * luminance weights. The sprite tests add a frame image, put the sprite in the scene and run
 * frames, because the program state they inspect is read after drawing. A rebuild counter and a
 * uniform version show that work is done only when a value really changes.
 */
#include "libraries/zo-library/Classes/ui/ColorMatrix.hpp"
#include "libraries/zo-library/Classes/ui/HsvProtocol.hpp"
#include "libraries/zo-library/Classes/ui/Scale9SpriteWithHsv.hpp"
#include "platform/stage/GLProgramState.hpp"
#include "tests/app/zo/ZoFixture.hpp"

#include <gtest/gtest.h>

#include <array>

namespace zo {
namespace {

using Rgb = std::array<float, 3>;

// Collects the three output references of transformRGB in one array, so that a whole colour can be
// compared or passed on to luminance().
Rgb transformed(const stage::Mat4& m, const Rgb& c) {
    Rgb out{};
    transformRGB(m, c[0], c[1], c[2], out[0], out[1], out[2]);
    return out;
}

// Weighs the channels with the library's own constants, so the expected greys follow those
// constants if they change.
float luminance(const Rgb& c) {
    return kLuminanceRed * c[0] + kLuminanceGreen * c[1] + kLuminanceBlue * c[2];
}

// Compares the flat storage element by element, which needs no knowledge of whether it holds rows
// or columns; the index is printed on a mismatch.
void expectNear(const stage::Mat4& actual, const stage::Mat4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// Nothing to override: the protocol can be used without a sprite, which keeps these tests free of
// the renderer.
class TestHsv : public HsvProtocol {};

TEST(ColorMatrixTest, NeutralValuesGiveTheIdentity) {
    // The hue matrix is allowed rounding, while the next three must hit the identity exactly,
    // hence their tolerance of 0.
    expectNear(createHueMatrix(0), stage::Mat4::identity(), 1e-5f);
    expectNear(createSaturationMatrix(1), stage::Mat4::identity(), 0);
    expectNear(createBrightnessMatrix(0), stage::Mat4::identity(), 0);
    expectNear(createContrastMatrix(1), stage::Mat4::identity(), 0);
    TestHsv hsv;
    expectNear(hsv.getHsvMatrix(), stage::Mat4::identity(), 1e-5f);
    EXPECT_TRUE(hsv.isHsvIdentity());
}

TEST(ColorMatrixTest, SaturationZeroTurnsEveryColourToItsLuminanceGrey) {
    const stage::Mat4 grey = createSaturationMatrix(0);
    for (const Rgb& colour : {Rgb{1, 0, 0}, Rgb{0, 1, 0}, Rgb{0.2f, 0.4f, 0.9f}}) {
        const Rgb out = transformed(grey, colour);
        for (float channel : out) {
            EXPECT_NEAR(channel, luminance(colour), 1e-6f);
        }
    }
    // Half saturation lies half way between the colour and its grey.
    const Rgb half = transformed(createSaturationMatrix(0.5f), Rgb{1, 0, 0});
    // Pure red keeps half of its 1 and gains half of its grey, kLuminanceRed; green starts at 0
    // and gets the grey half alone.
    EXPECT_NEAR(half[0], 0.5f + 0.5f * kLuminanceRed, 1e-6f);
    EXPECT_NEAR(half[1], 0.5f * kLuminanceRed, 1e-6f);
}

TEST(ColorMatrixTest, HueTurnKeepsLuminanceAndGreys) {
    // Covers angles past a half turn and a negative one.
    for (float degrees : {30.0f, 90.0f, 120.0f, 180.0f, 275.0f, -60.0f}) {
        SCOPED_TRACE(degrees);
        const stage::Mat4 hue = createHueMatrix(degrees);
        for (const Rgb& colour : {Rgb{1, 0, 0}, Rgb{0.1f, 0.7f, 0.3f}, Rgb{0.9f, 0.8f, 0.05f}}) {
            EXPECT_NEAR(luminance(transformed(hue, colour)), luminance(colour), 1e-5f);
        }
        // A colour with equal channels must come back unchanged, whatever the angle.
        const Rgb grey = transformed(hue, Rgb{0.4f, 0.4f, 0.4f});
        for (float channel : grey) {
            EXPECT_NEAR(channel, 0.4f, 1e-5f);
        }
    }
    expectNear(createHueMatrix(360), stage::Mat4::identity(), 1e-5f);
    // A real turn: pure red no longer stays pure red.
    const Rgb turned = transformed(createHueMatrix(120), Rgb{1, 0, 0});
    EXPECT_LT(turned[0], 0.5f);
}

TEST(ColorMatrixTest, BrightnessAddsAndContrastScalesAboutMiddleGrey) {
    const Rgb brighter =
        transformed(createBrightnessMatrix(0.1f, 0.2f, -0.3f), Rgb{0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(brighter[0], 0.6f, 1e-6f);
    EXPECT_NEAR(brighter[1], 0.7f, 1e-6f);
    EXPECT_NEAR(brighter[2], 0.2f, 1e-6f);
    // Contrast 2 doubles the distance from 0.5: 0.75 becomes 0.5 + 2 * 0.25 = 1, 0.5 stays, and
    // 0.25 becomes 0.
    const Rgb stronger = transformed(createContrastMatrix(2), Rgb{0.75f, 0.5f, 0.25f});
    EXPECT_NEAR(stronger[0], 1.0f, 1e-6f);
    EXPECT_NEAR(stronger[1], 0.5f, 1e-6f);
    EXPECT_NEAR(stronger[2], 0.0f, 1e-6f);
    // The shear adds shares of red and green to blue: 0.1 + 0.5 * 0.2 + 0.25 * 0.4 = 0.3.
    const Rgb sheared = transformed(createShearZMatrix(0.5f, 0.25f), Rgb{0.2f, 0.4f, 0.1f});
    EXPECT_NEAR(sheared[2], 0.1f + 0.1f + 0.1f, 1e-6f);
}

TEST(ColorMatrixTest, CombinedMatrixAppliesBrightnessBeforeContrast) {
    TestHsv hsv;
    hsv.setBrightness(0.1f);
    hsv.setContrast(2);
    // contrast(brightness(x)) = 2 (x + 0.1) - 0.5; the other order would give 0.6.
    EXPECT_NEAR(transformed(hsv.getHsvMatrix(), Rgb{0.5f, 0.5f, 0.5f})[0], 0.7f, 1e-6f);
    EXPECT_FALSE(hsv.isHsvIdentity());
}

TEST(ColorMatrixTest, RepeatedValueRebuildsTheMatrixOnce) {
    TestHsv hsv;
    // Builds the matrix once before the count is read, so that the first build is not mistaken for
    // one caused by the setter.
    hsv.getHsvMatrix();
    const unsigned initial = hsv.getMatrixRebuildCount();
    hsv.setSaturation(0.5f);
    hsv.getHsvMatrix();
    // The second call sets the value already held, so the two rounds together may add only one
    // rebuild.
    hsv.setSaturation(0.5f);
    hsv.getHsvMatrix();
    EXPECT_EQ(hsv.getMatrixRebuildCount(), initial + 1);
    // Asking again without a change rebuilds nothing either.
    hsv.updateMatrix();
    EXPECT_EQ(hsv.getMatrixRebuildCount(), initial + 1);
    expectNear(hsv.getHsvMatrix(), createSaturationMatrix(0.5f), 1e-6f);
}

class HsvSpriteTest : public testing::ZoFixture {};

TEST_F(HsvSpriteTest, DrawsThroughTheHsvProgramWithItsMatrix) {
    addFrame("panel.png", 40, 20);
    Scale9SpriteWithHsv* sprite = Scale9SpriteWithHsv::createWithSpriteFrameName("panel.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    sprite->setSaturation(0);
    scene->addChild(sprite);
    // The commands examined below come from a drawn frame, so the sprite must be in the scene
    // before this runs.
    frames(1);
    const stage::RenderFrame& frame = nullRenderer->getLastFrame();
    ASSERT_FALSE(frame.commands.empty());
    const stage::GLProgramState* state = frame.commands.back().programState;
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getGLProgram()->getName(), kHsvProgramName);
    const stage::UniformValue* matrix = state->findUniform(kHsvUniformName);
    ASSERT_NE(matrix, nullptr);
    // std::get throws if the uniform holds another type, so this line also checks that a Mat4 was
    // stored.
    expectNear(std::get<stage::Mat4>(*matrix), createSaturationMatrix(0), 1e-6f);
    // One program for every such sprite, registered by name.
    EXPECT_EQ(getHsvProgram(), state->getGLProgram());
}

TEST_F(HsvSpriteTest, UniformChangesOnlyWithTheMatrix) {
    addFrame("panel.png", 40, 20);
    Scale9SpriteWithHsv* sprite = Scale9SpriteWithHsv::createWithSpriteFrameName("panel.png");
    scene->addChild(sprite);
    frames(1);
    // The same state object is read again after setHue(), so the sprite must keep it and update it
    // in place.
    const stage::GLProgramState* state = sprite->getGLProgramState();
    const unsigned version = state->getVersion();
    // Two more frames with nothing changed must leave the version alone; setting the uniform on
    // each draw would raise it.
    frames(2);
    EXPECT_EQ(state->getVersion(), version);
    sprite->setHue(90);
    frames(1);
    EXPECT_NE(state->getVersion(), version);
    expectNear(std::get<stage::Mat4>(*state->findUniform(kHsvUniformName)), createHueMatrix(90),
               1e-6f);
}

TEST_F(HsvSpriteTest, MissingFrameGivesNull) {
    EXPECT_EQ(Scale9SpriteWithHsv::createWithSpriteFrameName("nowhere.png"), nullptr);
}

} // namespace
} // namespace zo
