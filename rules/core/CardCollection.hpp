#pragma once

#include "rules/core/BitOperations.hpp"
#include "rules/core/Card.hpp"
#include "rules/core/StaticVector.hpp"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace engine_kiro::core {

namespace detail {

/// The untyped face of every card set: bit v of the mask is set exactly when card v is present.
class CardCollectionBase {
  public:
    static constexpr std::uint64_t FullMask = (std::uint64_t{1} << CardCount) - 1;

    constexpr CardCollectionBase() = default;
    constexpr explicit CardCollectionBase(std::uint64_t mask) : mask_(mask & FullMask) {}

    constexpr std::uint64_t getMask() const { return mask_; }
    constexpr bool isEmpty() const { return mask_ == 0; }
    constexpr std::uint32_t getSize() const { return bitPopCount(mask_); }

    friend constexpr bool operator==(CardCollectionBase const&,
                                     CardCollectionBase const&) = default;

  protected:
    std::uint64_t mask_ = 0;
};

} // namespace detail

/// A set of distinct cards held in one 64-bit word. Every walk visits the cards in ascending value.
template <class RankOrder = StandardRankOrder, class SuitOrder = StandardSuitOrder>
class CardCollection : public detail::CardCollectionBase {
  public:
    using CardType = Card<RankOrder, SuitOrder>;

    // Walks the set in ascending card order: take the lowest bit, clear it, repeat.
    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CardType;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = CardType;

        constexpr Iterator() = default;
        constexpr explicit Iterator(std::uint64_t rest) : rest_(rest) {}
        constexpr CardType operator*() const { return CardType(lowestBitIndex(rest_)); }
        constexpr Iterator& operator++() {
            rest_ = clearLowestBit(rest_);
            return *this;
        }
        constexpr Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        friend constexpr bool operator==(Iterator const&, Iterator const&) = default;

      private:
        std::uint64_t rest_ = 0;
    };

    constexpr CardCollection() = default;
    // A collection from a raw mask; bits 52..63 are dropped.
    constexpr explicit CardCollection(std::uint64_t mask) : CardCollectionBase(mask) {}
    constexpr CardCollection(std::initializer_list<CardType> cards) { addAll(cards); }
    explicit CardCollection(std::vector<CardType> const& cards) { addAll(cards); }
    template <std::size_t N> explicit CardCollection(StaticVector<CardType, N> const& cards) {
        addAll(cards);
    }

    static constexpr CardCollection fromMask(std::uint64_t mask) { return CardCollection(mask); }
    static constexpr CardCollection fullDeck() { return CardCollection(FullMask); }

    constexpr bool contains(CardType const& card) const { return (mask_ & card.getMask()) != 0; }
    // Whether every card of `other` is in this collection.
    constexpr bool containsAll(CardCollection const& other) const {
        return (other.mask_ & ~mask_) == 0;
    }
    constexpr bool intersects(CardCollection const& other) const {
        return (other.mask_ & mask_) != 0;
    }
    constexpr void add(CardType const& card) { mask_ |= card.getMask(); }
    constexpr void remove(CardType const& card) { mask_ &= ~card.getMask(); }
    constexpr void clear() { mask_ = 0; }

    // The lowest and highest cards; the collection must not be empty.
    constexpr CardType getFirstCard() const { return CardType(lowestBitIndex(mask_)); }
    constexpr CardType getLastCard() const {
        return CardType(63 - static_cast<std::uint32_t>(std::countl_zero(mask_)));
    }

    StaticVector<CardType, CardCount> getAllCards() const;

    constexpr Iterator begin() const { return Iterator(mask_); }
    constexpr Iterator end() const { return Iterator(0); }

    constexpr CardCollection& operator|=(CardCollection const& other) {
        mask_ |= other.mask_;
        return *this;
    }
    constexpr CardCollection& operator&=(CardCollection const& other) {
        mask_ &= other.mask_;
        return *this;
    }
    constexpr CardCollection& operator-=(CardCollection const& other) {
        mask_ &= ~other.mask_;
        return *this;
    }
    friend constexpr CardCollection operator|(CardCollection a, CardCollection const& b) {
        return a |= b;
    }
    friend constexpr CardCollection operator&(CardCollection a, CardCollection const& b) {
        return a &= b;
    }
    friend constexpr CardCollection operator-(CardCollection a, CardCollection const& b) {
        return a -= b;
    }
    friend constexpr bool operator==(CardCollection const&, CardCollection const&) = default;

  private:
    template <class Sequence> constexpr void addAll(Sequence const& cards) {
        for (CardType const& card : cards) {
            add(card);
        }
    }
};

} // namespace engine_kiro::core

namespace engine_kiro {

/// The cards of a collection in ascending order; N must hold them all.
template <std::size_t N, class RankOrder, class SuitOrder>
StaticVector<core::Card<RankOrder, SuitOrder>, N>
getCards(core::CardCollection<RankOrder, SuitOrder> const& collection) {
    StaticVector<core::Card<RankOrder, SuitOrder>, N> cards;
    for (auto card : collection) {
        cards.push_back(card);
    }
    return cards;
}

} // namespace engine_kiro

namespace engine_kiro::core {

template <class RankOrder, class SuitOrder>
StaticVector<Card<RankOrder, SuitOrder>, CardCount>
CardCollection<RankOrder, SuitOrder>::getAllCards() const {
    return engine_kiro::getCards<CardCount>(*this);
}

} // namespace engine_kiro::core

namespace engine_kiro {

/// The cards in ascending order joined by single spaces, or "empty".
template <class RankOrder, class SuitOrder>
std::string getDescription(core::CardCollection<RankOrder, SuitOrder> const& collection) {
    if (collection.isEmpty()) {
        return "empty";
    }
    std::string text;
    for (auto card : collection) {
        if (!text.empty()) {
            text += ' ';
        }
        text += getDescription(card);
    }
    return text;
}

} // namespace engine_kiro

namespace engine_kiro::core {

/// Diagnostics (test failures, logs) show a card set by its description.
template <class RankOrder, class SuitOrder>
std::ostream& operator<<(std::ostream& out, CardCollection<RankOrder, SuitOrder> const& cards) {
    return out << engine_kiro::getDescription(cards);
}

} // namespace engine_kiro::core
