/*
 * Checks how labels wrap, align, shrink and decorate their text, down to single pixels.
 * BlockRasterizer draws text as solid blocks of known size and PixelKeepingRenderer keeps the
 * pixels given to each texture, so a test goes from a label's sprite to its texture handle and on
 * to the stored picture. The fixture installs both before a label is made and takes them out after
 * the pool is drained. The tests at the end cover the approximate rasterizer and UTF-8 decoding on
 * their own.
 */
#include "platform/stage/Label.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Utf8.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/ui/Button.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace stage {
namespace {

// Every character is 10 pixels wide and fully covered; a line is 20 pixels high.
class BlockRasterizer : public FontRasterizer {
  public:
    // The outline adds its size on each side: two characters with an outline of 2 measure 2 x 10 +
    // 2 x 2 = 24 wide and 20 + 2 x 2 = 24 high.
    Size measureLine(const FontSpec& font, const std::string& text) override {
        return {10.0f * utf8::length(text) + 2 * font.outlineSize, lineHeight(font)};
    }
    float lineHeight(const FontSpec& font) override { return 20.0f + 2 * font.outlineSize; }
    Image renderLine(const FontSpec& font, const std::string& text) override {
        ++renders;
        const Size size = measureLine(font, text);
        Image image;
        image.width = static_cast<int>(size.width);
        image.height = static_cast<int>(size.height);
        // Fills all four channels with 255, a solid white block, so a transparent pixel in a
        // label's texture lies outside the text.
        image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
        return image;
    }
    int renders = 0;
};

// Keeps the pixels of every texture it creates.
class PixelKeepingRenderer : public Renderer {
  public:
    struct Picture {
        int width;
        int height;
        std::vector<std::uint8_t> rgba;
    };
    // Null pixels leave the stored picture without bytes, so alphaAt may not be used on it.
    // Handles count up from 1.
    TextureHandle createTexture(int width, int height, const std::uint8_t* pixels) override {
        Picture picture{width, height, {}};
        if (pixels) {
            picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
        }
        pictures[next] = std::move(picture);
        return next++;
    }
    void deleteTexture(TextureHandle) override {}
    void submit(const RenderFrame&) override {}
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    std::map<TextureHandle, Picture> pictures;
    TextureHandle next = 1;
};

class LabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::collectErrors(errors);
        // The plain pointers stay usable only while the director and the rasterizer slot own the
        // objects; a test that installs another rasterizer must not use the member again.
        auto keeping = std::make_unique<PixelKeepingRenderer>();
        renderer = keeping.get();
        Director::getInstance()->setRenderer(std::move(keeping));
        Director::getInstance()->setContentScaleFactor(1);
        auto blocks = std::make_unique<BlockRasterizer>();
        rasterizer = blocks.get();
        FontRasterizer::setInstance(std::move(blocks));
    }
    void TearDown() override {
        // Releases pooled labels and their sprites while the renderer and rasterizer are still
        // installed.
        ReleasePool::getInstance().drain();
        FontRasterizer::setInstance(nullptr);
        Director::getInstance()->setRenderer(nullptr);
        Log::setSink(nullptr);
    }
    const PixelKeepingRenderer::Picture& pictureOf(const Sprite* sprite) const {
        return renderer->pictures.at(sprite->getTexture()->getHandle());
    }
    // Rows count from the top and each pixel takes four bytes, with alpha last. In a picture 100
    // wide, x 45 in row 30 is pixel 3045, and its alpha is byte 12183.
    static std::uint8_t alphaAt(const PixelKeepingRenderer::Picture& p, int x, int top) {
        return p.rgba[(static_cast<std::size_t>(top) * p.width + x) * 4 + 3];
    }

    PixelKeepingRenderer* renderer = nullptr;
    BlockRasterizer* rasterizer = nullptr;
    std::vector<std::string> errors;
};

TEST_F(LabelTest, OneLineTakesTheSizeOfItsText) {
    Label* label = Label::createWithTTF("Chào ♠♥", "", 20);
    ASSERT_NE(label, nullptr);
    // Seven characters but 12 bytes in UTF-8, so a count by bytes would give the wrong width.
    EXPECT_EQ(label->getStringLength(), 7u);
    EXPECT_EQ(label->getContentSize(), Size(70, 20));
    EXPECT_EQ(label->getLines().size(), 1u);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LabelTest, WrapsAtWordsInsideTheWidthAndAtNewlines) {
    Label* label = Label::createWithTTF("aa bb cc\ndddddddddddd", "", 20, Size(55, 0));
    // A width of 55 holds five characters. "aa bb" fits, adding " cc" would need 80, and the
    // twelve-letter word is broken into 5, 5 and 2. Height 0 leaves the box free to grow: 5 lines
    // x 20 = 100.
    EXPECT_EQ(label->getLines(), (std::vector<std::string>{"aa bb", "cc", "ddddd", "ddddd", "dd"}));
    EXPECT_EQ(label->getContentSize(), Size(55, 100));
}

TEST_F(LabelTest, AlignmentPlacesTheGlyphsInTheBoxInTheTextColour) {
    Label* label = Label::createWithTTF("ab", "", 20, Size(100, 60), TextHAlignment::CENTER,
                                        TextVAlignment::CENTER);
    label->setTextColor(Color4B(255, 215, 0, 255));
    const auto& picture = pictureOf(label);
    ASSERT_EQ(picture.width, 100);
    ASSERT_EQ(picture.height, 60);
    // The text covers x 40..59 and rows 20..39.
    EXPECT_EQ(alphaAt(picture, 45, 30), 255);
    EXPECT_EQ(alphaAt(picture, 39, 30), 0);
    EXPECT_EQ(alphaAt(picture, 60, 30), 0);
    EXPECT_EQ(alphaAt(picture, 45, 19), 0);
    EXPECT_EQ(picture.rgba[(30 * 100 + 45) * 4 + 1], 215);

    label->setAlignment(TextHAlignment::RIGHT, TextVAlignment::BOTTOM);
    const auto& right = pictureOf(label);
    EXPECT_EQ(alphaAt(right, 99, 59), 255);
    // Against the right and bottom edges the text covers x 80..99 and rows 40..59, so 79 is the
    // first clear column beside it.
    EXPECT_EQ(alphaAt(right, 79, 59), 0);
}

TEST_F(LabelTest, OutlineAndShadowAreCopiesBehindTheText) {
    Label* label = Label::createWithTTF("ab", "", 20);
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    label->enableShadow(Color4B(0, 0, 0, 128), Size(2, -2));
    EXPECT_EQ(label->getContentSize(), Size(24, 24));
    ASSERT_EQ(label->getProtectedChildren().size(), 2u);
    const Sprite* shadow = nullptr;
    const Sprite* outline = nullptr;
    // The conditional picks which pointer to assign: the copy at the origin is the outline, the
    // shifted one the shadow.
    for (Node* child : label->getProtectedChildren()) {
        (child->getPosition() == Vec2::ZERO ? outline : shadow) = dynamic_cast<Sprite*>(child);
    }
    ASSERT_NE(outline, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_LT(shadow->getLocalZOrder(), outline->getLocalZOrder());
    EXPECT_LT(outline->getLocalZOrder(), 0);
    EXPECT_EQ(shadow->getPosition(), Vec2(2, -2));
    // The outline reaches the edge; the text itself starts inside the margin.
    EXPECT_EQ(alphaAt(pictureOf(outline), 0, 0), 255);
    EXPECT_EQ(alphaAt(pictureOf(label), 0, 0), 0);
    EXPECT_EQ(alphaAt(pictureOf(label), 2, 2), 255);
    label->disableEffect();
    EXPECT_EQ(label->getContentSize(), Size(20, 20));
    // The sprite can still be asked here because disabling the effect hides it and does not remove
    // it.
    EXPECT_FALSE(outline->isVisible());
}

TEST_F(LabelTest, AMissingFontIsLoggedAndTheTextStillShows) {
    Label* label = Label::createWithTTF("x", "fonts/NoSuchFont.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(10, 20));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("fonts/NoSuchFont.ttf"), std::string::npos);
}

TEST_F(LabelTest, AnEmptyTextHasTheSizeOfItsBox) {
    Label* label = Label::createWithTTF("", "", 20, Size(40, 30));
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
    label->setString("a");
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(40, 30));
}

// A rasteriser whose glyphs scale with the font size: half the size wide, 1.2 sizes high.
class ScalingRasterizer : public FontRasterizer {
  public:
    Size measureLine(const FontSpec& font, const std::string& text) override {
        return {font.fontSize * 0.5f * utf8::length(text), lineHeight(font)};
    }
    float lineHeight(const FontSpec& font) override { return font.fontSize * 1.2f; }
    Image renderLine(const FontSpec& font, const std::string& text) override {
        const Size size = measureLine(font, text);
        return Image{static_cast<int>(size.width), static_cast<int>(size.height), {}};
    }
};

TEST_F(LabelTest, ShrinkingMakesTheFontSmallerUntilTheTextFitsTheBox) {
    FontRasterizer::setInstance(std::make_unique<ScalingRasterizer>());
    Label* money = Label::createWithTTF("1.250.000.000", "", 20, Size(65, 30));
    money->setOverflow(LabelOverflow::SHRINK);
    EXPECT_EQ(money->getLines().size(), 1u);
    EXPECT_LT(money->getRenderingFontSize(), 20.0f);
    // Thirteen characters at size 20 need 130 units, twice the box, so the font must drop to 10 or
    // less: 10 x 0.5 x 13 = 65.
    EXPECT_LE(money->getRenderingFontSize() * 0.5f * 13, 65.0f);
    EXPECT_EQ(money->getContentSize(), Size(65, 30));
    // Fitting starts again from the requested size, so a short text is not stuck with the earlier
    // small font.
    money->setString("1");
    EXPECT_FLOAT_EQ(money->getRenderingFontSize(), 20.0f);
}

TEST_F(LabelTest, AHugeBoxIsCutToTheLargestTexture) {
    Label* label = Label::createWithTTF("a", "", 20, Size(100000, 20));
    ASSERT_NE(label, nullptr);
    // 100000 is cut to a texture side of 8192; the label is still made, and the cut is logged.
    EXPECT_EQ(pictureOf(label).width, 8192);
    EXPECT_FALSE(errors.empty());
}

TEST_F(LabelTest, ALayoutSetsAllTextPropertiesWithOneLayout) {
    LayoutReader reader;
    Node* root = reader.readNodeGraphFromString(
        R"({"root": {"class": "Widget", "children": [
            {"class": "Label", "name": "label", "properties": {"text": "ab", "fontSize": 30,
              "textColor": [1, 2, 3], "horizontalAlignment": "center", "dimensions": [100, 40]}},
            {"class": "Text", "name": "text", "properties": {"text": "abc", "fontSize": 30,
              "textColor": [1, 2, 3], "horizontalAlignment": "right"}},
            {"class": "Button", "name": "button", "properties": {"titleText": "ok",
              "titleFontSize": 30, "titleColor": [1, 2, 3]}}]}})",
        "texts.json");
    ASSERT_NE(root, nullptr);
    // One render for each one-line text. A reader that laid a label out again after each property
    // would render more often.
    EXPECT_EQ(rasterizer->renders, 3);
    EXPECT_EQ(root->getChildByName("label")->getContentSize(), Size(100, 40));
    EXPECT_EQ(root->getChildByName("text")->getContentSize(), Size(30, 20));
    auto* button = root->getChildByName<ui::Button*>("button");
    EXPECT_EQ(button->getTitleRenderer()->getContentSize(), Size(20, 20));
    // The message is built only when the check fails, so front() is not reached for an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(ApproximateFontRasterizerTest, MeasuresByCharactersNotBytes) {
    ApproximateFontRasterizer rasterizer;
    const FontSpec font{"", 20, 0};
    // "ệ" written with a combining mark takes no extra room.
    EXPECT_EQ(rasterizer.measureLine(font, "Tiê\xCC\xA3n").width,
              rasterizer.measureLine(font, "Tien").width);
    EXPECT_EQ(rasterizer.measureLine(font, "Việt").width,
              rasterizer.measureLine(font, "Viet").width);
    EXPECT_GT(rasterizer.lineHeight(font), 20);
    // This rasterizer measures text but gives images without pixels.
    EXPECT_FALSE(rasterizer.renderLine(font, "abc").hasPixels());
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(utf8::decode("A♠ệ"), (std::vector<char32_t>{U'A', U'♠', U'ệ'}));
    // Split in two because a hexadecimal escape takes every hex digit that follows, and the a
    // would become part of it.
    EXPECT_EQ(utf8::decode("\xFF"
                           "a"),
              (std::vector<char32_t>{0xFFFD, U'a'}));
    // These are the first two of the three bytes of a suit sign; each byte is replaced on its own.
    EXPECT_EQ(utf8::decode("\xE2\x99"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(utf8::encode(utf8::decode("Đánh bài ♦")), "Đánh bài ♦");
}

} // namespace
} // namespace stage
