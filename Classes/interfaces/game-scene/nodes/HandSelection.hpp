#pragma once

#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "platform/stage/Vec2.hpp"

namespace drel {

class UserPlayer;

/// Which cards of the human's hand are lifted. A lifted card is what a play, show or consign
/// press sends, so lifting keeps the seat's buttons in step with the selection. The selection
/// lives in the sprites' tags, so a re-laid hand keeps it. Main thread only.
class HandSelection {
  public:
    explicit HandSelection(UserPlayer& seat) : seat_(seat) {}

    /// Off, lifting a card lowers every other one: a discard is a single card.
    bool isMultiple() const { return multiple_; }
    void setMultiple(bool multiple) { multiple_ = multiple; }

    /// The topmost card of the hand under a point in world space, or null.
    CardSprite* cardAt(stage::Vec2 location) const;
    /// Lifts or lowers a card as a tap does (sound and button legality included).
    void toggle(CardSprite* sprite);
    void select(CardSprite* sprite);
    void deselect(CardSprite* sprite);
    /// Lifts exactly the given cards of the hand and lowers the rest.
    void selectExactly(CardCollection const& cards);

    static bool isSelected(CardSprite const* sprite);
    CardCollection selectedCards() const;
    /// The lifted card drawn topmost (last in hand order), or null.
    CardSprite* topmostSelected() const;

  private:
    UserPlayer& seat_;
    bool multiple_ = false;
};

} // namespace drel
