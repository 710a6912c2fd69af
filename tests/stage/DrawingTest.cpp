/*
 * Builds small scenes, draws them through a renderer that records instead of showing, and compares
 * the recorded commands and vertices with values worked out by hand. A test adds nodes to the
 * fixture's scene, calls drawFrame(), and reads the frame it gets back. Between them the tests
 * cover where quads land, how texture coordinates follow trimming, turning and flipping, when
 * neighbouring draws merge into one command, how clipping brackets its content in stencil
 * commands, and when textures leave the renderer.
 */
#include "platform/stage/ClippingNode.hpp"
#include "platform/stage/DrawNode.hpp"
#include "platform/stage/GLProgramCache.hpp"
#include "platform/stage/GLProgramState.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Scale9Sprite.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/ui/Layout.hpp"
#include "tests/stage/StageFixture.hpp"

#include <algorithm>

namespace stage::testing {
namespace {

// Adds drawing helpers to the stage fixture, which supplies the director, the scene and the
// recording renderer used here.
class DrawingTest : public StageFixture {
  protected:
    // Runs one whole scene pass and hands back the renderer's own record by reference, not a copy.
    // Read what a test needs from one frame before drawing the next, because a later pass may
    // replace the contents.
    const RenderFrame& drawFrame() {
        director->drawScene();
        return nullRenderer->getLastFrame();
    }
    // The corners of the idx-th quad (vertices are appended four per quad).
    const RenderVertex* quad(const RenderFrame& frame, std::size_t idx) {
        // The corners run bottom left, bottom right, top left, top right, so 0 and 3 span the
        // rectangle. The bounds check of at() covers the first corner alone: idx 1 asks for vertex
        // 4, and the caller then reads up to vertex 7. This arithmetic holds for sprites and
        // panels but not for DrawNode shapes, which use six vertices for a rectangle.
        return &frame.vertices.at(idx * 4);
    }
};

TEST_F(DrawingTest, SpriteQuadIsPlacedInWorldSpaceWithItsDisplayedColour) {
    Texture2D* texture = Texture2D::createWithSize(64, 32);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(40);
    scene->addChild(sprite);
    const RenderFrame& frame = drawFrame();
    ASSERT_EQ(frame.commands.size(), 1u);
    EXPECT_EQ(frame.commands[0].texture, texture->getHandle());
    EXPECT_EQ(frame.commands[0].indexCount, 6u);
    const RenderVertex* v = quad(frame, 0);
    // The position names the sprite's centre: 100 - 64/2 = 68 and 100 - 32/2 = 84, and the
    // opposite corner is 100 + 32 = 132 and 100 + 16 = 116.
    EXPECT_TRUE(v[0].position.equals({68, 84}));
    EXPECT_TRUE(v[3].position.equals({132, 116}));
    EXPECT_EQ(v[0].color, (Color4B{10, 20, 30, 40}));
    EXPECT_TRUE(v[0].texCoord.equals({0, 1})); // bottom left shows the last pixel row
    EXPECT_TRUE(v[3].texCoord.equals({1, 0}));
}

TEST_F(DrawingTest, FramesHonourRotationTrimOffsetAndFlips) {
    Texture2D* sheet = Texture2D::createWithSize(100, 100);
    // A 20 x 10 picture stored turned at (10, 20), trimmed from 30 x 30 and shifted right by 2.
    SpriteFrame* frame = SpriteFrame::create(sheet, {10, 20, 20, 10}, true, {2, 0}, {30, 30});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), (Size{30, 30}));
    // A reference, so the checks after setFlippedX() read the rebuilt quad without fetching it
    // again.
    const auto& q = sprite->getQuad();
    // The trimmed picture is centred in its untrimmed 30 x 30 box and then shifted: x = (30 - 20)
    // / 2 + 2 = 7, y = (30 - 10) / 2 = 10. Adding the 20 x 10 picture gives the far corner (27,
    // 20).
    EXPECT_TRUE(q[0].position.equals({7, 10}));
    EXPECT_TRUE(q[3].position.equals({27, 20}));
    // The frame's width runs down the texture.
    EXPECT_TRUE(q[0].texCoord.equals({0.1f, 0.2f}));
    // Stored turned, the picture covers 10 x 20 pixels of the 100 x 100 sheet, from (10, 20) to
    // (20, 40). Going right along the picture therefore raises v from 0.2 to 0.4 while u stays at
    // 0.1.
    EXPECT_TRUE(q[1].texCoord.equals({0.1f, 0.4f}));
    EXPECT_TRUE(q[2].texCoord.equals({0.2f, 0.2f}));

    // Mirroring negates the shift, so x = (30 - 20) / 2 - 2 = 3. The left and right texture
    // coordinates change places, which for a turned frame means swapping v rather than u.
    sprite->setFlippedX(true);
    EXPECT_TRUE(q[0].position.equals({3, 10})); // the trim offset mirrors too
    EXPECT_TRUE(q[0].texCoord.equals({0.1f, 0.4f}));
    EXPECT_TRUE(q[1].texCoord.equals({0.1f, 0.2f}));
}

TEST_F(DrawingTest, SpritesComeFromNamedFramesAndUnknownNamesChangeNothing) {
    Texture2D* sheet = Texture2D::createWithSize(64, 64);
    // The cache is one shared instance, so a frame added under a name used elsewhere would be seen
    // there too; keep these names distinct.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, {0, 0, 20, 30}),
                                                   "drawing-test-a.png");
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(sheet, {20, 0, 10, 10}),
                                                   "drawing-test-b.png");
    Sprite* sprite = Sprite::createWithSpriteFrameName("drawing-test-a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{20, 30}));
    sprite->setSpriteFrame("drawing-test-b.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{10, 10}));
    // An unknown name leaves the current frame in place, so the size stays that of the second
    // frame. Creating a sprite from such a name gives null instead, so callers have to check the
    // result.
    sprite->setSpriteFrame("drawing-test-missing.png");
    EXPECT_EQ(sprite->getContentSize(), (Size{10, 10}));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("drawing-test-missing.png"), nullptr);
    Sprite* blank = Sprite::create();
    blank->setTexture(sheet);
    EXPECT_EQ(blank->getContentSize(), (Size{64, 64}));
    // The insets mark the stretchable middle inside the 20 x 30 frame, leaving borders of 5 on all
    // sides: 5 + 10 + 5 = 20 and 5 + 20 + 5 = 30.
    Scale9Sprite* panel =
        Scale9Sprite::createWithSpriteFrameName("drawing-test-a.png", {5, 5, 10, 20});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCapInsets(), (Rect{5, 5, 10, 20}));
}

TEST_F(DrawingTest, SpritesSharingTextureAndBlendBatchIntoOneCommand) {
    Texture2D* cards = Texture2D::createWithSize(256, 256);
    for (int i = 0; i < 3; ++i)
        scene->addChild(Sprite::createWithTexture(cards, {0, 0, 32, 48}));
    Sprite* glow = Sprite::createWithTexture(cards, {0, 0, 32, 48});
    // The glow shares the cards' texture, so the blend function alone forces a new command here.
    glow->setBlendFunc(BlendFunc::ADDITIVE);
    scene->addChild(glow);
    scene->addChild(Sprite::createWithTexture(Texture2D::createWithSize(8, 8)));
    Sprite* hidden = Sprite::createWithTexture(cards);
    hidden->setVisible(false);
    scene->addChild(hidden);
    Sprite* clear = Sprite::createWithTexture(cards);
    clear->setOpacity(0);
    scene->addChild(clear);

    const RenderFrame& frame = drawFrame();
    ASSERT_EQ(frame.commands.size(), 3u);
    // Three cards of two triangles make 3 * 6 = 18 indices in the first command. The glow and the
    // sprite with its own texture follow as separate commands. Five quads of four vertices give
    // the 20 below, so the hidden and the fully transparent sprite must add no vertices at all.
    EXPECT_EQ(frame.commands[0].indexCount, 18u);
    EXPECT_EQ(frame.commands[1].blend, BlendFunc::ADDITIVE);
    EXPECT_EQ(frame.vertices.size(), 20u);
}

TEST_F(DrawingTest, Scale9KeepsCornersAndStretchesTheMiddle) {
    Texture2D* texture = Texture2D::createWithSize(30, 30);
    Scale9Sprite* panel = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(texture, {0, 0, 30, 30}), {10, 10, 10, 10});
    // With the anchor at the corner and no position set, panel coordinates equal scene
    // coordinates, so the largest x and y found are the panel's size.
    panel->setAnchorPoint({0, 0});
    panel->setPreferredSize({100, 50});
    scene->addChild(panel);
    const RenderFrame& frame = drawFrame();
    // Nine patches of four vertices, 9 * 4 = 36.
    ASSERT_EQ(frame.vertices.size(), 36u);
    float maxX = 0, maxY = 0;
    for (const RenderVertex& v : frame.vertices) {
        maxX = std::max(maxX, v.position.x);
        maxY = std::max(maxY, v.position.y);
    }
    EXPECT_FLOAT_EQ(maxX, 100);
    EXPECT_FLOAT_EQ(maxY, 50);
    const RenderVertex* bottomLeft = quad(frame, 0);
    EXPECT_TRUE(bottomLeft[3].position.equals({10, 10})); // corner keeps 10 x 10
    EXPECT_TRUE(bottomLeft[0].texCoord.equals({0, 1}));
    // Corners are 10 of the texture's 30 pixels, so u reaches 1/3. Since v counts down from the
    // top row, the bottom patch runs from 1 up to 2/3.
    EXPECT_TRUE(bottomLeft[3].texCoord.equals({1.f / 3, 2.f / 3}));
    // Patches go row by row from the bottom left, which makes index 4 the middle one. It takes
    // what the corners leave of 100 x 50: from 10 to 90 across and from 10 to 40 upwards.
    const RenderVertex* centre = quad(frame, 4);
    EXPECT_TRUE(centre[0].position.equals({10, 10}));
    EXPECT_TRUE(centre[3].position.equals({90, 40}));

    // Smaller than its corners: the corners shrink, nothing overlaps.
    panel->setPreferredSize({10, 10});
    const RenderFrame& small = drawFrame();
    for (const RenderVertex& v : small.vertices)
        EXPECT_LE(v.position.x, 10.0001f);
}

TEST_F(DrawingTest, ClippingWrapsStencilAndContentInStencilCommands) {
    DrawNode* mask = DrawNode::create();
    mask->drawSolidRect({0, 0}, {50, 50}, Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0.5f);
    clip->setInverted(true);
    clip->setPosition(10, 0);
    clip->addChild(LayerColor::create(Color4B::BLACK, 100, 100));
    scene->addChild(clip);

    const RenderFrame& frame = drawFrame();
    // The order matters: the mask is drawn between begin and end, the content between end and pop.
    // The mask and the content each add one triangle command, making five in all.
    ASSERT_EQ(frame.commands.size(), 5u);
    EXPECT_EQ(frame.commands[0].kind, RenderCommandKind::StencilBegin);
    EXPECT_EQ(frame.commands[0].stencilLevel, 1);
    EXPECT_FLOAT_EQ(frame.commands[0].alphaThreshold, 0.5f);
    EXPECT_TRUE(frame.commands[0].inverted);
    EXPECT_EQ(frame.commands[1].kind, RenderCommandKind::Triangles);
    EXPECT_EQ(frame.commands[2].kind, RenderCommandKind::StencilEnd);
    EXPECT_EQ(frame.commands[3].kind, RenderCommandKind::Triangles);
    EXPECT_EQ(frame.commands[4].kind, RenderCommandKind::StencilPop);
    // The stencil is placed relative to the clipping node.
    EXPECT_TRUE(frame.vertices[0].position.equals({10, 0}));
}

TEST_F(DrawingTest, NestedClipsCountTheirLevels) {
    auto makeClip = [] {
        DrawNode* mask = DrawNode::create();
        mask->drawSolidRect({0, 0}, {10, 10}, Color4F::WHITE);
        return ClippingNode::create(mask);
    };
    ClippingNode* outer = makeClip();
    ClippingNode* inner = makeClip();
    inner->addChild(LayerColor::create(Color4B::WHITE, 5, 5));
    outer->addChild(inner);
    scene->addChild(outer);
    scene->addChild(ClippingNode::create()); // no stencil: draws nothing
    std::vector<std::pair<RenderCommandKind, int>> stencils;
    for (const RenderCommand& command : drawFrame().commands)
        if (command.kind != RenderCommandKind::Triangles)
            stencils.emplace_back(command.kind, command.stencilLevel);
    using K = RenderCommandKind;
    // The inner clip opens after the outer mask has ended, because it is part of the outer
    // content. Begin, end and pop of one clip carry the same level, and pops come innermost first,
    // 2 before 1.
    EXPECT_EQ(stencils, (std::vector<std::pair<K, int>>{{K::StencilBegin, 1},
                                                        {K::StencilEnd, 1},
                                                        {K::StencilBegin, 2},
                                                        {K::StencilEnd, 2},
                                                        {K::StencilPop, 2},
                                                        {K::StencilPop, 1}}));
}

TEST_F(DrawingTest, AClipInsideAClippingLayoutDrawsOneLevelDeeper) {
    DrawNode* mask = DrawNode::create();
    mask->drawSolidRect({0, 0}, {10, 10}, Color4F::WHITE);
    ClippingNode* inner = ClippingNode::create(mask);
    inner->addChild(LayerColor::create(Color4B::WHITE, 5, 5));
    ui::Layout* layout = ui::Layout::create();
    layout->setContentSize({20, 20});
    layout->setClippingEnabled(true);
    layout->addChild(inner);
    scene->addChild(layout);
    std::vector<int> levels;
    for (const RenderCommand& command : drawFrame().commands)
        if (command.kind == RenderCommandKind::StencilBegin)
            levels.push_back(command.stencilLevel);
    // The layout's own clip takes level 1, so the node inside must count on from it and use 2.
    // Starting again at 1 would make the two clips share a level.
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
    // The next frame starts from the top again.
    levels.clear();
    for (const RenderCommand& command : drawFrame().commands)
        if (command.kind == RenderCommandKind::StencilBegin)
            levels.push_back(command.stencilLevel);
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
}

TEST_F(DrawingTest, DrawNodeShapesBecomeColouredTriangles) {
    DrawNode* shapes = DrawNode::create();
    shapes->drawSolidRect({0, 0}, {10, 20}, Color4F{1, 0, 0, 1});
    shapes->drawLine({0, 0}, {10, 0}, Color4F::WHITE, 4);
    const Vec2 triangle[3] = {{0, 0}, {5, 5}, {10, 0}};
    shapes->drawPolygon(triangle, 3, Color4F{0, 0, 1, 0.5f}, 0, Color4F::BLACK);
    shapes->setOpacity(128);
    scene->addChild(shapes);
    const RenderFrame& frame = drawFrame();
    ASSERT_EQ(frame.commands.size(), 1u);
    // The rectangle and the line take two triangles each and the three-point polygon one, its
    // border width being 0: 5 triangles of 3 indices.
    EXPECT_EQ(frame.commands[0].indexCount, 3u * 5);
    // Node opacity multiplies the shape's own alpha: 1 * 128 gives 128, while red stays at 255.
    EXPECT_EQ(frame.vertices[0].color, (Color4B{255, 0, 0, 128}));
    // The line is 4 wide: its corners sit 2 above and below.
    float lineTop = -1;
    for (std::size_t i = 6; i < 12; ++i)
        lineTop = std::max(lineTop, frame.vertices[i].position.y);
    EXPECT_FLOAT_EQ(lineTop, 2);
    shapes->clear();
    EXPECT_TRUE(drawFrame().commands.empty());
}

TEST_F(DrawingTest, ProgramStatesCarryTheirUniformsIntoCommands) {
    GLProgram* program = GLProgram::create("tint", "void main(){}", "void main(){}");
    program->setDefaultUniform("u_amount", 1.f);
    GLProgramCache::getInstance().addGLProgram(program, "tint_program");
    GLProgramState* state = GLProgramState::getOrCreateWithGLProgramName("tint_program");
    ASSERT_NE(state, nullptr);
    // The state answers with the program's default before it has a value of its own.
    ASSERT_NE(state->findUniform("u_amount"), nullptr); // the program's default
    EXPECT_EQ(std::get<float>(*state->findUniform("u_amount")), 1.f);
    EXPECT_EQ(GLProgramState::getOrCreateWithGLProgramName("missing"), nullptr);
    Mat4 matrix;
    matrix.at(0, 3) = 0.5f;
    state->setUniformMat4("u_hsv", matrix);
    state->setUniformFloat("u_amount", 0.25f);
    state->setUniformFloat("u_amount", 0.75f);
    // Setting u_amount twice replaces its value instead of adding an entry, which leaves u_amount
    // and u_hsv.
    EXPECT_EQ(state->getUniforms().size(), 2u);
    EXPECT_EQ(std::get<float>(*state->findUniform("u_amount")), 0.75f);

    Sprite* plain = Sprite::createWithTexture(Texture2D::createWithSize(4, 4));
    Sprite* shaded = Sprite::createWithTexture(plain->getTexture());
    shaded->setGLProgramState(state);
    scene->addChild(plain);
    scene->addChild(shaded);
    const RenderFrame& frame = drawFrame();
    // Both sprites have the same texture, so the program state is what keeps them from merging.
    ASSERT_EQ(frame.commands.size(), 2u);
    EXPECT_EQ(frame.commands[0].programState, nullptr);
    EXPECT_EQ(frame.commands[1].programState, state);
    EXPECT_EQ(std::get<Mat4>(*frame.commands[1].programState->findUniform("u_hsv")), matrix);
    // Empties the shared cache so that tint_program cannot be found by a later test.
    GLProgramCache::getInstance().removeAll();
}

TEST_F(DrawingTest, ReleasedTexturesAreDeletedFromTheRenderer) {
    const auto before = nullRenderer->getLiveTextures();
    {
        RefPtr<Texture2D> texture(Texture2D::createWithSize(16, 16));
        RefPtr<Sprite> sprite(Sprite::createWithTexture(texture));
        // Draining drops the pool's hold on the new objects, so from here the two RefPtr variables
        // decide their lifetime. Leaving the scope then frees the sprite first and the texture
        // after it.
        ReleasePool::getInstance().drain();
        EXPECT_EQ(nullRenderer->getLiveTextures(), before + 1);
    }
    EXPECT_EQ(nullRenderer->getLiveTextures(), before);
    EXPECT_EQ(Texture2D::createWithSize(0, 4), nullptr);
}

} // namespace
} // namespace stage::testing
