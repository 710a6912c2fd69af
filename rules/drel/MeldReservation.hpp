#pragma once

#include "rules/drel/Card.hpp"

#include <random>
#include <vector>

namespace engine_kiro::drel {

/// Which unseen cards a re-deal keeps back for the opponents holding captured cards: a holder
/// must always keep, for each captured card, two cards that form a meld with it. Every way of
/// choosing such partners from the pool (disjoint between holders, holder after holder) is a
/// candidate, and one of them is picked uniformly by reservoir sampling.
class MeldReservation {
  public:
    /// One reserved set per holder, in the order given; all empty when no candidate exists (a
    /// holder with three or more captured cards, or no consistent choice).
    static std::vector<CardCollection> choose(CardCollection const& pool,
                                              std::vector<CardCollection> const& captured,
                                              std::minstd_rand& generator);

    /// How many candidates there are (for tests and diagnostics).
    static unsigned countCandidates(CardCollection const& pool,
                                    std::vector<CardCollection> const& captured);
};

} // namespace engine_kiro::drel
