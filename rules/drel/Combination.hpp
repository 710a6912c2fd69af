#pragma once

#include "rules/core/BitOperations.hpp"
#include "rules/drel/Card.hpp"

#include <bit>
#include <cstdint>

namespace engine_kiro::drel {

/// A sorted candidate meld for the meld tests.
using CardList = StaticVector<Card, 13>;
/// The maximal melds of a set of cards: at most thirteen groups, or twelve runs.
using CombinationList = StaticVector<CardCollection, 13>;

namespace detail {

/// Bit masks over card values: a card is rank * 4 + suit, so the next rank of the same suit is
/// four bits up.
inline constexpr std::uint32_t RankStep = 4;
inline constexpr std::uint64_t AceRankMask = 0xF;
inline constexpr std::uint64_t SpadeSuitMask = 0x1111111111111; // every rank of suit 0

constexpr std::uint64_t rankMask(std::uint32_t rank) {
    return AceRankMask << (RankStep * rank);
}
constexpr std::uint64_t suitMask(std::uint32_t suit) {
    return SpadeSuitMask << suit;
}
constexpr std::uint64_t bitOf(std::uint32_t value) {
    return std::uint64_t{1} << value;
}

/// Calls fn(run mask) for every maximal run of consecutive ranks in a one-suit mask, lowest first,
/// and stops when fn returns false. Returns false exactly when stopped.
template <class Fn> bool forEachRun(std::uint64_t oneSuit, Fn&& fn) {
    std::uint64_t starts = oneSuit & ~(oneSuit << RankStep);
    while (starts != 0) {
        std::uint64_t bit = starts & (~starts + 1);
        std::uint64_t run = 0;
        while ((oneSuit & bit) != 0) {
            run |= bit;
            bit <<= RankStep;
        }
        if (!fn(run)) {
            return false;
        }
        starts = clearLowestBit(starts);
    }
    return true;
}

template <class Fn> bool offerPair(std::uint64_t cards, std::uint64_t pair, Fn& fn) {
    if ((cards & pair) != pair) {
        return true;
    }
    return fn(CardCollection(pair));
}

} // namespace detail

/// At least three cards and the first and last share a rank.
bool isSameRankCombination(CardList const& list);
/// The same test on a set of cards: a laid-down meld is a group when this holds, else a run.
bool isSameRankCombination(CardCollection const& cards);
/// At least three cards, each the next rank of the previous one's suit.
bool isSameSuitCombination(CardList const& list);
bool isCombination(CardList const& list);
bool isCombination(CardCollection const& cards);

/// The pairs of `cards` that make a same-rank meld with `card`: both others of the rank when two
/// are present, the three pairs {c0,c1}, {c1,c2}, {c0,c2} when three are. Returns false exactly
/// when fn stopped the search.
template <class Fn> bool findSameRankCombinations(CardCollection const& cards, Card card, Fn&& fn) {
    std::uint64_t same = cards.getMask() & detail::rankMask(card.getRankOrder());
    switch (bitPopCount(same)) {
    case 2:
        return fn(CardCollection(same));
    case 3: {
        std::uint64_t c0 = same & (~same + 1);
        std::uint64_t c2 = std::uint64_t{1} << (63 - std::countl_zero(same));
        std::uint64_t c1 = same & ~c0 & ~c2;
        return fn(CardCollection(c0 | c1)) && fn(CardCollection(c1 | c2)) &&
               fn(CardCollection(c0 | c2));
    }
    default:
        return true;
    }
}

/// The pairs of `cards` that make a run with `card`: two below, one on each side, two above.
template <class Fn> bool findSameSuitCombinations(CardCollection const& cards, Card card, Fn&& fn) {
    std::uint32_t rank = card.getRankOrder();
    std::uint32_t value = card.getValue();
    std::uint64_t mask = cards.getMask();
    using detail::bitOf;
    using detail::RankStep;
    if (rank >= 2 &&
        !detail::offerPair(mask, bitOf(value - 2 * RankStep) | bitOf(value - RankStep), fn)) {
        return false;
    }
    if (rank >= 1 && rank <= 11 &&
        !detail::offerPair(mask, bitOf(value - RankStep) | bitOf(value + RankStep), fn)) {
        return false;
    }
    if (rank <= 10 &&
        !detail::offerPair(mask, bitOf(value + RankStep) | bitOf(value + 2 * RankStep), fn)) {
        return false;
    }
    return true;
}

/// Same-rank partners first, then same-suit partners.
template <class Fn> bool findCombinations(CardCollection const& cards, Card card, Fn&& fn) {
    return findSameRankCombinations(cards, card, fn) && findSameSuitCombinations(cards, card, fn);
}

/// For every partner pair P1 of card1, every partner pair P2 of card2 among the cards outside P1.
template <class Fn>
bool findCombinations(CardCollection const& cards, Card card1, Card card2, Fn&& fn2) {
    return findCombinations(cards, card1, [&](CardCollection const& first) {
        return findCombinations(cards - first, card2,
                                [&](CardCollection const& second) { return fn2(first, second); });
    });
}

/// Every rank, from A up, of which `cards` holds three or four cards, as one meld.
CombinationList findSameRankCombinationCollection(CardCollection const& cards);
/// For ♠, ♣, ♦, ♥: every maximal run of three or more consecutive cards, lowest run first.
CombinationList findSameSuitCombinationCollection(CardCollection const& cards);

/// Whether the card can be laid off onto the meld.
bool canCombine(CardCollection const& meld, Card const& card);
/// The cards of `cards` that can be laid off onto the meld, written to `out`. A four-card group
/// takes nothing and leaves `out` untouched; a three-card group always answers true.
bool canCombine(CardCollection const& meld, CardCollection const& cards, CardCollection& out);

} // namespace engine_kiro::drel
