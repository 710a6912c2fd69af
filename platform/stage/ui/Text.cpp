/*
 * Puts a label inside a widget and keeps the two sizes and positions in step. Setters that can
 * change the label's measured size forward to it and then call labelChanged, while colour,
 * alignment and shadow setters only forward. Code that changes the label directly must call
 * labelChanged afterwards, as create and the copying code do.
 */
#include "platform/stage/ui/Text.hpp"

namespace stage::ui {

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (!widget) {
        return nullptr;
    }
    // Font and text go straight to the label, so the widget is measured once, after both are set.
    widget->label_->setTTFConfig(TTFConfig{fontName, fontSize, 0});
    widget->label_->setString(text);
    widget->labelChanged();
    return widget;
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    label_ = Label::create();
    label_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    addProtectedChild(label_.get(), -1);
    labelChanged();
    return true;
}

// With the flag clear the widget takes the label's size; with it set the widget keeps its own. The
// label is centred in either case, even if the size did not change.
void Text::labelChanged() {
    if (!isIgnoreContentAdaptWithSize()) {
        setContentSize(label_->getContentSize());
    }
    const Size& size = getContentSize();
    label_->setPosition(Vec2(size.width / 2, size.height / 2));
}

void Text::endUpdates() {
    // The label has to finish its held-back layout before its size is read.
    label_->endUpdates();
    labelChanged();
}

void Text::onContentSizeChanged() {
    Widget::onContentSizeChanged();
    // The label is null while the base class initialises.
    if (label_) {
        const Size& size = getContentSize();
        label_->setPosition(Vec2(size.width / 2, size.height / 2));
    }
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    labelChanged();
}

void Text::setFontName(const std::string& fontName) {
    label_->setFontFile(fontName);
    labelChanged();
}

void Text::setFontSize(float size) {
    label_->setFontSize(size);
    labelChanged();
}

void Text::setTextColor(const Color4B& color) {
    label_->setTextColor(color);
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    label_->setHorizontalAlignment(alignment);
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    label_->setVerticalAlignment(alignment);
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    labelChanged();
}

void Text::enableOutline(const Color4B& color, int outlineSize) {
    label_->enableOutline(color, outlineSize);
    labelChanged();
}

void Text::enableShadow(const Color4B& color, const Size& offset) {
    label_->enableShadow(color, offset);
}

void Text::disableEffect() {
    label_->disableEffect();
    labelChanged();
}

// Text looks the same in each press state.
void Text::onPressStateChangedToNormal() {}
void Text::onPressStateChangedToPressed() {}
void Text::onPressStateChangedToDisabled() {}

void Text::copySpecialProperties(const Widget* model) {
    const auto* text = dynamic_cast<const Text*>(model);
    if (!text) {
        return;
    }
    // Everything is set on the label first, so the size is taken once from the finished text.
    label_->setTTFConfig(text->label_->getTTFConfig());
    label_->setDimensions(text->label_->getDimensions().width,
                          text->label_->getDimensions().height);
    label_->setAlignment(text->label_->getHorizontalAlignment(),
                         text->label_->getVerticalAlignment());
    label_->setTextColor(text->label_->getTextColor());
    label_->setString(text->label_->getString());
    labelChanged();
}

} // namespace stage::ui
