#pragma once

#include "platform/desktop/AdsPresenter.hpp"
#include "platform/desktop/AdsTexts.hpp"
#include "platform/stage/Node.hpp"
#include "platform/stage/RefPtr.hpp"

#include <map>

namespace stage {
class Sprite;
class DrawNode;
class EventListener;
} // namespace stage

namespace desktop {

/// Draws the stand-in ads with stage nodes above the running scene: banner strips where the
/// plugin placed them, and breaks as a dimmed full-window layer with a labelled panel, a
/// countdown, a progress bar and a close button. The overlay follows scene changes.
class StageAdsPresenter : public AdsPresenter {
  public:
    /// Above the dialog container, so a break shown from a dialog is seen and takes the touches.
    static constexpr int kOverlayZOrder = 200000;
    /// Ahead of every other back-key listener.
    static constexpr int kBackKeyPriority = -1000000;

    StageAdsPresenter();
    explicit StageAdsPresenter(LanguageSource language);
    ~StageAdsPresenter() override;

    void showBanner(const std::string& adId, const PixelRect& rect) override;
    void hideBanner(const std::string& adId) override;
    void showBreak(AdBreakKind kind, float seconds, BreakHandlers handlers) override;
    bool isShowingBreak() const override { return breakLayer_ != nullptr; }

    /// Advances the countdown (driven by the director's scheduler every frame).
    void update(float dt);
    /// The viewer's close press.
    void closeBreak();
    /// Lets go of the scene and the scheduler (the window is closing); nothing is reported.
    void detach();

  private:
    void attach(stage::Node* node);
    void buildBreak(AdBreakKind kind);
    void listenToTouches(stage::Node* layer);
    void listenToBackKey(stage::Node* layer);
    void refreshCountdown();
    bool closeAllowed() const;
    void ensureScheduled();
    void dropBackKeys();
    std::string language() const;

    LanguageSource language_;
    std::map<std::string, stage::RefPtr<stage::Node>> banners_;
    stage::RefPtr<stage::Node> breakLayer_;
    stage::RefPtr<stage::Node> closeButton_;
    stage::RefPtr<stage::Node> countdownHolder_;
    stage::RefPtr<stage::DrawNode> progress_;
    stage::RefPtr<stage::EventListener> backKeys_;
    AdBreakKind kind_ = AdBreakKind::Interstitial;
    BreakHandlers handlers_;
    float duration_ = 0;
    float remaining_ = 0;
    int shownSeconds_ = -1;
    bool finished_ = false;
    bool scheduled_ = false;
};

} // namespace desktop
