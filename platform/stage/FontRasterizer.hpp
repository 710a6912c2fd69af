#pragma once

#include "platform/stage/Image.hpp"
#include "platform/stage/Size.hpp"

#include <memory>
#include <string>

namespace stage {

/// What a label asks of a font: one line of UTF-8 text measured or drawn at a pixel size.
struct FontSpec {
    std::string fontPath; // full path of a TrueType file
    float fontSize = 12;
    int outlineSize = 0; // pixels of outline around each glyph; 0 for none
};

/// Turns text into pictures. The desktop shell installs one over a TrueType library; the headless
/// default measures text approximately and draws nothing.
class FontRasterizer {
  public:
    virtual ~FontRasterizer() = default;

    /// The process-wide rasteriser labels use; null restores the approximate one.
    static FontRasterizer& getInstance();
    static void setInstance(std::unique_ptr<FontRasterizer> rasterizer);

    /// Width of one line and the font's line height, in pixels.
    virtual Size measureLine(const FontSpec& font, const std::string& utf8) = 0;
    virtual float lineHeight(const FontSpec& font) = 0;
    /// One line as white glyphs whose alpha is the coverage, so colour comes from the label.
    /// An image without pixels (only a size) is a valid answer.
    virtual Image renderLine(const FontSpec& font, const std::string& utf8) = 0;
};

/// Estimates sizes from the number of characters: every code point is 0.55 of the font size
/// wide (wide symbols count double), a line is 1.2 font sizes high.
class ApproximateFontRasterizer : public FontRasterizer {
  public:
    Size measureLine(const FontSpec& font, const std::string& utf8) override;
    float lineHeight(const FontSpec& font) override;
    Image renderLine(const FontSpec& font, const std::string& utf8) override;
};

} // namespace stage
