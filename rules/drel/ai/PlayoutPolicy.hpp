#pragma once

#include "rules/drel/State.hpp"

#include <random>

namespace engine_kiro::drel::ai {

/// How a search plays a game on to its end: as a sound player would, not at random. A seat
/// captures whenever it may and discards the card whose loss costs its hand least (the rule of
/// thumb of HandValue), except that with probability epsilon it discards at random, so the
/// play-outs still cover other lines. The searching seat and the others may be given different
/// rates: the others are then played as the rule of thumb would, the searcher's own later moves
/// with some variety. Forced moves (a lone draw, a show, a lay-off) are made as offered.
/// Applying a move allocates nothing.
class PlayoutPolicy {
  public:
    static constexpr unsigned kNoSeat = 0xffffffffu;

    explicit PlayoutPolicy(float epsilon = 0.1f) : epsilon_(epsilon), otherEpsilon_(epsilon) {}
    PlayoutPolicy(float epsilon, float otherEpsilon)
        : epsilon_(epsilon), otherEpsilon_(otherEpsilon) {}

    float getEpsilon() const { return epsilon_; }
    /// How much the expected points a discard hands the answering seat (FeedRisk, judged as the
    /// discarder sees the game) weigh against the holding cost of the hand left, for the
    /// searcher's discards and for the other seats'; 0 leaves the rule of thumb as it is.
    void setFeedWeights(float own, float others) {
        ownFeedWeight_ = own;
        otherFeedWeight_ = others;
    }
    /// Whether the searcher's own discards count only the near-melds still alive (a card that
    /// completes them is unseen by the seat) and none on its final discard.
    void setOwnLiveNearMelds(bool live) { ownLive_ = live; }
    /// The seat whose rate is `epsilon`; every other seat discards at random at the other rate.
    /// Without one (kNoSeat) every seat plays at `epsilon`.
    void setSearcher(unsigned seat) { searcher_ = seat; }

    /// The move this policy makes for the seat to act; Null when the game is over.
    Action chooseAction(State const& state, std::minstd_rand& generator) const;
    /// Plays the game to its end (or abandons it after `maxMoves`, so a faulty game cannot hang).
    void playToEnd(State& state, std::minstd_rand& generator, unsigned maxMoves = 10000) const;

    /// The discard the rule of thumb prefers among the seat's legal discards.
    static Card bestDiscard(CardCollection hand, CardCollection captured, CardCollection legal);
    /// The same with each discard's expected loss to the answering seat added to its cost at
    /// `feedWeight` cost points per point handed over.
    static Card safestDiscard(State const& state, CardCollection legal, float feedWeight);

    static constexpr unsigned kMaxRanked = 13;
    /// The `count` cheapest of the legal discards of the seat to move by that cost, best first.
    static void rankDiscards(State const& state, CardCollection legal, float feedWeight,
                             unsigned count, StaticVector<Card, kMaxRanked>& best,
                             bool liveNearMelds = false);
    /// The discards on offer (empty when the seat to move does not discard).
    static CardCollection legalDiscards(State const& state);
    /// The feed weight this policy gives the seat.
    float feedWeightFor(unsigned seat) const { return feedWeightOf(seat); }
    bool liveFor(unsigned seat) const { return ownLive_ && seat == searcher_; }

  private:
    float epsilonOf(unsigned seat) const {
        return searcher_ == kNoSeat || seat == searcher_ ? epsilon_ : otherEpsilon_;
    }
    float feedWeightOf(unsigned seat) const {
        return searcher_ == kNoSeat || seat == searcher_ ? ownFeedWeight_ : otherFeedWeight_;
    }

    float epsilon_;
    float otherEpsilon_;
    float ownFeedWeight_ = 0.0f;
    float otherFeedWeight_ = 0.0f;
    bool ownLive_ = false;
    unsigned searcher_ = kNoSeat;
};

} // namespace engine_kiro::drel::ai
