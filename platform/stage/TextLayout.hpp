#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stage {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// What the layout needs of a font, in pixels: the width of one line of UTF-8 text and the
/// height of a line. Nothing is drawn.
struct TextMetrics {
    std::function<float(const std::string& utf8)> lineWidth;
    float lineHeight = 0;
};

/// The box the text is laid out in, in pixels. A side of 0 follows the text.
struct TextBox {
    float width = 0;
    float height = 0;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    /// False keeps every paragraph on one line, however wide (a label shrinking its font).
    bool wrap = true;
    /// Room left on every side of the box, such as for an outline.
    int margin = 0;
    /// The largest canvas side; a larger box is cut to it.
    int maxCanvasSide = 8192;
};

/// Where each line of a text goes on a canvas that holds the box and its margin, in pixels
/// from the canvas's top left corner.
struct TextLayout {
    std::vector<std::string> lines;
    std::vector<float> lineWidths;
    /// Each line's left edge inside the box (the margin not included).
    std::vector<int> lineLefts;
    float lineHeight = 0;
    /// The first line's top inside the box (the margin not included).
    int firstLineTop = 0;
    int margin = 0;
    int canvasWidth = 0;
    int canvasHeight = 0;
    /// The box did not fit the largest canvas and was cut to it.
    bool clamped = false;

    /// The top of line `index` inside the box.
    int lineTop(std::size_t index) const;
};

/// The paragraphs of a text: split at every '\n', with '\r' dropped. An empty text is one empty
/// paragraph.
std::vector<std::string> splitParagraphs(const std::string& text);

/// Breaks one paragraph into lines no wider than `maxWidth` (0 or less: no limit). Lines break
/// between words; a word wider than the limit is broken between characters, never inside a
/// UTF-8 sequence and never between a letter and the accents that follow it. A paragraph that
/// fits is kept as it is; one that does not has its runs of white space folded to one space.
std::vector<std::string> wrapParagraph(const std::string& paragraph, const TextMetrics& metrics,
                                       float maxWidth);

/// Lays a whole text out in a box: its paragraphs wrapped (when the box wraps), each line
/// measured and placed by the box's alignment, the canvas sized to the box and cut to
/// `maxCanvasSide`.
TextLayout layOutText(const std::string& text, const TextMetrics& metrics, const TextBox& box);

} // namespace stage
