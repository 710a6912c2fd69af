#pragma once

#include "rules/core/CardCollection.hpp"

#include <array>
#include <functional>

namespace engine_kiro::core {

/// The draw-pile widget: it deals the four hands, starting at a seat, and then calls `done`.
template <class Card> class CardDeckProtocol {
  public:
    using Collection = CardCollection<typename Card::RankOrderType, typename Card::SuitOrderType>;

    virtual ~CardDeckProtocol() = default;
    virtual void dealCards(std::function<void()> done, int playerIndex,
                           std::array<Collection, 4> const& hands) = 0;
};

} // namespace engine_kiro::core
