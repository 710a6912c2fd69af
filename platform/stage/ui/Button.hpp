#pragma once

#include "platform/stage/Label.hpp"
#include "platform/stage/Scale9Sprite.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <string>

namespace stage::ui {

/// Where a widget's picture comes from: a picture file or a frame of the loaded sheets.
enum class TextureResType { LOCAL, PLIST };

/// A touch-enabled widget with a normal, a pressed and a disabled picture and an optional title.
/// While pressed it shows the pressed picture (or the normal one) zoomed by the zoom scale: over
/// a short scale action when the pressed action is enabled, at once when there is no pressed
/// picture, not at all otherwise. Disabled, it shows the disabled picture, or the normal one
/// tinted grey. Subclasses change the look by overriding the press-state hooks.
class Button : public Widget {
  public:
    static constexpr float ZOOM_ACTION_DURATION = 0.05f;
    static constexpr int ZOOM_ACTION_TAG = 0x5a00;

    STAGE_CREATE_FUNC(Button)
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "",
                          TextureResType texType = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& selected,
                      const std::string& disabled, TextureResType texType = TextureResType::LOCAL);
    /// An empty name removes that picture. A missing picture logs the error line and leaves a
    /// placeholder of the button's size.
    void loadTextureNormal(const std::string& name, TextureResType texType = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name,
                            TextureResType texType = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name,
                             TextureResType texType = TextureResType::LOCAL);
    bool isNormalTextureLoaded() const { return normalTextureLoaded_; }
    bool isPressedTextureLoaded() const { return pressedTextureLoaded_; }
    bool isDisabledTextureLoaded() const { return disabledTextureLoaded_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }

    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    /// The extra scale while pressed: 0.1 zooms to 110 %, -0.1 to 90 %.
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& fontName);
    std::string getTitleFontName() const;
    void setTitleAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::CENTER);
    /// The title label, created on first use.
    Label* getTitleRenderer();
    Label* getTitleLabel() { return getTitleRenderer(); }

    Scale9Sprite* getRendererNormal() const { return normalRenderer_.get(); }
    Scale9Sprite* getRendererClicked() const { return pressedRenderer_.get(); }
    Scale9Sprite* getRendererDisabled() const { return disabledRenderer_.get(); }
    Node* getVirtualRenderer() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    /// Several title changes laid out once (see Label::beginUpdates).
    void beginUpdates();
    void endUpdates();

  protected:
    Button() = default;

    /// Creates the three renderers; a subclass may place them elsewhere.
    virtual void initRenderer();
    /// Puts the newly created title label into the button; a subclass may place it elsewhere.
    virtual void addTitleRenderer(Label* title);
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onContentSizeChanged() override;
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* model) override;

    /// Scales the shown renderer and the title to `scale`, over the zoom action when animated.
    void zoomTo(float scale, bool animated);
    void showOnly(Scale9Sprite* renderer);
    void layoutRenderers();

    RefPtr<Scale9Sprite> normalRenderer_;
    RefPtr<Scale9Sprite> pressedRenderer_;
    RefPtr<Scale9Sprite> disabledRenderer_;
    RefPtr<Label> titleRenderer_;
    bool normalTextureLoaded_ = false;
    bool pressedTextureLoaded_ = false;
    bool disabledTextureLoaded_ = false;

  private:
    bool loadInto(Scale9Sprite* renderer, const std::string& name, TextureResType texType);
    void adaptSizeToNormalPicture();

    std::string normalName_;
    std::string pressedName_;
    std::string disabledName_;
    TextureResType normalType_ = TextureResType::LOCAL;
    TextureResType pressedType_ = TextureResType::LOCAL;
    TextureResType disabledType_ = TextureResType::LOCAL;
    bool scale9Enabled_ = false;
    Rect capInsets_;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = 0.1f;
    bool adaptingSize_ = false;
    int deferredUpdates_ = 0;
};

} // namespace stage::ui
