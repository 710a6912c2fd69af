#pragma once

#include "Classes/interfaces/game-scene/AutoPlayer.hpp"
#include "Classes/interfaces/game-scene/nodes/SeatLookup.hpp"
#include "Classes/interfaces/game-scene/nodes/UserPlayer.hpp"
#include "control/drel/command/Commands.hpp"

#include <algorithm>

namespace drel::testing {

/// A person at the table: every few frames it looks at the offered buttons and taps them, or the
/// cards of the hand, where they are on screen. It prefers capturing and tries the sort button
/// once per game.
class ScriptedHuman {
  public:
    static constexpr int kFramesBetweenTaps = 6;

    explicit ScriptedHuman(std::function<UserPlayer*()> seat) : seat_(std::move(seat)) {}

    /// Returns true when it tapped something.
    bool act() {
        // The counter returns to zero only in done. After a tap five calls are refused and the
        // sixth may act; if that one finds nothing to tap, the next call tries again at once.
        if (++sinceTap_ < kFramesBetweenTaps) {
            return false;
        }
        UserPlayer* hand = seat_();
        if (hand == nullptr || !hand->isTouchEnabled()) {
            return false;
        }
        // The order gives capturing its preference: the draw button is tried only when capturing
        // isn't usable.
        if (tapIfUsable(hand->getCaptureButton()) || tapIfUsable(hand->getDrawButton())) {
            ++captureOrDraw;
            return done();
        }
        // Tests for visible rather than usable, since a shown but disabled play button means that
        // a playable card has to be tapped first.
        if (visible(hand->getPlayButton())) {
            if (tapIfUsable(hand->getPlayButton())) {
                return done();
            }
            return tapPlayableCard(hand) && done();
        }
        if (visible(hand->getShowButton())) {
            return (tapIfUsable(hand->getShowButton()) || tapSelectedCard(hand)) && done();
        }
        if (visible(hand->getConsignButton())) {
            return (tapIfUsable(hand->getConsignButton()) || tapSelectedCard(hand)) && done();
        }
        return false;
    }

    // Ignores the pause between taps and isn't counted in taps, so the next act keeps its rhythm.
    void sortOnce() {
        UserPlayer* hand = seat_();
        if (hand != nullptr && tapIfUsable(hand->getSortButton())) {
            ++sorts;
        }
    }

    static void tapCard(CardSpriteCollection* fan, CardSprite* card) {
        const auto& sprites = fan->getCardSprites();
        const auto& targets = fan->getTargets();
        const std::size_t index =
            std::size_t(std::find(sprites.begin(), sprites.end(), card) - sprites.begin());
        const stage::Size size = card->getContentSize();
        float visibleWidth = size.width;
        // In a fan the next card covers part of this one, so only the strip up to its neighbour
        // can be hit. With a width of 100 and targets 30 apart, the tap lands 15 from the left
        // edge; the last card is free and is tapped at 50.
        if (index + 1 < targets.size()) {
            visibleWidth = std::min(size.width, targets[index + 1].x - targets[index].x);
        }
        AutoPlayer::tapAt(card->convertToWorldSpace({visibleWidth / 2, size.height * 0.4f}));
    }

    int captureOrDraw = 0;
    int sorts = 0;
    int taps = 0;

  private:
    static bool visible(stage::ui::Button* button) {
        return button != nullptr && button->isVisible();
    }

    bool tapIfUsable(stage::ui::Button* button) {
        if (!visible(button) || !button->isEnabled()) {
            return false;
        }
        AutoPlayer::tapAt(AutoPlayer::centreOf(button));
        return true;
    }

    bool tapPlayableCard(UserPlayer* hand) {
        engine_kiro::drel::Controller* controller = tableController();
        CardSpriteCollection* fan = hand->getHoldingCollection();
        for (CardSprite* card : fan->getCardSprites()) {
            // The rules decide which card may be played, so the first legal one in fan order is
            // taken.
            if (controller->canProcessCommand(engine_kiro::drel::command::Play(*card->getCard()))) {
                tapCard(fan, card);
                return true;
            }
        }
        return false;
    }

    bool tapSelectedCard(UserPlayer* hand) {
        CardSpriteCollection* fan = hand->getHoldingCollection();
        for (CardSprite* card : fan->getCardSprites()) {
            if (hand->isSelected(card)) {
                tapCard(fan, card);
                return true;
            }
        }
        return false;
    }

    // Stands last in each && chain, so the pause restarts only after a tap was really made.
    bool done() {
        sinceTap_ = 0;
        ++taps;
        return true;
    }

    std::function<UserPlayer*()> seat_;
    int sinceTap_ = 0;
};

} // namespace drel::testing
