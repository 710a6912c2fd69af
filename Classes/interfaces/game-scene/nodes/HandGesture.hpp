#pragma once

#include "Classes/interfaces/game-scene/nodes/CardSpriteCollection.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Vec2.hpp"

namespace drel {

class UserPlayer;

/// What the mouse does at the human's seat. A click on a card of the hand lifts or lowers it; a
/// card dragged along the hand takes the place where it is let go; a card dragged onto the
/// discard pile is played when a discard is asked for (and lifted back otherwise). A click on the
/// stock draws and a click on the offered discard takes it, whenever the seat offers those.
/// Main thread only; owned by the seat.
class HandGesture {
  public:
    /// How far, in design units, a press must travel to become a drag.
    static constexpr float kDragDistance = 8.0f;

    explicit HandGesture(UserPlayer& seat) : seat_(seat) {}

    bool began(stage::Vec2 location);
    void moved(stage::Vec2 location);
    void ended(stage::Vec2 location);
    void cancelled();
    bool isDragging() const { return dragging_; }

    /// Whether a point in world space lies on the picture of a sprite.
    static bool hits(stage::Node const* sprite, stage::Vec2 location);
    /// Whether a point in world space lies on the human's discard pile (generously: a card let
    /// go near it counts).
    bool overDiscardPile(stage::Vec2 location) const;

  private:
    enum class Target { None, Card, Stock, Offer };

    Target targetAt(stage::Vec2 location, CardSprite*& card) const;
    void dropCard(stage::Vec2 location);
    void moveInHand(stage::Vec2 location);
    void reset();

    UserPlayer& seat_;
    Target target_ = Target::None;
    stage::RefPtr<CardSprite> card_;
    stage::Vec2 start_;
    stage::Vec2 wrapperStart_;
    bool dragging_ = false;
};

} // namespace drel
