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
    /// The seat whose rate is `epsilon`; every other seat discards at random at the other rate.
    /// Without one (kNoSeat) every seat plays at `epsilon`.
    void setSearcher(unsigned seat) { searcher_ = seat; }

    /// The move this policy makes for the seat to act; Null when the game is over.
    Action chooseAction(State const& state, std::minstd_rand& generator) const;
    /// Plays the game to its end (or abandons it after `maxMoves`, so a faulty game cannot hang).
    void playToEnd(State& state, std::minstd_rand& generator, unsigned maxMoves = 10000) const;

    /// The discard the rule of thumb prefers among the seat's legal discards.
    static Card bestDiscard(CardCollection hand, CardCollection captured, CardCollection legal);

  private:
    float epsilonOf(unsigned seat) const {
        return searcher_ == kNoSeat || seat == searcher_ ? epsilon_ : otherEpsilon_;
    }

    float epsilon_;
    float otherEpsilon_;
    unsigned searcher_ = kNoSeat;
};

} // namespace engine_kiro::drel::ai
