#pragma once

#include "platform/stage/Label.hpp"
#include "platform/stage/ui/Widget.hpp"

namespace stage::ui {

/// A text widget: a TrueType label that can take touches. Its size follows the text unless a text
/// area is set, in which case the text wraps inside it.
class Text : public Widget {
  public:
    STAGE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    std::size_t getStringLength() const { return label_->getStringLength(); }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return label_->getTTFConfig().fontFilePath; }
    void setFontSize(float size);
    float getFontSize() const { return label_->getFontSize(); }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }
    /// Zero follows the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return label_->getDimensions(); }
    void enableOutline(const Color4B& color, int outlineSize);
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128),
                      const Size& offset = Size(2, -2));
    void disableEffect();

    Label* getVirtualRenderer() const { return label_.get(); }
    /// Several changes laid out once (see Label::beginUpdates).
    void beginUpdates() { label_->beginUpdates(); }
    void endUpdates();

  protected:
    Text() = default;
    Widget* createCloneInstance() const override { return Text::create(); }
    void copySpecialProperties(const Widget* model) override;
    void onContentSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

  private:
    void labelChanged();

    RefPtr<Label> label_;
};

} // namespace stage::ui
