#pragma once

#include "rules/drel/Card.hpp"

#include <random>

namespace engine_kiro::drel {

/// Which unseen cards a re-deal keeps back for the opponents holding captured cards: a holder
/// must always keep, for each captured card, two cards that form a meld with it. Every way of
/// choosing such partners from the pool (disjoint between holders, holder after holder) is a
/// candidate, and one of them is picked uniformly by reservoir sampling. Nothing allocates.
class MeldReservation {
  public:
    /// The captured cards of each holder, or the cards reserved for each: at most three holders.
    using PerHolder = StaticVector<CardCollection, 4>;

    /// One reserved set per holder, in the order given; all empty when no candidate exists (a
    /// holder with more than three captured cards, or no consistent choice).
    static PerHolder choose(CardCollection const& pool, PerHolder const& captured,
                            std::minstd_rand& generator);

    /// How many candidates there are (for tests and diagnostics).
    static unsigned countCandidates(CardCollection const& pool, PerHolder const& captured);
};

} // namespace engine_kiro::drel
