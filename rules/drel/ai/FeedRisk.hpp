#pragma once

#include "rules/drel/State.hpp"

namespace engine_kiro::drel::ai {

/// How much a discard risks feeding the seat that answers it (the next seat still playing, which
/// may capture the card into a meld). The chance is judged as the discarder sees the game: the
/// answering seat's hand is some part of the cards the discarder cannot see, so a card is safe
/// when no pair of its meld partners is still unseen, and riskier the more such pairs there are.
/// Nothing here reads a hand other than the discarder's.
class FeedRisk {
  public:
    static constexpr unsigned kNoSeat = 0xffffffffu;

    /// The seat that may capture the discarder's next discard, or kNoSeat when every other seat
    /// has finished.
    static unsigned answeringSeat(State const& state, unsigned discarder);

    /// The cards the seat cannot see: every card outside its own hand and captured cards and
    /// outside the public ones (discards, captured cards and melds of every seat).
    static CardCollection unseenBy(State const& state, unsigned seat);

    /// The points a capture of the discarder's next discard would move: 4 for a final discard,
    /// otherwise 1 more than the answering seat's captured cards; 0 when it may not capture.
    static int captureAmount(State const& state, unsigned discarder, unsigned answerer);

    /// The discarder's chance that the answering seat holds a pair of partners for `card`, with
    /// the answering seat's hand drawn uniformly from `unseen`.
    static float takeChance(State const& state, unsigned answerer, CardCollection unseen,
                            Card card);

    /// The expected points the discard hands to the answering seat, as the discarder judges it.
    static float expectedLoss(State const& state, unsigned discarder, Card card);

    /// Whether, in a re-dealt world, the answering seat could capture the discard. For the
    /// search's worlds, which hold only what the seat's view allows.
    static bool takeableIn(State const& world, unsigned discarder, Card card);

    /// The number of pairs among `cards` that make a meld with `card` (not itself in `cards`).
    static unsigned partnerPairs(CardCollection cards, Card card);
};

} // namespace engine_kiro::drel::ai
