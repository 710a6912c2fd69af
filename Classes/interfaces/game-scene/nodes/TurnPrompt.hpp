#pragma once

#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "control/drel/Controller.hpp"
#include "platform/stage/Sprite.hpp"

#include <optional>

namespace drel {

class HandSelection;
class UserPlayer;

/// The action buttons of the human's seat for the prompt at hand: which of play, draw, capture,
/// show and consign are offered for each kind of prompt, whether the offered one is enabled
/// (only while the controller would accept its command), and the command a press sends. The
/// buttons themselves are the seat's layout members. Main thread only.
class TurnPrompt {
  public:
    TurnPrompt(UserPlayer& seat, HandSelection& selection) : seat_(seat), selection_(selection) {}

    /// Puts the pulsing arrow that points at the capture button inside that button.
    void attachCaptureHint();
    stage::Sprite* captureHint() const { return captureHint_; }

    void offerPlay();
    void offerDraw();
    void offerDrawOrCapture(Card lastDiscard, CardCollection const& hand,
                            CardCollection const& captured);
    void offerShow(CardCollection const& hand, CardCollection const& captured);
    void offerConsign(CardCollection const& hand,
                      engine_kiro::drel::TableCombinations const& melds);
    void hideAll();
    /// The human's discard landed: the play button has done its job.
    void closePlay();
    /// A card reached the hand from the stock or the discard: the draw prompt is answered.
    void closeDraw();

    /// Enables the one offered button among play, show and consign by the selection's legality.
    void checkLegal();

    void pressPlay();
    void pressDraw();
    void pressCapture();
    void pressShow();
    void pressConsign();

    void startCaptureHint();
    void stopCaptureHint();

    /// The discard a draw-or-take prompt offers, while it is offered.
    std::optional<Card> offeredCard() const { return offered_; }

  private:
    /// Offers exactly the given buttons; every prompt but show and consign is a single card.
    void offer(bool play, bool draw, bool capture);
    /// The hand cards that lay off on another seat's melds.
    CardCollection layOffCards(CardCollection const& hand,
                               engine_kiro::drel::TableCombinations const& melds) const;
    void send(engine_kiro::drel::Controller::Command const& command);

    UserPlayer& seat_;
    HandSelection& selection_;
    stage::Sprite* captureHint_ = nullptr;
    std::optional<Card> offered_;
};

} // namespace drel
