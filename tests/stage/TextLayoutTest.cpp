/*
 * Checks how text is split into lines and placed in a box, using a made-up font whose widths can
 * be worked out by hand. blockMetrics supplies the measuring function and line height, boxOf
 * builds the box, and layOutText gets both together with the text. Two parameterised suites cover
 * wrapping and alignment, and the single tests cover margins, overflow, size limits and empty
 * text. No real font is involved, so the expected numbers follow from 10 pixels a character and 20
 * a line.
 */
#include "platform/stage/TextLayout.hpp"

#include "platform/stage/Utf8.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stage {
namespace {

// This range is Unicode's block of combining diacritical marks, which are drawn on the character
// before them.
bool isMark(char32_t c) {
    return c >= 0x0300 && c <= 0x036F;
}

// Every character is 10 pixels wide, as a monospaced font would draw it; an accent written as a
// mark of its own takes no room. A line is 20 pixels high.
TextMetrics blockMetrics() {
    // Width is counted in decoded characters and not in bytes, so a Vietnamese letter of three
    // bytes is still 10 pixels wide.
    return {[](const std::string& text) {
                float width = 0;
                for (char32_t c : utf8::decode(text)) {
                    width += isMark(c) ? 0.0f : 10.0f;
                }
                return width;
            },
            20.0f};
}

// A width of 0 means the text is not wrapped, as the noWidthNeverWraps case shows.
TextBox boxOf(float width, float height = 0) {
    TextBox box;
    box.width = width;
    box.height = height;
    return box;
}

using Lines = std::vector<std::string>;

struct WrapCase {
    const char* label;
    std::string text;
    float width;
    Lines lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksTheTextIntoTheseLines) {
    const WrapCase& row = GetParam();
    EXPECT_EQ(layOutText(row.text, blockMetrics(), boxOf(row.width)).lines, row.lines)
        << row.label;
}

// In atWords, "aa bb" takes 50 of 55 pixels and adding " cc" would need 80, so the line breaks
// there. In oneOverLongWord, three characters take 30 of 35 and a fourth would need 40. A box
// narrower than one character still gets one per line, so the text always moves forward.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, WrapTest,
    ::testing::Values(
        WrapCase{"fits", "aa bb", 50, {"aa bb"}},
        // A paragraph that fits keeps its spacing as written.
        WrapCase{"fitsWithDoubleSpace", "a  b", 40, {"a  b"}},
        WrapCase{"noWidthNeverWraps", "aaaa bbbb cccc", 0, {"aaaa bbbb cccc"}},
        WrapCase{"atWords", "aa bb cc dd", 55, {"aa bb", "cc dd"}},
        WrapCase{"foldsSpacesWhenWrapping", "aa   bb\tcc", 55, {"aa bb", "cc"}},
        WrapCase{"atNewlines", "aa\n\nbb\r\ncc", 100, {"aa", "", "bb", "cc"}},
        WrapCase{"empty", "", 100, {""}},
        WrapCase{"onlyNewline", "\n", 100, {"", ""}},
        WrapCase{"oneOverLongWord", "abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        WrapCase{"overLongWordAfterAShortOne", "ab abcdefgh", 35, {"ab", "abc", "def", "gh"}},
        // The last piece of a broken word may take the next word with it.
        WrapCase{"nextWordJoinsTheLastPiece", "abcdefg h", 55, {"abcde", "fg h"}},
        WrapCase{"narrowerThanOneCharacter", "abc", 5, {"a", "b", "c"}},
        WrapCase{"vietnameseAtWords", "Lần đầu chơi? Hãy chơi một ván", 120,
                 {"Lần đầu", "chơi? Hãy", "chơi một ván"}},
        WrapCase{"vietnameseWordBetweenLetters", "nghiêngngả", 40, {"nghi", "êngn", "gả"}},
        // "ệ" written as e with two marks: the marks stay on the letter they belong to.
        WrapCase{"decomposedAccentsStayWithTheirLetter", "ve\u0323\u0302t", 20,
                 {"ve\u0323\u0302", "t"}},
        WrapCase{"anAccentIsNotLeftAloneInANarrowBox", "e\u0301a", 5, {"e\u0301", "a"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextLayoutTest, AnOverLongWordIsBrokenIntoWholeCharacters) {
    // Several of these letters take more than one byte in UTF-8, so a split by byte count could
    // fall inside one. A width of 25 leaves room for two characters a line.
    const std::string word = "Đượcđượcđược";
    const TextLayout layout = layOutText(word, blockMetrics(), boxOf(25));
    std::string joined;
    for (const std::string& line : layout.lines) {
        // Decoding and encoding again is the check that the line holds whole sequences.
        EXPECT_EQ(utf8::encode(utf8::decode(line)), line) << "a UTF-8 sequence was cut: " << line;
        EXPECT_LE(blockMetrics().lineWidth(line), 25.0f) << line;
        joined += line;
    }
    // Breaking a word adds no hyphen and drops no character.
    EXPECT_EQ(joined, word);
}

TEST(TextLayoutTest, AKeptParagraphIsNotWrappedHoweverWide) {
    TextBox box = boxOf(30);
    // Without wrapping, the 90-pixel first paragraph stays whole in a 30-pixel box, while the
    // newline still starts a new line.
    box.wrap = false;
    const TextLayout layout = layOutText("aaaa bbbb\ncc", blockMetrics(), box);
    EXPECT_EQ(layout.lines, (Lines{"aaaa bbbb", "cc"}));
    EXPECT_EQ(layout.canvasWidth, 30) << "the box keeps its width";
}

struct AlignCase {
    const char* label;
    TextHAlignment h;
    TextVAlignment v;
    std::vector<int> lefts; // of "a" and "abc" in a 100 x 60 box
    int firstLineTop;       // two lines of 20 in 60
};

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, PlacesEachLineInTheBox) {
    const AlignCase& row = GetParam();
    TextBox box = boxOf(100, 60);
    box.hAlignment = row.h;
    box.vAlignment = row.v;
    const TextLayout layout = layOutText("a\nabc", blockMetrics(), box);
    EXPECT_EQ(layout.lineLefts, row.lefts) << row.label;
    EXPECT_EQ(layout.firstLineTop, row.firstLineTop) << row.label;
    EXPECT_EQ(layout.lineTop(1), row.firstLineTop + 20) << row.label;
    EXPECT_EQ(layout.lineWidths, (std::vector<float>{10, 30})) << row.label;
}

// The lines are 10 and 30 wide, so centring in 100 gives (100 - 10) / 2 = 45 and (100 - 30) / 2 =
// 35, and right alignment gives 90 and 70. Two lines take 40 of the 60 pixels in height, which
// puts the first at 0, 10 or 20.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, AlignTest,
    ::testing::Values(
        AlignCase{"leftTop", TextHAlignment::LEFT, TextVAlignment::TOP, {0, 0}, 0},
        AlignCase{"centreCentre", TextHAlignment::CENTER, TextVAlignment::CENTER, {45, 35}, 10},
        AlignCase{"rightBottom", TextHAlignment::RIGHT, TextVAlignment::BOTTOM, {90, 70}, 20}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(TextLayoutTest, ABoxThatFollowsTheTextTakesTheWidestLine) {
    TextBox box;
    box.hAlignment = TextHAlignment::RIGHT;
    const TextLayout layout = layOutText("ab\nabcd", blockMetrics(), box);
    EXPECT_EQ(layout.canvasWidth, 40);
    EXPECT_EQ(layout.canvasHeight, 40);
    // The widest line sets the width at 40, so the 20-pixel line starts at 20 when aligned right.
    EXPECT_EQ(layout.lineLefts, (std::vector<int>{20, 0}));
}

TEST(TextLayoutTest, TheMarginSurroundsTheBox) {
    TextBox box = boxOf(35.5f, 20);
    box.margin = 3;
    const TextLayout layout = layOutText("ab", blockMetrics(), box);
    // 35.5 is rounded up to 36 before the margin of 3 is added on both sides, giving 42.
    EXPECT_EQ(layout.canvasWidth, 36 + 6) << "a part pixel is a whole one";
    EXPECT_EQ(layout.canvasHeight, 20 + 6);
    EXPECT_EQ(layout.margin, 3);
    EXPECT_EQ(layout.lineLefts, (std::vector<int>{0})) << "lefts are inside the box";
}

TEST(TextLayoutTest, TextTallerThanItsBoxOverflowsIt) {
    TextBox box = boxOf(100, 10);
    box.vAlignment = TextVAlignment::BOTTOM;
    const TextLayout layout = layOutText("a\nb", blockMetrics(), box);
    // Two lines need 40 pixels in a box of 10, so the first starts at 10 - 40 = -30, and the
    // canvas does not grow to fit.
    EXPECT_EQ(layout.firstLineTop, -30) << "bottom-aligned lines stand above the box";
    EXPECT_EQ(layout.canvasHeight, 10);
}

TEST(TextLayoutTest, ABoxLargerThanTheLargestCanvasIsCutToIt) {
    TextBox box = boxOf(100000, 20);
    box.maxCanvasSide = 8192;
    const TextLayout cut = layOutText("a", blockMetrics(), box);
    EXPECT_TRUE(cut.clamped);
    EXPECT_EQ(cut.canvasWidth, 8192);
    EXPECT_EQ(cut.canvasHeight, 20);
    // The limit is inclusive: 8192 is kept unflagged, and only the larger width above was cut.
    box.width = 8192;
    EXPECT_FALSE(layOutText("a", blockMetrics(), box).clamped) << "exactly the largest fits";
}

TEST(TextLayoutTest, AnEmptyTextIsOneEmptyLineOfNoWidth) {
    const TextLayout layout = layOutText("", blockMetrics(), TextBox{});
    EXPECT_EQ(layout.lines, (Lines{""}));
    EXPECT_EQ(layout.lineWidths, (std::vector<float>{0}));
    EXPECT_EQ(layout.canvasWidth, 0);
    // Even without text the canvas is one line high, though its width is 0.
    EXPECT_EQ(layout.canvasHeight, 20);
    EXPECT_FALSE(layout.clamped);
}

} // namespace
} // namespace stage
