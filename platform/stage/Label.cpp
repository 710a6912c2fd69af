/*
 * Draws a string as textures: one for the text itself and, when enabled, one each for an outline
 * and a shadow held by child sprites. The setters store their value and call updateContent, which
 * picks the font size, lays out the text and passes the layout to showLayers, or to showNothing
 * when there is nothing to draw. Sizes are kept in design units and multiplied by the director's
 * content scale for the rasterizer, so layouts and canvases are in pixels. While updates are
 * deferred, updateContent only notes that work is due, and the lines and rendered font size stay
 * as they were.
 */
#include "platform/stage/Label.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Utf8.hpp"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

const std::string fallbackFont = std::string(kSystemFontFolder) + "/DejaVuSans.ttf";
constexpr int maxTextureSide = 8192;

// Replaces a scale of zero or less by 1, because getLineHeight divides by the result and the font
// sizes are multiplied by it.
float contentScale() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
}

// Copies glyph coverage into the canvas, tinted; the brighter coverage wins where glyphs meet.
void blit(std::vector<std::uint8_t>& canvas, int canvasWidth, int canvasHeight, const Image& line,
          int left, int top, const Color4B& color) {
    for (int y = 0; y < line.height; ++y) {
        const int cy = top + y;
        // Rows and columns outside the canvas are skipped, so a line may start at a negative
        // position or run past the edge, as it can when the layout was clamped.
        if (cy < 0 || cy >= canvasHeight) {
            continue;
        }
        for (int x = 0; x < line.width; ++x) {
            const int cx = left + x;
            if (cx < 0 || cx >= canvasWidth) {
                continue;
            }
            const std::uint8_t coverage =
                line.rgba[(static_cast<std::size_t>(y) * line.width + x) * 4 + 3];
            std::uint8_t* pixel = &canvas[(static_cast<std::size_t>(cy) * canvasWidth + cx) * 4];
            // Coverage and colour alpha multiply: coverage 128 with alpha 128 gives 128 * 128 /
            // 255 = 64. A result of 0 never beats the cleared canvas, so such pixels stay
            // untouched.
            const auto alpha = static_cast<std::uint8_t>(coverage * color.a / 255);
            if (alpha > pixel[3]) {
                pixel[0] = color.r;
                pixel[1] = color.g;
                pixel[2] = color.b;
                pixel[3] = alpha;
            }
        }
    }
}

} // namespace

Label* Label::create() {
    // Autoreleased before init runs, so a label whose init fails is still freed by the pool
    // although the caller gets null.
    auto* label = new Label();
    label->autorelease();
    return label->init() ? label : nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    Label* label = create();
    if (!label) {
        return nullptr;
    }
    // The fields are set directly rather than through the setters, so the text is laid out and
    // rasterised once, by setTTFConfig at the end. Its result is dropped: a missing font still
    // yields a label, in the fallback font.
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->dimensions_ = dimensions;
    label->text_ = text;
    label->setTTFConfig(TTFConfig{fontFile, fontSize, 0});
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, int maxLineWidth) {
    Label* label = create();
    if (!label) {
        return nullptr;
    }
    label->hAlignment_ = hAlignment;
    // A maxLineWidth of 0 leaves the width following the text; the height always follows it here.
    label->dimensions_ = Size(static_cast<float>(maxLineWidth), 0);
    label->text_ = text;
    label->setTTFConfig(config);
    return label;
}

bool Label::init() {
    if (!Sprite::init()) {
        return false;
    }
    // The outline and shadow are children, so they fade with the label only if opacity cascades.
    setCascadeOpacityEnabled(true);
    // Gives a label from plain create() a usable font before any setTTFConfig call.
    fontPath_ = fallbackFont;
    return true;
}

std::size_t Label::getStringLength() const {
    return utf8::length(text_);
}

void Label::setString(const std::string& text) {
    // Skips the costly layout and rasterising when the text has not changed.
    if (text == text_) {
        return;
    }
    text_ = text;
    updateContent();
}

bool Label::setTTFConfig(const TTFConfig& config) {
    config_ = config;
    FileUtils& files = FileUtils::getInstance();
    fontPath_ = files.isFileExist(config.fontFilePath)
                    ? files.fullPathForFilename(config.fontFilePath)
                    : std::string();
    // No font named means the default one; a named font that is missing is an error.
    bool found = !fontPath_.empty() || config.fontFilePath.empty();
    if (fontPath_.empty()) {
        fontPath_ = fallbackFont;
    }
    if (!found) {
        STAGE_LOG_ERROR_DETAIL("font not found: " + config.fontFilePath);
        fontPath_ = fallbackFont;
    }
    // Zero and negative sizes become 12 in the stored config too, so getFontSize reports 12 and
    // not the value passed in.
    if (config_.fontSize <= 0) {
        config_.fontSize = 12;
    }
    if (config_.outlineSize > 0) {
        outlineEnabled_ = true;
    }
    updateContent();
    return found;
}

void Label::setFontFile(const std::string& fontFile) {
    // Changing a copy keeps the size and outline width, and setTTFConfig then repeats the font
    // lookup and the size check.
    TTFConfig config = config_;
    config.fontFilePath = fontFile;
    setTTFConfig(config);
}

void Label::setFontSize(float size) {
    TTFConfig config = config_;
    config.fontSize = size;
    setTTFConfig(config);
}

void Label::setTextColor(const Color4B& color) {
    if (color == textColor_) {
        return;
    }
    // This colour is painted into the texture, so a change means rendering again, unlike the node
    // colour, which is applied through the displayed colour.
    textColor_ = color;
    updateContent();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    setAlignment(h, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment v) {
    setAlignment(hAlignment_, v);
}

void Label::setDimensions(float width, float height) {
    // Negative sides become 0, which means that the side follows the text.
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateContent();
}

void Label::setOverflow(LabelOverflow overflow) {
    overflow_ = overflow;
    updateContent();
}

float Label::shrunkFontSize(const std::vector<std::string>& paragraphs) const {
    const float scale = contentScale();
    FontRasterizer& rasterizer = FontRasterizer::getInstance();
    // Measures at the configured size first. With a scale of 2, size 20 and a box 100 wide, the
    // font is 40 pixels; a widest line of 400 pixels against 200 gives a factor of 0.5 and a first
    // try at size 10.
    const FontSpec font{fontPath_, config_.fontSize * scale, 0};
    float widest = 0;
    for (const auto& line : paragraphs) {
        widest = std::max(widest, rasterizer.measureLine(font, line).width);
    }
    const float height = rasterizer.lineHeight(font) * static_cast<float>(paragraphs.size());
    float factor = 1;
    // The division is reached only when the measured side exceeds a positive limit, so it never
    // divides by zero. The smaller of the two factors wins, so the tighter side decides.
    if (dimensions_.width > 0 && widest > dimensions_.width * scale) {
        factor = std::min(factor, dimensions_.width * scale / widest);
    }
    if (dimensions_.height > 0 && height > dimensions_.height * scale) {
        factor = std::min(factor, dimensions_.height * scale / height);
    }
    // Glyph widths do not scale exactly with the size; step down until the text fits.
    float size = config_.fontSize * factor;
    // Text that already fits has a factor of 1 and skips the loop. Otherwise each miss takes off 5
    // percent, such as 10 to 9.5, for at most 20 tries or until the size is 1 or less, so the
    // result may still not fit a very small box.
    for (int step = 0; step < 20 && factor < 1 && size > 1; ++step) {
        const FontSpec smaller{fontPath_, size * scale, 0};
        float width = 0;
        for (const auto& line : paragraphs) {
            width = std::max(width, rasterizer.measureLine(smaller, line).width);
        }
        const float high = rasterizer.lineHeight(smaller) * static_cast<float>(paragraphs.size());
        const bool fitsWidth = dimensions_.width <= 0 || width <= dimensions_.width * scale;
        const bool fitsHeight = dimensions_.height <= 0 || high <= dimensions_.height * scale;
        if (fitsWidth && fitsHeight) {
            break;
        }
        size *= 0.95f;
    }
    return size;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    // A size of zero or less turns the outline off, yet the colour is stored either way.
    outlineEnabled_ = outlineSize > 0;
    outlineColor_ = color;
    config_.outlineSize = std::max(0, outlineSize);
    updateContent();
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    updateContent();
}

void Label::disableEffect() {
    outlineEnabled_ = false;
    shadowEnabled_ = false;
    config_.outlineSize = 0;
    updateContent();
}

// Turns design units into pixels at the current rendered size, so updateContent must set
// renderingFontSize_ before calling this. The outline is rounded to whole pixels: width 1 at scale
// 1.5 becomes 2.
FontSpec Label::fontSpec(int outlineSize) const {
    return FontSpec{fontPath_, renderingFontSize_ * contentScale(),
                    static_cast<int>(std::lround(outlineSize * contentScale()))};
}

float Label::getLineHeight() const {
    // Measured in pixels, then divided by the scale to return design units.
    return FontRasterizer::getInstance().lineHeight(fontSpec(0)) / contentScale();
}

Texture2D* Label::renderLayer(const TextLayout& layout, const FontSpec& font,
                              const Color4B& color) const {
    FontRasterizer& rasterizer = FontRasterizer::getInstance();
    std::vector<std::uint8_t> canvas;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) {
            continue;
        }
        const Image line = rasterizer.renderLine(font, layout.lines[i]);
        if (!line.hasPixels()) {
            continue;
        }
        // The canvas is allocated only once a line has pixels. Text made of blanks alone leaves it
        // empty, and the texture is then created from a null pointer with the full canvas size.
        if (canvas.empty()) {
            canvas.assign(static_cast<std::size_t>(layout.canvasWidth) * layout.canvasHeight * 4,
                          0);
        }
        // An outlined line is larger by the outline on every side.
        const int left = layout.margin + layout.lineLefts[i] - font.outlineSize;
        // Taking the outline off again keeps the glyphs of all layers aligned. With margin 4, line
        // left 10 and outline 4, the outlined image starts at 10 and its glyphs at 14, where the
        // plain text starts.
        const int top = layout.margin + layout.lineTop(i) - font.outlineSize;
        blit(canvas, layout.canvasWidth, layout.canvasHeight, line, left, top, color);
    }
    return Texture2D::createWithPixels(canvas.empty() ? nullptr : canvas.data(), layout.canvasWidth,
                                       layout.canvasHeight);
}

void Label::showEffect(RefPtr<Sprite>& sprite, int localZOrder, Texture2D* texture,
                       const Vec2& at) {
    // The sprite is created on first use and then reused; turning an effect off merely hides it.
    // Being a protected child keeps it out of the list that callers add to and search.
    if (!sprite) {
        sprite = Sprite::create();
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        addProtectedChild(sprite.get(), localZOrder);
    }
    sprite->setVisible(true);
    sprite->setTexture(texture);
    const Size size = texture->getContentSize();
    sprite->setTextureRect(Rect(0, 0, size.width, size.height));
    sprite->setPosition(at);
}

void Label::endUpdates() {
    // Calls may nest, and only the outermost end does the work, if any was asked for. An extra end
    // without a begin is ignored.
    if (deferredUpdates_ > 0 && --deferredUpdates_ == 0 && updatePending_) {
        updateContent();
    }
}

TextBox Label::textBox() const {
    const float scale = contentScale();
    TextBox box;
    box.width = dimensions_.width * scale;
    box.height = dimensions_.height * scale;
    box.hAlignment = hAlignment_;
    box.vAlignment = vAlignment_;
    // A shrinking label keeps its lines; the smaller font makes them fit.
    box.wrap = overflow_ != LabelOverflow::SHRINK;
    // Uses the rounded pixel width from fontSpec, the same one the outline is rasterised with, so
    // the margin matches it exactly.
    box.margin = outlineEnabled_ ? fontSpec(config_.outlineSize).outlineSize : 0;
    box.maxCanvasSide = maxTextureSide;
    return box;
}

void Label::showNothing() {
    setTexture(nullptr);
    setTextureRect(Rect(0, 0, 0, 0));
    // An empty label still takes up its fixed box, if it has one.
    setContentSize(dimensions_);
    for (auto* sprite : {outlineSprite_.get(), shadowSprite_.get()}) {
        if (sprite) {
            sprite->setVisible(false);
        }
    }
}

void Label::showLayers(const TextLayout& layout, const FontSpec& font) {
    // The layers are rendered from one layout onto canvases of equal size, so they line up without
    // further offsets. The plain text keeps the outline margin as well.
    Texture2D* text = renderLayer(layout, font, textColor_);
    setTexture(text);
    const Size size = text->getContentSize();
    setTextureRect(Rect(0, 0, size.width, size.height));
    // The shadow follows the outlined glyphs when there is an outline.
    const FontSpec outlined = outlineEnabled_ ? fontSpec(config_.outlineSize) : font;
    if (outlineEnabled_) {
        // The negative orders put both sprites before the label's own drawing, with the shadow at
        // -2 beneath the outline at -1.
        showEffect(outlineSprite_, -1, renderLayer(layout, outlined, outlineColor_), Vec2::ZERO);
    } else if (outlineSprite_) {
        outlineSprite_->setVisible(false);
    }
    if (shadowEnabled_) {
        showEffect(shadowSprite_, -2, renderLayer(layout, outlined, shadowColor_),
                   Vec2(shadowOffset_.width, shadowOffset_.height));
    } else if (shadowSprite_) {
        shadowSprite_->setVisible(false);
    }
}

void Label::updateContent() {
    if (deferredUpdates_ > 0) {
        updatePending_ = true;
        return;
    }
    updatePending_ = false;
    // Shrinking measures whole paragraphs, since textBox turns wrapping off in that mode.
    renderingFontSize_ = overflow_ == LabelOverflow::SHRINK ? shrunkFontSize(splitParagraphs(text_))
                                                            : config_.fontSize;
    const FontSpec font = fontSpec(0);
    FontRasterizer& rasterizer = FontRasterizer::getInstance();
    // The metrics refer to the local font and rasterizer, so they must not outlive this call.
    const TextMetrics metrics{
        [&](const std::string& line) { return rasterizer.measureLine(font, line).width; },
        rasterizer.lineHeight(font)};
    const TextLayout layout = layOutText(text_, metrics, textBox());
    // Stored before the check for nothing to draw, so getLines matches the text even when no
    // texture is shown.
    lines_ = layout.lines;
    if (layout.clamped) {
        // Larger than any texture can be: show what fits rather than fail to draw at all.
        STAGE_LOG_ERROR_DETAIL("text too large for one texture, cut to fit: " +
                               text_.substr(0, 40));
    }
    if (text_.empty() || layout.canvasWidth <= 0 || layout.canvasHeight <= 0) {
        showNothing();
        return;
    }
    showLayers(layout, font);
}

} // namespace stage
