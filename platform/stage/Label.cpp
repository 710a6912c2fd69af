#include "platform/stage/Label.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/ErrorDetail.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Utf8.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace stage {

namespace {

const std::string fallbackFont = std::string(kSystemFontFolder) + "/DejaVuSans.ttf";
constexpr int maxTextureSide = 8192;

float contentScale() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    return scale > 0 ? scale : 1.0f;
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
    paragraphs.push_back(current);
    return paragraphs;
}

// Copies glyph coverage into the canvas, tinted; the brighter coverage wins where glyphs meet.
void blit(std::vector<std::uint8_t>& canvas, int canvasWidth, int canvasHeight, const Image& line,
          int left, int top, const Color4B& color) {
    for (int y = 0; y < line.height; ++y) {
        const int cy = top + y;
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

struct Label::Layout {
    int canvasWidth = 0;
    int canvasHeight = 0;
    int margin = 0; // room for the outline on every side
    float lineHeight = 0;
    std::vector<float> lineWidths;
    std::vector<int> lineLefts;
    int firstLineTop = 0;
};

Label* Label::create() {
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
    label->dimensions_ = Size(static_cast<float>(maxLineWidth), 0);
    label->text_ = text;
    label->setTTFConfig(config);
    return label;
}

bool Label::init() {
    if (!Sprite::init()) {
        return false;
    }
    setCascadeOpacityEnabled(true);
    fontPath_ = fallbackFont;
    return true;
}

std::size_t Label::getStringLength() const {
    return utf8::length(text_);
}

void Label::setString(const std::string& text) {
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
    const FontSpec font{fontPath_, config_.fontSize * scale, 0};
    float widest = 0;
    for (const auto& line : paragraphs) {
        widest = std::max(widest, rasterizer.measureLine(font, line).width);
    }
    const float height = rasterizer.lineHeight(font) * static_cast<float>(paragraphs.size());
    float factor = 1;
    if (dimensions_.width > 0 && widest > dimensions_.width * scale) {
        factor = std::min(factor, dimensions_.width * scale / widest);
    }
    if (dimensions_.height > 0 && height > dimensions_.height * scale) {
        factor = std::min(factor, dimensions_.height * scale / height);
    }
    // Glyph widths do not scale exactly with the size; step down until the text fits.
    float size = config_.fontSize * factor;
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

FontSpec Label::fontSpec(int outlineSize) const {
    return FontSpec{fontPath_, renderingFontSize_ * contentScale(),
                    static_cast<int>(std::lround(outlineSize * contentScale()))};
}

float Label::getLineHeight() const {
    return FontRasterizer::getInstance().lineHeight(fontSpec(0)) / contentScale();
}

std::vector<std::string> Label::wrapParagraph(const std::string& paragraph, const FontSpec& font,
                                              float maxWidthPixels) const {
    FontRasterizer& rasterizer = FontRasterizer::getInstance();
    if (maxWidthPixels <= 0 || rasterizer.measureLine(font, paragraph).width <= maxWidthPixels) {
        return {paragraph};
    }
    std::vector<std::string> lines;
    std::string line;
    auto fits = [&](const std::string& text) {
        return rasterizer.measureLine(font, text).width <= maxWidthPixels;
    };
    std::istringstream words(paragraph);
    std::string word;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (fits(candidate)) {
            line = candidate;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        // A word wider than the box is broken between characters.
        std::string piece;
        for (char32_t c : utf8::decode(word)) {
            const std::string next = piece + utf8::encode({c});
            if (!piece.empty() && !fits(next)) {
                lines.push_back(piece);
                piece = utf8::encode({c});
            } else {
                piece = next;
            }
        }
        line = piece;
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

Texture2D* Label::renderLayer(const Layout& layout, const FontSpec& font,
                              const Color4B& color) const {
    FontRasterizer& rasterizer = FontRasterizer::getInstance();
    std::vector<std::uint8_t> canvas;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) {
            continue;
        }
        const Image line = rasterizer.renderLine(font, lines_[i]);
        if (!line.hasPixels()) {
            continue;
        }
        if (canvas.empty()) {
            canvas.assign(static_cast<std::size_t>(layout.canvasWidth) * layout.canvasHeight * 4,
                          0);
        }
        const int left = layout.margin + layout.lineLefts[i] - font.outlineSize;
        const int top = layout.margin + layout.firstLineTop +
                        static_cast<int>(std::lround(i * layout.lineHeight)) - font.outlineSize;
        blit(canvas, layout.canvasWidth, layout.canvasHeight, line, left, top, color);
    }
    Texture2D* texture = Texture2D::createWithPixels(canvas.empty() ? nullptr : canvas.data(),
                                                     layout.canvasWidth, layout.canvasHeight);
    return texture;
}

Sprite* Label::effectSprite(RefPtr<Sprite>& sprite, int localZOrder) {
    if (!sprite) {
        sprite = Sprite::create();
        sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        addProtectedChild(sprite.get(), localZOrder);
    }
    sprite->setVisible(true);
    return sprite.get();
}

void Label::endUpdates() {
    if (deferredUpdates_ > 0 && --deferredUpdates_ == 0 && updatePending_) {
        updateContent();
    }
}

void Label::updateContent() {
    if (deferredUpdates_ > 0) {
        updatePending_ = true;
        return;
    }
    updatePending_ = false;
    const float scale = contentScale();
    const std::vector<std::string> paragraphs = splitParagraphs(text_);
    const bool shrink = overflow_ == LabelOverflow::SHRINK;
    renderingFontSize_ = shrink ? shrunkFontSize(paragraphs) : config_.fontSize;
    const FontSpec font = fontSpec(0);
    FontRasterizer& rasterizer = FontRasterizer::getInstance();

    lines_.clear();
    for (const std::string& paragraph : paragraphs) {
        if (shrink) {
            lines_.push_back(paragraph);
            continue;
        }
        for (auto& line : wrapParagraph(paragraph, font, dimensions_.width * scale)) {
            lines_.push_back(std::move(line));
        }
    }
    Layout layout;
    layout.margin = outlineEnabled_ ? fontSpec(config_.outlineSize).outlineSize : 0;
    layout.lineHeight = rasterizer.lineHeight(font);
    float widest = 0;
    for (const auto& line : lines_) {
        layout.lineWidths.push_back(line.empty() ? 0 : rasterizer.measureLine(font, line).width);
        widest = std::max(widest, layout.lineWidths.back());
    }
    const float textHeight = layout.lineHeight * static_cast<float>(lines_.size());
    const float boxWidth = dimensions_.width > 0 ? dimensions_.width * scale : widest;
    const float boxHeight = dimensions_.height > 0 ? dimensions_.height * scale : textHeight;
    for (float width : layout.lineWidths) {
        const float room = boxWidth - width;
        const float left = hAlignment_ == TextHAlignment::LEFT     ? 0
                           : hAlignment_ == TextHAlignment::CENTER ? room / 2
                                                                   : room;
        layout.lineLefts.push_back(static_cast<int>(std::lround(left)));
    }
    const float room = boxHeight - textHeight;
    layout.firstLineTop =
        static_cast<int>(std::lround(vAlignment_ == TextVAlignment::TOP      ? 0
                                     : vAlignment_ == TextVAlignment::CENTER ? room / 2
                                                                             : room));
    layout.canvasWidth = static_cast<int>(std::ceil(boxWidth)) + 2 * layout.margin;
    layout.canvasHeight = static_cast<int>(std::ceil(boxHeight)) + 2 * layout.margin;
    if (layout.canvasWidth > maxTextureSide || layout.canvasHeight > maxTextureSide) {
        // Larger than any texture can be: show what fits rather than fail to draw at all.
        STAGE_LOG_ERROR_DETAIL("text too large for one texture, cut to fit: " +
                               text_.substr(0, 40));
        layout.canvasWidth = std::min(layout.canvasWidth, maxTextureSide);
        layout.canvasHeight = std::min(layout.canvasHeight, maxTextureSide);
    }

    if (text_.empty() || layout.canvasWidth <= 0 || layout.canvasHeight <= 0) {
        setTexture(nullptr);
        setTextureRect(Rect(0, 0, 0, 0));
        setContentSize(dimensions_);
        for (auto* sprite : {outlineSprite_.get(), shadowSprite_.get()}) {
            if (sprite) {
                sprite->setVisible(false);
            }
        }
        return;
    }
    Texture2D* text = renderLayer(layout, font, textColor_);
    setTexture(text);
    const Size size = text->getContentSize();
    setTextureRect(Rect(0, 0, size.width, size.height));

    Texture2D* outline = nullptr;
    if (outlineEnabled_) {
        outline = renderLayer(layout, fontSpec(config_.outlineSize), outlineColor_);
        Sprite* sprite = effectSprite(outlineSprite_, -1);
        sprite->setTexture(outline);
        sprite->setTextureRect(Rect(0, 0, size.width, size.height));
        sprite->setPosition(Vec2::ZERO);
    } else if (outlineSprite_) {
        outlineSprite_->setVisible(false);
    }
    if (shadowEnabled_) {
        Sprite* sprite = effectSprite(shadowSprite_, -2);
        sprite->setTexture(
            renderLayer(layout, outline ? fontSpec(config_.outlineSize) : font, shadowColor_));
        sprite->setTextureRect(Rect(0, 0, size.width, size.height));
        sprite->setPosition(Vec2(shadowOffset_.width, shadowOffset_.height));
    } else if (shadowSprite_) {
        shadowSprite_->setVisible(false);
    }
}

} // namespace stage
