#pragma once

#include "Classes/LaunchOptions.hpp"
#include "platform/stage/Node.hpp"

#include <string>
#include <vector>

namespace stage {
class Scene;
class Sprite;
} // namespace stage

namespace drel {

class ShowcaseButton;

/// A table that shows what the engine draws: the felt, a fanned hand of both card styles, card
/// backs, texts in both languages, a zooming and a greyed button, a light band clipped to a
/// badge's lettering, a card flying on a curve and a dimmed layer. A click lifts a card; the
/// back key ends the app.
class ShowcaseScene : public stage::Node {
  public:
    /// The page the options name (--showcase-page), showing the ad they name (--showcase-ad).
    static stage::Scene* createScene(const LaunchOptions& options = {});
    /// The widgets page; the options' ad (empty: none) is shown right after it opens, and its
    /// dialogs page reads the options' configuration file.
    static ShowcaseScene* create(LaunchOptions options = {});
    bool init() override;

    /// The cards of the hand, leftmost first.
    const std::vector<stage::Sprite*>& getHand() const { return hand_; }
    bool isLifted(const stage::Sprite* card) const;

    /// Asks the ads plugin for a break ("interstitial", "rewarded") or a "banner"; false when
    /// no ads plugin is offered.
    static bool showAd(const std::string& kind);

  private:
    explicit ShowcaseScene(LaunchOptions options) : options_(std::move(options)) {}
    void addBackground();
    void addTitles();
    void addHand();
    void addPiles();
    void addButtons();
    void addBadgeSweep();
    void addFlyingCard();
    void addInput();
    stage::Node* buildLetteringStencil(const stage::Size& badgeSize);
    stage::Sprite* cardAt(const stage::Vec2& world) const;
    void toggleLift(stage::Sprite* card);

    stage::Size win_;
    std::vector<stage::Sprite*> hand_;
    std::vector<stage::Vec2> restingPositions_;
    std::vector<bool> lifted_;
    ShowcaseButton* playButton_ = nullptr;
    ShowcaseButton* lockedButton_ = nullptr;
    ShowcaseButton* adButton_ = nullptr;
    LaunchOptions options_;
};

} // namespace drel
