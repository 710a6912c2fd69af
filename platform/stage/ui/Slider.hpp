/*
 * Declares a touch-driven slider widget put together from separately loaded pictures: a bar, a
 * progress part and a ball with up to three states. Private helpers take a world point and map it
 * to a whole percent between zero and the current maximum. One callback receives the events, while
 * setPercent stays silent, so code can set a value without triggering its own listener.
 */
#pragma once

#include "platform/stage/Scale9Sprite.hpp"
#include "platform/stage/ui/Button.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <functional>

namespace stage::ui {

/// A horizontal bar with a progress part and a ball. Touching or dragging along the bar sets the
/// percent (0 to the maximum, in whole steps) and reports it.
class Slider : public Widget {
  public:
    enum class EventType {
        ON_PERCENTAGE_CHANGED,
        ON_SLIDEBALL_DOWN,
        ON_SLIDEBALL_UP,
        ON_SLIDEBALL_CANCEL
    };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    STAGE_CREATE_FUNC(Slider)
    static Slider* create(const std::string& barTexture, const std::string& normalBallTexture,
                          TextureResType resType = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType resType = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& name,
                                TextureResType resType = TextureResType::LOCAL);
    // One resType covers all three ball pictures; to mix files and sheet frames, call the single
    // loaders below. Passing resType means spelling out pressed and disabled as well, even when
    // they are empty.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "",
                              TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& name,
                                   TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTexturePressed(const std::string& name,
                                    TextureResType resType = TextureResType::LOCAL);
    void loadSlidBallTextureDisabled(const std::string& name,
                                     TextureResType resType = TextureResType::LOCAL);

    /// Clamped to 0..max; setting it reports nothing.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // The maximum also sets the resolution, because steps are whole numbers: a maximum of 10 gives
    // eleven positions, 0 to 10.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }

    // Holds a single callback: a second call replaces the first, and an empty function removes it.
    void addEventListener(ccSliderCallback callback) { sliderCallback_ = std::move(callback); }

    // The renderer getters lend their pointers; the slider's RefPtr members keep the references.
    Scale9Sprite* getBarRenderer() const { return bar_.get(); }
    Scale9Sprite* getProgressBarRenderer() const { return progress_.get(); }
    /// The ball: a node holding the normal, pressed and disabled pictures.
    Node* getSlidBallRenderer() const { return ball_.get(); }
    Sprite* getSlidBallNormalRenderer() const { return ballNormal_.get(); }

    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

  protected:
    Slider() = default;
    void onContentSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    // Makes a blank slider; the model's own values come over in copySpecialProperties. A subclass
    // that does not override this is cloned as a plain Slider.
    Widget* createCloneInstance() const override { return Slider::create(); }
    void copySpecialProperties(const Widget* model) override;

  private:
    int percentAt(const Vec2& worldPoint) const;
    void moveTo(const Vec2& worldPoint);
    void layoutRenderers();
    void report(EventType type);
    void showBall(Sprite* shown);

    RefPtr<Scale9Sprite> bar_;
    RefPtr<Scale9Sprite> progress_;
    RefPtr<Node> ball_;
    RefPtr<Sprite> ballNormal_;
    RefPtr<Sprite> ballPressed_;
    RefPtr<Sprite> ballDisabled_;
    bool ballPressedLoaded_ = false;
    bool ballDisabledLoaded_ = false;
    std::string names_[5];
    // The empty braces set each entry to LOCAL, the first enumerator, which is also the default
    // argument of the loaders.
    TextureResType types_[5] = {};
    int percent_ = 0;
    int maxPercent_ = 100;
    ccSliderCallback sliderCallback_;
};

} // namespace stage::ui
