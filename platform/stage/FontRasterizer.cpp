/*
 * Holds the process-wide rasterizer and supplies a fallback that estimates text size from code
 * points without opening the font. Its renderLine takes the size from measureLine, which takes the
 * height from lineHeight, so all three agree.
 */
#include "platform/stage/FontRasterizer.hpp"

#include "platform/stage/Utf8.hpp"

#include <cmath>

namespace stage {

namespace {

// Combining marks sit on the preceding character, so measureLine gives them no width.
bool isCombiningMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF);
}

bool isWide(char32_t c) {
    return c >= 0x2E80;
}

std::unique_ptr<FontRasterizer>& installed() {
    static std::unique_ptr<FontRasterizer> rasterizer =
        std::make_unique<ApproximateFontRasterizer>();
    return rasterizer;
}

} // namespace

FontRasterizer& FontRasterizer::getInstance() {
    return *installed();
}

// Replacing destroys the previous rasterizer, so a reference kept from getInstance must not be
// used after this call.
void FontRasterizer::setInstance(std::unique_ptr<FontRasterizer> rasterizer) {
    installed() =
        rasterizer ? std::move(rasterizer) : std::make_unique<ApproximateFontRasterizer>();
}

Size ApproximateFontRasterizer::measureLine(const FontSpec& font, const std::string& utf8) {
    float units = 0;
    for (char32_t c : utf8::decode(utf8)) {
        if (!isCombiningMark(c)) {
            units += isWide(c) ? 1.1f : 0.55f;
        }
    }
    // One narrow character at size 12 with outline 1: 6.6 rounds up to 7, plus 2 gives 9.
    return {std::ceil(units * font.fontSize) + 2.0f * font.outlineSize, lineHeight(font)};
}

float ApproximateFontRasterizer::lineHeight(const FontSpec& font) {
    return std::ceil(font.fontSize * 1.2f) + 2.0f * font.outlineSize;
}

Image ApproximateFontRasterizer::renderLine(const FontSpec& font, const std::string& utf8) {
    const Size size = measureLine(font, utf8);
    Image image;
    image.width = static_cast<int>(size.width);
    image.height = static_cast<int>(size.height);
    return image;
}

} // namespace stage
