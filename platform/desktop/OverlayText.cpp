/*
 * Builds a sprite showing one line of text in a DejaVu font from the system font folder. The text
 * is rasterised at the screen's density and the sprite is scaled back by the same factor, which
 * keeps the glyphs sharp without changing their size.
 */
#include "platform/desktop/OverlayText.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/FontRasterizer.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/Texture2D.hpp"

#include <filesystem>

namespace desktop {
std::string OverlayText::findFont(bool bold) {
    const std::string path =
        std::string(stage::kSystemFontFolder) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    std::error_code error;
    // With the error code overload a failed lookup counts as "not a file" instead of throwing, and
    // the caller gets an empty path.
    return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

stage::Sprite* OverlayText::create(const std::string& utf8, float points,
                                   const stage::Color3B& color, bool bold) {
    stage::Director* director = stage::Director::getInstance();
    // Never below 1, so a small window does not lower the raster size: at scale 2, 10 points are
    // drawn at size 20 and the sprite's scale is halved; at 0.5 they stay at 10.
    const float density = std::max(1.0f, director->getScaleY());
    stage::FontSpec spec;
    spec.fontPath = findFont(bold);
    spec.fontSize = points * density;
    stage::Image image = stage::FontRasterizer::getInstance().renderLine(spec, utf8);
    stage::Sprite* sprite = nullptr;
    if (image.hasPixels()) {
        stage::Texture2D* texture =
            stage::Texture2D::createWithPixels(image.rgba.data(), image.width, image.height);
        sprite = stage::Sprite::createWithTexture(texture);
        sprite->setScale(director->getContentScaleFactor() / density);
    } else {
        // With no pixels to show, the caller still gets a sprite, one without this text's texture.
        sprite = stage::Sprite::create();
    }
    sprite->setColor(color);
    return sprite;
}

} // namespace desktop
