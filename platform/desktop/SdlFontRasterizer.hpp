#pragma once

#include "platform/stage/FontRasterizer.hpp"

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace desktop {

/// Text through SDL2_ttf: UTF-8 lines rendered as white glyphs with coverage alpha. Fonts are
/// opened once per file, size and outline.
class SdlFontRasterizer : public stage::FontRasterizer {
  public:
    SdlFontRasterizer();
    ~SdlFontRasterizer() override;

    stage::Size measureLine(const stage::FontSpec& font, const std::string& utf8) override;
    float lineHeight(const stage::FontSpec& font) override;
    stage::Image renderLine(const stage::FontSpec& font, const std::string& utf8) override;

  private:
    TTF_Font* open(const stage::FontSpec& font);

    bool ready_ = false;
    std::map<std::pair<std::string, std::pair<int, int>>, TTF_Font*> fonts_;
    stage::ApproximateFontRasterizer fallback_;
};

} // namespace desktop
