#pragma once

#include "rules/core/CardOrder.hpp"
#include "rules/core/CardRank.hpp"
#include "rules/core/CardSuit.hpp"

#include <compare>
#include <cstdint>
#include <ostream>
#include <string>

namespace engine_kiro::core {

inline constexpr std::uint32_t CardCount = 52;

namespace detail {

/// The untyped face of every card: one value, rank * 4 + suit, in 0..51.
class CardBase {
  public:
    constexpr CardBase() = default;
    constexpr explicit CardBase(std::uint32_t value) : value_(value) {}

    constexpr std::uint32_t getValue() const { return value_; }
    /// The card's bit in a collection mask.
    constexpr std::uint64_t getMask() const { return std::uint64_t{1} << value_; }

    friend constexpr bool operator==(CardBase const&, CardBase const&) = default;
    friend constexpr auto operator<=>(CardBase const&, CardBase const&) = default;

  private:
    std::uint32_t value_ = 0;
};

} // namespace detail

/// A playing card. Cards compare by value: rank first, then suit (A♠ < A♣ < ... < K♥).
template <class RankOrder = StandardRankOrder, class SuitOrder = StandardSuitOrder>
class Card : public detail::CardBase {
  public:
    using RankOrderType = RankOrder;
    using SuitOrderType = SuitOrder;

    constexpr Card() = default;
    // A card from its value; the value must be below 52.
    constexpr explicit Card(std::uint32_t value) : CardBase(value) {}
    constexpr Card(CardRank rank, CardSuit suit)
        : CardBase(RankOrder::getOrder(toIndex(rank)) * CardSuitCount +
                   SuitOrder::getOrder(toIndex(suit))) {}

    constexpr CardRank getRank() const {
        std::uint32_t order = getValue() / CardSuitCount;
        if constexpr (RankOrder::isIdentity()) {
            return static_cast<CardRank>(order);
        } else {
            return static_cast<CardRank>(RankOrder::convertFromOrder(order));
        }
    }
    constexpr CardSuit getSuit() const {
        std::uint32_t order = getValue() % CardSuitCount;
        if constexpr (SuitOrder::isIdentity()) {
            return static_cast<CardSuit>(order);
        } else {
            return static_cast<CardSuit>(SuitOrder::convertFromOrder(order));
        }
    }
    // The rank's place in the rank order (0 for the ace under the standard order).
    constexpr std::uint32_t getRankOrder() const { return getValue() / CardSuitCount; }
    constexpr std::uint32_t getSuitOrder() const { return getValue() % CardSuitCount; }

    friend constexpr bool operator==(Card const&, Card const&) = default;
    friend constexpr auto operator<=>(Card const&, Card const&) = default;
};

} // namespace engine_kiro::core

namespace engine_kiro {

/// "A", "2", ..., "10", "J", "Q", "K".
std::string const& getDescription(core::CardRank rank);
/// "♠", "♣", "♦", "♥" (UTF-8).
std::string const& getDescription(core::CardSuit suit);

/// The rank name followed by the suit symbol: "A♠", "10♦".
template <class RankOrder, class SuitOrder>
std::string getDescription(core::Card<RankOrder, SuitOrder> const& card) {
    return getDescription(card.getRank()) + getDescription(card.getSuit());
}

} // namespace engine_kiro

namespace engine_kiro::core {

/// Diagnostics (test failures, logs) show a card by its description.
template <class RankOrder, class SuitOrder>
std::ostream& operator<<(std::ostream& out, Card<RankOrder, SuitOrder> const& card) {
    return out << engine_kiro::getDescription(card);
}

} // namespace engine_kiro::core
