/*
 * Turns a text and a box into line positions and a canvas size, without drawing anything.
 * layOutText splits the text into paragraphs, wraps each one, measures the resulting lines, and
 * then aligns them in the box. All widths come from the caller's TextMetrics, so the breaks are
 * only as exact as that measurement. Positions are rounded to whole pixels and leave out the
 * margin, which is added only to the canvas size.
 */
#include "platform/stage/TextLayout.hpp"

#include "platform/stage/Utf8.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace stage {

namespace {

// Accents written as marks of their own (decomposed text) stay with the letter before them.
bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The characters of a word as the reader sees them: each letter with its marks.
std::vector<std::string> characters(const std::string& word) {
    // A mark with no letter before it, as at the start of a word, becomes a character of its own.
    std::vector<std::string> result;
    for (char32_t c : utf8::decode(word)) {
        if (isCombiningMark(c) && !result.empty()) {
            result.back() += utf8::encode({c});
        } else {
            result.push_back(utf8::encode({c}));
        }
    }
    return result;
}

// Appends the pieces of a word too wide for one line and returns the last piece, which the
// next word may still join.
std::string breakWord(const std::string& word, const std::function<bool(const std::string&)>& fits,
                      std::vector<std::string>& lines) {
    std::string piece;
    // Greedy: with 10 pixel letters and a limit of 30, "abcdefg" adds "abc" and "def" to the lines
    // and returns "g". A single character wider than the limit still gets its own line, because an
    // empty piece is never pushed.
    for (const std::string& character : characters(word)) {
        const std::string next = piece + character;
        if (!piece.empty() && !fits(next)) {
            lines.push_back(piece);
            piece = character;
        } else {
            piece = next;
        }
    }
    return piece;
}

// How far in a line or block starts, given the room its box leaves free beside it.
float alignedStart(float room, bool atStart, bool centred) {
    // With 40 pixels of room the start is 0, 20 or 40. Room is negative when the content is larger
    // than the box, so centred content then overhangs both sides and far-aligned content overhangs
    // the near one.
    return atStart ? 0 : centred ? room / 2 : room;
}

std::vector<int> lineLefts(const std::vector<float>& widths, float boxWidth, TextHAlignment h) {
    std::vector<int> lefts;
    lefts.reserve(widths.size());
    for (float width : widths) {
        const float left =
            alignedStart(boxWidth - width, h == TextHAlignment::LEFT, h == TextHAlignment::CENTER);
        lefts.push_back(static_cast<int>(std::lround(left)));
    }
    return lefts;
}

} // namespace

int TextLayout::lineTop(std::size_t index) const {
    return firstLineTop + static_cast<int>(std::lround(static_cast<float>(index) * lineHeight));
}

std::vector<std::string> splitParagraphs(const std::string& text) {
    std::vector<std::string> paragraphs;
    std::string current;
    for (char c : text) {
        if (c == '\n') {
            paragraphs.push_back(current);
            current.clear();
        } else if (c != '\r') {
            current += c;
        }
    }
    // Pushed even when empty, so "a\n" gives "a" and an empty last paragraph, and the result has
    // at least one entry.
    paragraphs.push_back(current);
    return paragraphs;
}

std::vector<std::string> wrapParagraph(const std::string& paragraph, const TextMetrics& metrics,
                                       float maxWidth) {
    auto fits = [&](const std::string& text) { return metrics.lineWidth(text) <= maxWidth; };
    if (maxWidth <= 0 || fits(paragraph)) {
        return {paragraph};
    }
    std::vector<std::string> lines;
    std::string line;
    std::istringstream words(paragraph);
    std::string word;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (fits(candidate)) {
            line = candidate;
            continue;
        }
        // The finished line must go in before breakWord appends pieces of the next word to the
        // same list.
        if (!line.empty()) {
            lines.push_back(line);
        }
        line = breakWord(word, fits, lines);
    }
    // A paragraph of nothing but white space yields no words; it still takes up one empty line.
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

TextLayout layOutText(const std::string& text, const TextMetrics& metrics, const TextBox& box) {
    TextLayout layout;
    for (const std::string& paragraph : splitParagraphs(text)) {
        for (std::string& line : wrapParagraph(paragraph, metrics, box.wrap ? box.width : 0)) {
            layout.lines.push_back(std::move(line));
        }
    }
    layout.margin = box.margin;
    layout.lineHeight = metrics.lineHeight;
    float widest = 0;
    for (const std::string& line : layout.lines) {
        layout.lineWidths.push_back(line.empty() ? 0 : metrics.lineWidth(line));
        widest = std::max(widest, layout.lineWidths.back());
    }
    const float textHeight = layout.lineHeight * static_cast<float>(layout.lines.size());
    // A side left at 0 takes the text's own size, so lines align against the widest: centred
    // widths 40 and 100 start at 30 and 0.
    const float boxWidth = box.width > 0 ? box.width : widest;
    const float boxHeight = box.height > 0 ? box.height : textHeight;
    layout.lineLefts = lineLefts(layout.lineWidths, boxWidth, box.hAlignment);
    layout.firstLineTop = static_cast<int>(
        std::lround(alignedStart(boxHeight - textHeight, box.vAlignment == TextVAlignment::TOP,
                                 box.vAlignment == TextVAlignment::CENTER)));
    layout.canvasWidth = static_cast<int>(std::ceil(boxWidth)) + 2 * layout.margin;
    layout.canvasHeight = static_cast<int>(std::ceil(boxHeight)) + 2 * layout.margin;
    // Only the canvas is cut; the line positions stay those of the full box.
    if (layout.canvasWidth > box.maxCanvasSide || layout.canvasHeight > box.maxCanvasSide) {
        layout.clamped = true;
        layout.canvasWidth = std::min(layout.canvasWidth, box.maxCanvasSide);
        layout.canvasHeight = std::min(layout.canvasHeight, box.maxCanvasSide);
    }
    return layout;
}

} // namespace stage
