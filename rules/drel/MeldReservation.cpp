#include "rules/drel/MeldReservation.hpp"

#include "rules/drel/Combination.hpp"

#include <functional>

namespace engine_kiro::drel {

namespace {

// Walks every complete choice of partners, holder after holder, and hands each to `visit`.
class CandidateWalk {
  public:
    using Visit = std::function<void(std::vector<CardCollection> const&)>;

    CandidateWalk(std::vector<CardCollection> const& captured, Visit visit)
        : captured_(captured), visit_(std::move(visit)), chosen_(captured.size()) {}

    void run(CardCollection const& pool) { walk(0, pool); }

  private:
    void walk(std::size_t holder, CardCollection const& available) {
        if (holder == captured_.size()) {
            visit_(chosen_);
            return;
        }
        CardCollection const& captured = captured_[holder];
        auto choose = [&](CardCollection const& partners) {
            chosen_[holder] = partners;
            walk(holder + 1, available - partners);
            return true;
        };
        if (captured.getSize() == 1) {
            findCombinations(available, captured.getFirstCard(), choose);
        } else if (captured.getSize() == 2) {
            findCombinations(available, captured.getFirstCard(), captured.getLastCard(),
                             [&](CardCollection const& first, CardCollection const& second) {
                                 return choose(first | second);
                             });
        }
        // Any other number of captured cards ends this line without a candidate.
    }

    std::vector<CardCollection> const& captured_;
    Visit visit_;
    std::vector<CardCollection> chosen_;
};

} // namespace

std::vector<CardCollection> MeldReservation::choose(CardCollection const& pool,
                                                    std::vector<CardCollection> const& captured,
                                                    std::minstd_rand& generator) {
    std::vector<CardCollection> retained(captured.size());
    unsigned seen = 0;
    CandidateWalk walk(captured, [&](std::vector<CardCollection> const& candidate) {
        ++seen;
        std::uniform_int_distribution<unsigned> draw(1, seen);
        if (draw(generator) == 1) {
            retained = candidate;
        }
    });
    walk.run(pool);
    return retained;
}

unsigned MeldReservation::countCandidates(CardCollection const& pool,
                                          std::vector<CardCollection> const& captured) {
    unsigned count = 0;
    CandidateWalk walk(captured, [&count](std::vector<CardCollection> const&) { ++count; });
    walk.run(pool);
    return count;
}

} // namespace engine_kiro::drel
