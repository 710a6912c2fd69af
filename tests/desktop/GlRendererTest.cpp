/*
 * Draws small scenes with the real renderer in a hidden window and compares pixels read back from
 * it. The fixture creates the window, the context and the renderer in that order and removes them
 * in reverse. A test adds quads and stencil commands to the fixture's frame, submits it and then
 * looks at single pixels; the order of adding matters, since stencil commands affect the quads
 * after them. The test of picture halving is pure arithmetic and runs without a context.
 */
#include "platform/desktop/GlRenderer.hpp"
#include "platform/stage/GLProgram.hpp"
#include "platform/stage/GLProgramState.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace desktop {
namespace {

using stage::Color4B;
using stage::RenderCommandKind;
using stage::RenderFrame;
using stage::RenderVertex;

// The projection and the viewport both span this size, so one drawing unit is one pixel and quad()
// and pixel() share their coordinates.
constexpr int kSize = 64;

// A real OpenGL 3.3 context on Mesa without a display; skipped where none can be made.
class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment. It must be set
        // before SDL_Init, which picks the driver.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no video: " << SDL_GetError();
        }
        // SDL applies these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window =
            SDL_CreateWindow("test", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (context == nullptr) {
            // A skip in SetUp leaves out the test body but still runs TearDown, which is why the
            // pointers are checked there.
            GTEST_SKIP() << "no OpenGL 3.3 context: " << SDL_GetError();
        }
        // SDL_GL_CreateContext has made the new context current, so the renderer can be built now.
        renderer = std::make_unique<GlRenderer>();
        frame.projection = stage::Mat4::orthographic(0, kSize, 0, kSize);
        frame.viewportWidth = kSize;
        frame.viewportHeight = kSize;
        frame.clearColor = {0, 0, 0, 1};
    }
    void TearDown() override {
        // The renderer goes first, while the context is still alive for any OpenGL object it
        // frees.
        renderer.reset();
        if (context != nullptr) {
            SDL_GL_DeleteContext(context);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
    }

    // Adds one rectangle to the frame; nothing is drawn until submit. The corners go bottom left,
    // bottom right, top left, top right, with the texture's v running from 1 at the bottom to 0 at
    // the top. A state is passed as a plain pointer, so the caller keeps it alive until the frame
    // is submitted.
    void quad(float x0, float y0, float x1, float y1, Color4B color,
              stage::TextureHandle texture = 0, const stage::GLProgramState* state = nullptr) {
        const RenderVertex corners[4] = {{{x0, y0}, color, {0, 1}},
                                         {{x1, y0}, color, {1, 1}},
                                         {{x0, y1}, color, {0, 0}},
                                         {{x1, y1}, color, {1, 0}}};
        frame.addQuad(corners, texture, stage::BlendFunc::ALPHA_NON_PREMULTIPLIED, state);
    }
    Color4B pixel(int x, int yFromBottom) {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(renderer->readPixels(rgba, w, h));
        // The rows arrive top first, so a height counted from the bottom is turned over. In a
        // 64-pixel image y = 10 is row 53, and with x = 10 the pixel starts at byte (53 * 64 + 10)
        // * 4 = 13608.
        const std::size_t at = (static_cast<std::size_t>(h - 1 - yFromBottom) * w + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<GlRenderer> renderer;
    RenderFrame frame;
};

TEST(GlRendererDetailTest, PicturesAreHalvedWhileTheLargestWindowStillShowsThemSharp) {
    struct Case {
        float texelsPerUnit;
        float pixelsPerUnit;
        // A slight enlargement is accepted: 4 texels halved to 2 may be stretched 1.125 times for
        // 2.25 pixels, but not 1.2 times for 2.4. At 0.25 pixels a unit four halvings would fit,
        // yet the answer stays at two. A zero on either side gives no halving.
        int halvings;
    };
    // 4 texels a unit: a 720-pixel-high screen shows 2.25 pixels a unit (two texels enlarged
    // 1.125 times), a 1080-pixel one 3.375, a 640-pixel one exactly two.
    const Case cases[] = {
        {4, 2.25f, 1}, {4, 2.0f, 1}, {4, 2.4f, 0}, {4, 3.375f, 0}, {4, 1.0f, 2},
        {4, 0.25f, 2}, {1, 1.0f, 0}, {4, 0.0f, 0}, {0, 2.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GlRenderer::halvingsFor(c.texelsPerUnit, c.pixelsPerUnit), c.halvings)
            << c.texelsPerUnit << " texels, " << c.pixelsPerUnit << " pixels";
    }
}

TEST_F(GlRendererTest, RunsOfOneTextureAreOneDrawAndColoursLandWhereDrawn) {
    const std::uint8_t red[4] = {255, 0, 0, 255};
    const stage::TextureHandle texture = renderer->createTexture(1, 1, red);
    quad(0, 0, 32, 32, Color4B::WHITE, texture);
    quad(32, 0, 64, 32, {0, 255, 0, 255});
    quad(0, 32, 32, 64, {0, 0, 255, 255});
    renderer->submit(frame);
    // Three quads make two draws: the red one has its own texture, while the green and blue ones
    // follow each other without a texture and are joined.
    EXPECT_EQ(renderer->getLastDrawCalls(), 2u);
    EXPECT_EQ(pixel(10, 10), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(50, 10), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixel(10, 50), (Color4B{0, 0, 255, 255}));
    // No quad covers this corner, so the clear colour shows.
    EXPECT_EQ(pixel(50, 50), (Color4B{0, 0, 0, 255}));
    renderer->deleteTexture(texture);
}

TEST_F(GlRendererTest, StencilClipsContentToTheMaskAndInvertedToTheRest) {
    // Quads between StencilBegin and StencilEnd form the mask, those between StencilEnd and
    // StencilPop are clipped by it, and the pop removes the clip. The mask is white but must leave
    // no colour behind.
    frame.addStencil(RenderCommandKind::StencilBegin, 1, 1, false);
    quad(0, 0, 32, 64, Color4B::WHITE);
    frame.addStencil(RenderCommandKind::StencilEnd, 1, 1, false);
    quad(0, 0, 64, 64, {255, 255, 0, 255});
    frame.addStencil(RenderCommandKind::StencilPop, 1, 1, false);
    // The first clip has been popped, so the second starts afresh. Its mask covers the 16 lowest
    // rows and is inverted, so the blue strip from x = 48 shows only above them.
    frame.addStencil(RenderCommandKind::StencilBegin, 1, 1, true);
    quad(0, 0, 64, 16, Color4B::WHITE);
    frame.addStencil(RenderCommandKind::StencilEnd, 1, 1, true);
    quad(48, 0, 64, 64, {0, 0, 255, 255});
    frame.addStencil(RenderCommandKind::StencilPop, 1, 1, true);
    renderer->submit(frame);
    EXPECT_EQ(pixel(10, 40), (Color4B{255, 255, 0, 255})) << "inside the mask";
    EXPECT_EQ(pixel(40, 40), (Color4B{0, 0, 0, 255})) << "outside the mask";
    EXPECT_EQ(pixel(56, 40), (Color4B{0, 0, 255, 255})) << "outside the inverted mask";
    EXPECT_EQ(pixel(56, 8), (Color4B{0, 0, 0, 255})) << "inside the inverted mask";
}

TEST_F(GlRendererTest, NestedClipsIntersect) {
    frame.addStencil(RenderCommandKind::StencilBegin, 1, 1, false);
    quad(0, 0, 40, 64, Color4B::WHITE);
    frame.addStencil(RenderCommandKind::StencilEnd, 1, 1, false);
    frame.addStencil(RenderCommandKind::StencilBegin, 2, 1, false);
    // The outer mask covers x from 0 to 40 and the inner one from 24 to 64, so the content shows
    // only from 24 to 40: at 30, but not at 10 or 50.
    quad(24, 0, 64, 64, Color4B::WHITE);
    frame.addStencil(RenderCommandKind::StencilEnd, 2, 1, false);
    quad(0, 0, 64, 64, {255, 0, 255, 255});
    frame.addStencil(RenderCommandKind::StencilPop, 2, 1, false);
    // Only the inner clip is gone by now. This bar is still cut at x = 40, so it shows at 10 but
    // not at 50.
    quad(0, 0, 64, 8, {0, 255, 255, 255});
    frame.addStencil(RenderCommandKind::StencilPop, 1, 1, false);
    renderer->submit(frame);
    EXPECT_EQ(pixel(30, 40), (Color4B{255, 0, 255, 255}));
    EXPECT_EQ(pixel(10, 40), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(50, 40), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixel(10, 4), (Color4B{0, 255, 255, 255})) << "back to the outer clip";
    EXPECT_EQ(pixel(50, 4), (Color4B{0, 0, 0, 255}));
}

TEST_F(GlRendererTest, CustomProgramAppliesItsColourMatrixUniform) {
    // The older dialect, as the toolkit writes its programs.
    const char* vertex =
        "attribute vec2 a_position; attribute vec4 a_color; attribute vec2 "
        "a_texCoord; uniform mat4 u_projection; varying vec4 v_color; varying vec2 "
        "v_texCoord; void main() { gl_Position = u_projection * vec4(a_position, "
        "0.0, 1.0); v_color = a_color; v_texCoord = a_texCoord; }";
    const char* fragment =
        "precision highp float; uniform sampler2D u_texture; uniform mat4 u_hsv; "
        "varying vec4 v_color; varying vec2 v_texCoord; void main() { vec4 t = "
        "texture2D(u_texture, v_texCoord); float a = t.a; t.a = 1.0; t = u_hsv * "
        "t; t.a = a; gl_FragColor = t * v_color; }";
    // The frame is given only a plain pointer to the state, so these references must last until
    // submit.
    stage::RefPtr<stage::GLProgram> program(stage::GLProgram::create("hsv", vertex, fragment));
    stage::RefPtr<stage::GLProgramState> state(stage::GLProgramState::create(program.get()));
    stage::Mat4 swap; // red and blue exchanged
    swap.at(0, 0) = 0;
    swap.at(2, 2) = 0;
    swap.at(0, 2) = 1;
    swap.at(2, 0) = 1;
    state->setUniformMat4("u_hsv", swap);
    const std::uint8_t red[4] = {255, 0, 0, 255};
    const stage::TextureHandle texture = renderer->createTexture(1, 1, red);
    quad(0, 0, 64, 64, Color4B::WHITE, texture, state.get());
    renderer->submit(frame);
    // The matrix turns red (1, 0, 0) into blue (0, 0, 1), and the white vertex colour leaves that
    // as it is. The matrix is symmetric, so the result does not depend on row or column order.
    EXPECT_EQ(pixel(32, 32), (Color4B{0, 0, 255, 255}));
    renderer->deleteTexture(texture);
}

TEST_F(GlRendererTest, AProgramThatDoesNotCompileDrawsWithTheBuiltInOne) {
    stage::RefPtr<stage::GLProgram> broken(stage::GLProgram::create("broken", "nonsense", "("));
    stage::RefPtr<stage::GLProgramState> state(stage::GLProgramState::create(broken.get()));
    // The quad has no texture, so green here shows that the vertex colour still arrives when the
    // quad's own program is unusable.
    quad(0, 0, 64, 64, {0, 255, 0, 255}, 0, state.get());
    renderer->submit(frame);
    EXPECT_EQ(pixel(32, 32), (Color4B{0, 255, 0, 255}));
}

TEST_F(GlRendererTest, AfterTheContextIsReleasedEverythingIsANoOp) {
    renderer->releaseContext();
    // 0 is also the handle that quad() uses for no texture, so a caller can go on drawing with it.
    EXPECT_EQ(renderer->createTexture(4, 4, nullptr), 0u);
    quad(0, 0, 64, 64, Color4B::WHITE);
    renderer->submit(frame);
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    // The return value is what tells a caller that there are no pixels to use.
    EXPECT_FALSE(renderer->readPixels(rgba, w, h));
}

} // namespace
} // namespace desktop
