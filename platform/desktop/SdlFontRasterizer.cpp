/*
 * Measures and draws single lines of text with SDL2_ttf, and hands the request to an approximate
 * rasterizer when the font cannot be used. The three text methods first go through open, which
 * finds or creates the cached font handle, and they treat a null handle as the signal to fall
 * back. Handles stay open until the destructor closes them.
 */
#include "platform/desktop/SdlFontRasterizer.hpp"

#include "platform/stage/Log.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace desktop {

SdlFontRasterizer::SdlFontRasterizer() {
    // TTF_Init counts its callers, so every rasteriser takes and gives back one reference.
    ready_ = TTF_Init() == 0;
    if (!ready_) {
        STAGE_LOG_INFO("font: no TrueType library (%s)", TTF_GetError());
    }
}

// Fonts are closed before TTF_Quit, because the library must still be running to release them.
// Null entries are fonts that failed to open.
SdlFontRasterizer::~SdlFontRasterizer() {
    for (auto& entry : fonts_) {
        if (entry.second != nullptr) {
            TTF_CloseFont(entry.second);
        }
    }
    if (ready_) {
        TTF_Quit();
    }
}

TTF_Font* SdlFontRasterizer::open(const stage::FontSpec& font) {
    if (!ready_ || font.fontPath.empty()) {
        return nullptr;
    }
    // The size is rounded to a whole number of at least 1, so 14.5 and 15 share one handle.
    const int size = std::max(1, static_cast<int>(std::lround(font.fontSize)));
    const int outline = std::clamp(font.outlineSize, 0, 64);
    // The outline is part of the key because it is set on the handle itself; a shared handle would
    // change the look of text drawn with another outline.
    auto key = std::make_pair(font.fontPath, std::make_pair(size, outline));
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        return found->second;
    }
    TTF_Font* opened = TTF_OpenFont(font.fontPath.c_str(), size);
    if (opened == nullptr) {
        // Remembered as missing so the failure is logged once, not every frame.
        STAGE_LOG_INFO("font: cannot open %s (%s)", font.fontPath.c_str(), TTF_GetError());
    } else {
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(opened, outline);
    }
    fonts_[key] = opened;
    return opened;
}

stage::Size SdlFontRasterizer::measureLine(const stage::FontSpec& font, const std::string& utf8) {
    TTF_Font* ttf = open(font);
    if (ttf == nullptr) {
        return fallback_.measureLine(font, utf8);
    }
    int width = 0;
    int height = 0;
    // An empty line has no width but keeps the font's height, so it still takes up room.
    if (utf8.empty()) {
        return {0.0f, static_cast<float>(TTF_FontHeight(ttf))};
    }
    if (TTF_SizeUTF8(ttf, utf8.c_str(), &width, &height) != 0) {
        return fallback_.measureLine(font, utf8);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

float SdlFontRasterizer::lineHeight(const stage::FontSpec& font) {
    TTF_Font* ttf = open(font);
    if (ttf == nullptr) {
        return fallback_.lineHeight(font);
    }
    return static_cast<float>(TTF_FontLineSkip(ttf));
}

stage::Image SdlFontRasterizer::renderLine(const stage::FontSpec& font, const std::string& utf8) {
    TTF_Font* ttf = open(font);
    if (ttf == nullptr || utf8.empty()) {
        return fallback_.renderLine(font, utf8);
    }
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(ttf, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return fallback_.renderLine(font, utf8);
    }
    // On little-endian machines this format lays the bytes out as red, green, blue, alpha, which
    // puts the coverage at offset 3 of a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    stage::Image image;
    if (rgba == nullptr) {
        return image;
    }
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found through the pitch, since a surface row may be padded beyond width × 4
        // bytes, while the output is packed tightly.
        const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) +
                             static_cast<std::size_t>(rgba->pitch) * y;
        for (int x = 0; x < rgba->w; ++x) {
            std::uint8_t* out = image.rgba.data() + (static_cast<std::size_t>(y) * rgba->w + x) * 4;
            out[0] = 255;
            out[1] = 255;
            out[2] = 255;
            out[3] = source[x * 4 + 3];
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace desktop
