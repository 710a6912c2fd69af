#pragma once

#include "rules/core/Transformation.hpp"

#include <optional>

namespace engine_kiro::core {

/// A widget that shows one card, face up (state 1) or face down (any other state).
template <class Card> class CardProtocol {
  public:
    static constexpr int FaceUp = 1;

    virtual ~CardProtocol() = default;
    /// The widget's current placement on screen, so a card can fly from one widget to another.
    virtual Transformation getTransformation() const = 0;

    std::optional<Card> const& getCard() const { return card_; }
    bool hasCard() const { return card_.has_value(); }
    void setCard(Card const& card) {
        if (card_ == card) {
            return;
        }
        card_ = card;
        onCardChanged();
    }

    int getCardState() const { return cardState_; }
    bool isFaceUp() const { return cardState_ == FaceUp; }
    void setCardState(int state) {
        if (cardState_ == state) {
            return;
        }
        cardState_ = state;
        onCardStateChanged();
    }

  protected:
    virtual void onCardChanged() {}
    virtual void onCardStateChanged() {}

  private:
    std::optional<Card> card_;
    int cardState_ = 0;
};

} // namespace engine_kiro::core
