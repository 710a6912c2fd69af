#pragma once

#include "rules/core/CardPlayerProtocol.hpp"
#include "rules/core/TransformationProtocol.hpp"
#include "rules/drel/Card.hpp"

namespace engine_kiro::drel {

namespace xform {

/// Asks a seat where one of its cards is drawn.
class CardPosition final : public core::TransformationArgumentProtocol {
  public:
    explicit CardPosition(Card const& card) : card_(card) {}
    Card const& getCard() const { return card_; }

  private:
    Card card_;
};

} // namespace xform

/// A seat of this game: it answers card positions with getCardTransformation.
class CardPlayerProtocol : public core::CardPlayerProtocol<Card> {
  public:
    /// Throws std::runtime_error("card_player_protocol") for any argument but a card position.
    core::Transformation
    getTransformation(core::TransformationArgumentProtocol const& argument) const override;
    virtual core::Transformation getCardTransformation(Card const& card) const = 0;
};

} // namespace engine_kiro::drel
