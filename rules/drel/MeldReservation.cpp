#include "rules/drel/MeldReservation.hpp"

#include "rules/drel/Combination.hpp"

namespace engine_kiro::drel {

namespace {

MeldReservation::PerHolder emptySets(std::size_t count) {
    MeldReservation::PerHolder sets;
    for (std::size_t i = 0; i < count && !sets.full(); ++i) {
        sets.push_back(CardCollection());
    }
    return sets;
}

// Walks every complete choice of partners, holder after holder, and hands each to `visit`.
// The meld searches take their callbacks as function objects: each lambda here holds one
// pointer, small enough to be kept without allocating.
template <class Visit> class CandidateWalk {
  public:
    using PerHolder = MeldReservation::PerHolder;

    CandidateWalk(PerHolder const& captured, Visit& visit)
        : captured_(captured), visit_(visit), chosen_(emptySets(captured.size())) {}

    void run(CardCollection const& pool) { walk(0, pool); }

  private:
    // One holder's place in the walk: what is still available to it and, for a third captured
    // card, the partners already chosen for it.
    struct Step {
        CandidateWalk* walk;
        std::size_t holder;
        CardCollection available;
        CardCollection third;
    };

    void choose(Step const& step, CardCollection const& partners) {
        chosen_[step.holder] = partners;
        walk(step.holder + 1, step.available - partners);
    }

    void walk(std::size_t holder, CardCollection const& available) {
        if (holder == captured_.size()) {
            visit_(chosen_);
            return;
        }
        CardCollection const& captured = captured_[holder];
        Step const step{this, holder, available, {}};
        Step const* const at = &step;
        if (captured.getSize() == 1) {
            findCombinations(available, captured.getFirstCard(), [at](CardCollection const& pair) {
                at->walk->choose(*at, pair);
                return true;
            });
        } else if (captured.getSize() == 2) {
            findCombinations(available, captured.getFirstCard(), captured.getLastCard(),
                             [at](CardCollection const& first, CardCollection const& second) {
                                 at->walk->choose(*at, first | second);
                                 return true;
                             });
        } else if (captured.getSize() == 3) {
            findCombinations(available, captured.getLastCard(), [at](CardCollection const& third) {
                at->walk->chooseFirstTwo(*at, third);
                return true;
            });
        }
        // Any other number of captured cards ends this line without a candidate.
    }

    // With partners for the third captured card chosen, the pairs of the first two.
    void chooseFirstTwo(Step const& step, CardCollection const& third) {
        CardCollection firstTwo = captured_[step.holder];
        firstTwo.remove(firstTwo.getLastCard());
        Step const next{this, step.holder, step.available, third};
        Step const* const at = &next;
        findCombinations(step.available - third, firstTwo.getFirstCard(), firstTwo.getLastCard(),
                         [at](CardCollection const& first, CardCollection const& second) {
                             at->walk->choose(*at, first | second | at->third);
                             return true;
                         });
    }

    PerHolder const& captured_;
    Visit& visit_;
    PerHolder chosen_;
};

} // namespace

MeldReservation::PerHolder MeldReservation::choose(CardCollection const& pool,
                                                   PerHolder const& captured,
                                                   std::minstd_rand& generator) {
    PerHolder retained = emptySets(captured.size());
    unsigned seen = 0;
    auto sample = [&](PerHolder const& candidate) {
        ++seen;
        std::uniform_int_distribution<unsigned> draw(1, seen);
        if (draw(generator) == 1) {
            retained = candidate;
        }
    };
    CandidateWalk<decltype(sample)>(captured, sample).run(pool);
    return retained;
}

unsigned MeldReservation::countCandidates(CardCollection const& pool, PerHolder const& captured) {
    unsigned count = 0;
    auto counting = [&count](PerHolder const&) { ++count; };
    CandidateWalk<decltype(counting)>(captured, counting).run(pool);
    return count;
}

} // namespace engine_kiro::drel
