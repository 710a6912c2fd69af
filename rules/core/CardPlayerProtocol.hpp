#pragma once

#include "rules/core/PlayerIndexProtocol.hpp"
#include "rules/core/TransformationProtocol.hpp"

namespace engine_kiro::core {

namespace detail {

/// A seat as the controller manager keeps it: its index and where its cards are drawn.
class CardPlayerProtocolBase : public PlayerIndexProtocol, public TransformationProtocol {};

} // namespace detail

/// A seat of a game whose cards are of the given type.
template <class Card> class CardPlayerProtocol : public detail::CardPlayerProtocolBase {
  public:
    using CardType = Card;
};

} // namespace engine_kiro::core
