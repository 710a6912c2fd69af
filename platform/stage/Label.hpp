#pragma once

#include "platform/stage/FontRasterizer.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/TextLayout.hpp"

#include <string>
#include <vector>

namespace stage {

/// What a label with fixed dimensions does with text that does not fit: wrap it into lines, or
/// keep its lines and make the font smaller until they fit the box.
enum class LabelOverflow { WRAP, SHRINK };

/// How a TrueType label is drawn: the font file (a resource name or full path), its size in
/// design units and the outline width in pixels.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;
};

/// UTF-8 text drawn with a TrueType font. The text is laid out into lines (wrapped at the width of
/// the dimensions when they are set, and at every '\n'), rasterised at the screen's pixel density
/// and shown as one texture; the displayed colour tints it. An outline and a drop shadow are drawn
/// as copies behind the text.
class Label : public Sprite {
  public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0);
    bool init() override;

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The number of characters (code points).
    std::size_t getStringLength() const;

    /// A font that cannot be found falls back to the system's DejaVu Sans, with the error line.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config_; }
    void setFontFile(const std::string& fontFile);
    void setFontSize(float size);
    float getFontSize() const { return config_.fontSize; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    /// A fixed box for the text (0 for a side that follows the text); text wider than a fixed
    /// width wraps.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions_.height); }
    void setOverflow(LabelOverflow overflow);
    LabelOverflow getOverflow() const { return overflow_; }
    /// The font size the text is drawn at (smaller than the set one when shrunk to fit).
    float getRenderingFontSize() const { return renderingFontSize_; }

    void enableOutline(const Color4B& color, int outlineSize);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128),
                      const Size& offset = Size(2, -2));
    void disableEffect();
    bool isOutlineEnabled() const { return outlineEnabled_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }

    /// The laid-out lines of the current text.
    const std::vector<std::string>& getLines() const { return lines_; }
    float getLineHeight() const;

    /// Lays the text out and rasterises it again (every setter that changes the look does).
    void updateContent();
    /// Between these, changes are gathered and the text is laid out once at the end (a layout
    /// file sets several properties in a row). Sizes are not updated until then.
    void beginUpdates() { ++deferredUpdates_; }
    void endUpdates();

  protected:
    Label() = default;

  private:
    TextBox textBox() const;
    void showNothing();
    void showLayers(const TextLayout& layout, const FontSpec& font);
    void showEffect(RefPtr<Sprite>& sprite, int localZOrder, Texture2D* texture, const Vec2& at);
    Texture2D* renderLayer(const TextLayout& layout, const FontSpec& font,
                           const Color4B& color) const;
    FontSpec fontSpec(int outlineSize) const;
    float shrunkFontSize(const std::vector<std::string>& paragraphs) const;

    std::string text_;
    TTFConfig config_;
    std::string fontPath_;
    Color4B textColor_ = Color4B::WHITE;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    Size dimensions_;
    std::vector<std::string> lines_;
    bool outlineEnabled_ = false;
    Color4B outlineColor_ = Color4B::BLACK;
    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B(0, 0, 0, 128);
    Size shadowOffset_ = Size(2, -2);
    RefPtr<Sprite> outlineSprite_;
    RefPtr<Sprite> shadowSprite_;
    LabelOverflow overflow_ = LabelOverflow::WRAP;
    float renderingFontSize_ = 12;
    int deferredUpdates_ = 0;
    bool updatePending_ = false;
};

} // namespace stage
