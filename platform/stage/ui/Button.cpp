/*
 * Shows a button as three stacked pictures, of which one is visible, and an optional title label
 * on top. Loading a picture records its name and whether it was found; the press-state hooks read
 * those flags to choose between the state's own picture and the normal one. Size changes pass
 * through layoutRenderers, which centres and stretches the pictures. The renderers are created
 * after Widget::init, so code that the base class can reach during initialisation has to cope with
 * null renderers.
 */
#include "platform/stage/ui/Button.hpp"

#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/TextureCache.hpp"

namespace stage::ui {

namespace {

// About 65 % of full brightness (166 / 255), used when there is no disabled picture.
const Color3B disabledTint(166, 166, 166);

} // namespace

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType texType) {
    Button* button = create();
    if (button) {
        // Must follow create(), because loading writes into the renderers that init() makes.
        button->loadTextures(normalImage, selectedImage, disableImage, texType);
    }
    return button;
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    initRenderer();
    setTouchEnabled(true);
    return true;
}

void Button::initRenderer() {
    normalRenderer_ = Scale9Sprite::create();
    pressedRenderer_ = Scale9Sprite::create();
    disabledRenderer_ = Scale9Sprite::create();
    for (Scale9Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        renderer->setScale9Enabled(scale9Enabled_);
        // Pictures go in at -2 and the title at -1, which keeps the title above them.
        addProtectedChild(renderer, -2, -1);
    }
    pressedRenderer_->setVisible(false);
    disabledRenderer_->setVisible(false);
}

// Returns whether a picture was found. Callers store the result as the loaded flag that decides
// the fallback.
bool Button::loadInto(Scale9Sprite* renderer, const std::string& name, TextureResType texType) {
    if (name.empty()) {
        return false; // no picture of this kind: the state falls back to the normal one
    }
    SpriteFrame* frame = nullptr;
    if (texType == TextureResType::PLIST) {
        frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    } else if (Texture2D* texture = TextureCache::getInstance().addImage(name)) {
        frame = SpriteFrame::create(texture, Rect(Vec2::ZERO, texture->getContentSizeInPixels()));
    }
    if (!frame) {
        return false;
    }
    // Passes the stored insets along, so insets set before a picture is loaded still apply to it.
    renderer->setSpriteFrame(frame, capInsets_);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& selected,
                          const std::string& disabled, TextureResType texType) {
    loadTextureNormal(normal, texType);
    loadTexturePressed(selected, texType);
    loadTextureDisabled(disabled, texType);
}

void Button::loadTextureNormal(const std::string& name, TextureResType texType) {
    // Name and source are kept even if loading fails, because copySpecialProperties replays them
    // on a clone.
    normalName_ = name;
    normalType_ = texType;
    normalTextureLoaded_ = loadInto(normalRenderer_.get(), name, texType);
    // Only the normal picture can set the button's size; pressed and disabled ones are stretched
    // to fit it.
    adaptSizeToNormalPicture();
    layoutRenderers();
}

void Button::loadTexturePressed(const std::string& name, TextureResType texType) {
    pressedName_ = name;
    pressedType_ = texType;
    pressedTextureLoaded_ = loadInto(pressedRenderer_.get(), name, texType);
    layoutRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType texType) {
    disabledName_ = name;
    disabledType_ = texType;
    disabledTextureLoaded_ = loadInto(disabledRenderer_.get(), name, texType);
    layoutRenderers();
    // A button that is already disabled may be showing the tinted normal picture; running the hook
    // again switches it to the new disabled picture.
    if (!isBright()) {
        onPressStateChangedToDisabled();
    }
}

// Makes the button as large as its normal picture, for example 120 x 40, unless the ignore flag
// says that the size is set from outside.
void Button::adaptSizeToNormalPicture() {
    if (isIgnoreContentAdaptWithSize() || !normalTextureLoaded_) {
        return;
    }
    adaptingSize_ = true;
    setContentSize(normalRenderer_->getOriginalSize());
    adaptingSize_ = false;
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    // The base class must store the flag first, since the next call reads it.
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSizeToNormalPicture();
    layoutRenderers();
}

// Centres everything: for a size of 100 x 40 the centre is (50, 20). The middle anchor also makes
// zooming grow evenly on all sides.
void Button::layoutRenderers() {
    const Size& size = getContentSize();
    const Vec2 centre(size.width / 2, size.height / 2);
    for (Scale9Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        if (!renderer) {
            continue;
        }
        renderer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        renderer->setPosition(centre);
        renderer->setContentSize(size);
    }
    if (titleRenderer_) {
        titleRenderer_->setPosition(centre);
    }
}

void Button::onContentSizeChanged() {
    Widget::onContentSizeChanged();
    layoutRenderers();
}

void Button::setScale9Enabled(bool enabled) {
    // Stored as well as applied, because initRenderer reads it when it creates the renderers.
    scale9Enabled_ = enabled;
    for (Scale9Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        if (renderer) {
            renderer->setScale9Enabled(enabled);
        }
    }
    layoutRenderers();
}

void Button::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    for (Scale9Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        if (renderer) {
            renderer->setCapInsets(capInsets);
        }
    }
}

void Button::showOnly(Scale9Sprite* shown) {
    for (Scale9Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        if (renderer) {
            renderer->setVisible(renderer == shown);
        }
    }
}

// Scales the normal and pressed pictures and the title together, so they match when the visible
// picture changes. The disabled picture is left out and keeps its scale.
void Button::zoomTo(float scale, bool animated) {
    for (Node* node :
         {static_cast<Node*>(normalRenderer_.get()), static_cast<Node*>(pressedRenderer_.get()),
          static_cast<Node*>(titleRenderer_.get())}) {
        if (!node) {
            continue;
        }
        // A zoom still running would keep changing the scale and override the new target, so it is
        // stopped first.
        node->stopActionByTag(ZOOM_ACTION_TAG);
        if (animated) {
            auto* zoom = ScaleTo::create(ZOOM_ACTION_DURATION, scale);
            zoom->setTag(ZOOM_ACTION_TAG);
            node->runAction(zoom);
        } else {
            node->setScale(scale);
        }
    }
}

void Button::onPressStateChangedToNormal() {
    if (!normalRenderer_) {
        return; // still initialising
    }
    showOnly(normalRenderer_.get());
    // Clears the grey that the disabled state may have left behind.
    normalRenderer_->setColor(Color3B::WHITE);
    zoomTo(1.0f, pressedActionEnabled_);
}

void Button::onPressStateChangedToPressed() {
    if (!normalRenderer_) {
        return; // still initialising
    }
    normalRenderer_->setColor(Color3B::WHITE);
    if (pressedTextureLoaded_) {
        showOnly(pressedRenderer_.get());
        // A pressed picture is feedback in itself, so it zooms only when the action is enabled.
        // With the default zoom scale of 0.1 the target is 1.1.
        if (pressedActionEnabled_) {
            zoomTo(1.0f + zoomScale_, true);
        }
        return;
    }
    showOnly(normalRenderer_.get());
    // Without a pressed picture the zoom is the only feedback, so it always happens: animated when
    // the action is enabled, otherwise at once.
    zoomTo(1.0f + zoomScale_, pressedActionEnabled_);
}

void Button::onPressStateChangedToDisabled() {
    if (!normalRenderer_) {
        return; // still initialising
    }
    // Drops any press zoom immediately, so a button disabled while held does not stay enlarged.
    zoomTo(1.0f, false);
    if (disabledTextureLoaded_) {
        showOnly(disabledRenderer_.get());
        normalRenderer_->setColor(Color3B::WHITE);
        return;
    }
    showOnly(normalRenderer_.get());
    normalRenderer_->setColor(disabledTint);
}

Label* Button::getTitleRenderer() {
    if (!titleRenderer_) {
        titleRenderer_ = Label::create();
        titleRenderer_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        titleRenderer_->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        addTitleRenderer(titleRenderer_.get());
        // Brings a label created inside an open batch up to the button's depth. With two batches
        // open it gets two beginUpdates calls, matching the two endUpdates calls still to come.
        for (int i = 0; i < deferredUpdates_; ++i) {
            titleRenderer_->beginUpdates();
        }
        layoutRenderers();
    }
    return titleRenderer_.get();
}

void Button::addTitleRenderer(Label* title) {
    addProtectedChild(title, -1, -1);
}

void Button::beginUpdates() {
    // Counted even without a title, so that getTitleRenderer can catch up later.
    ++deferredUpdates_;
    if (titleRenderer_) {
        titleRenderer_->beginUpdates();
    }
}

void Button::endUpdates() {
    // An endUpdates without a matching begin is ignored, which keeps the count from going
    // negative.
    if (deferredUpdates_ == 0) {
        return;
    }
    --deferredUpdates_;
    if (titleRenderer_) {
        titleRenderer_->endUpdates();
    }
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that does not exist should not create a label.
    if (text.empty() && !titleRenderer_) {
        return;
    }
    getTitleRenderer()->setString(text);
}

std::string Button::getTitleText() const {
    return titleRenderer_ ? titleRenderer_->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color) {
    // The title colour has no alpha of its own, so the text is made fully opaque; getTitleColor
    // drops the alpha again.
    getTitleRenderer()->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
    if (!titleRenderer_) {
        return Color3B::WHITE;
    }
    const Color4B& c = titleRenderer_->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size) {
    getTitleRenderer()->setFontSize(size);
}

float Button::getTitleFontSize() const {
    // Getters report a default instead of creating the label, so asking for the size leaves the
    // button unchanged.
    return titleRenderer_ ? titleRenderer_->getFontSize() : 12.0f;
}

void Button::setTitleFontName(const std::string& fontName) {
    getTitleRenderer()->setFontFile(fontName);
}

std::string Button::getTitleFontName() const {
    return titleRenderer_ ? titleRenderer_->getTTFConfig().fontFilePath : std::string();
}

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v) {
    getTitleRenderer()->setAlignment(h, v);
}

Node* Button::getVirtualRenderer() const {
    // Disabled is tested before highlighted, so it wins if both hold.
    if (!isBright()) {
        return disabledTextureLoaded_ ? disabledRenderer_.get() : normalRenderer_.get();
    }
    if (isHighlighted() && pressedTextureLoaded_) {
        return pressedRenderer_.get();
    }
    return normalRenderer_.get();
}

void Button::copySpecialProperties(const Widget* model) {
    const auto* button = dynamic_cast<const Button*>(model);
    if (!button) {
        return;
    }
    // Scale-9 mode and insets come before the pictures, because loadInto hands the insets to each
    // new frame.
    scale9Enabled_ = button->scale9Enabled_;
    capInsets_ = button->capInsets_;
    setScale9Enabled(scale9Enabled_);
    const Size size = getContentSize();
    // Loads by name again, so the clone fills its own renderers and gets its own loaded flags.
    loadTextureNormal(button->normalName_, button->normalType_);
    loadTexturePressed(button->pressedName_, button->pressedType_);
    loadTextureDisabled(button->disabledName_, button->disabledType_);
    if (isIgnoreContentAdaptWithSize()) {
        setContentSize(size);
    }
    pressedActionEnabled_ = button->pressedActionEnabled_;
    zoomScale_ = button->zoomScale_;
    // The title is copied only if the model has one; otherwise getTitleRenderer would give the
    // clone an empty label.
    if (button->titleRenderer_) {
        Label* title = getTitleRenderer();
        title->setTTFConfig(button->titleRenderer_->getTTFConfig());
        title->setTextColor(button->titleRenderer_->getTextColor());
        title->setString(button->titleRenderer_->getString());
        title->setAnchorPoint(button->titleRenderer_->getAnchorPoint());
    }
}

} // namespace stage::ui
