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
        } else if (captured.getSize() == 3) {
            Card const last = captured.getLastCard();
            CardCollection firstTwo = captured;
            firstTwo.remove(last);
            findCombinations(available, last, [&](CardCollection const& third) {
                findCombinations(available - third, firstTwo.getFirstCard(), firstTwo.getLastCard(),
                                 [&](CardCollection const& first, CardCollection const& second) {
                                     return choose(first | second | third);
                                 });
                return true;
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
    struct Reservoir {
        std::vector<CardCollection> retained;
        unsigned seen = 0;
        std::minstd_rand* generator;
    } reservoir{std::vector<CardCollection>(captured.size()), 0, &generator};
    // One pointer captured, small enough for the function object to hold without allocating.
    CandidateWalk walk(captured,
                       [sample = &reservoir](std::vector<CardCollection> const& candidate) {
                           ++sample->seen;
                           std::uniform_int_distribution<unsigned> draw(1, sample->seen);
                           if (draw(*sample->generator) == 1) {
                               sample->retained = candidate;
                           }
                       });
    walk.run(pool);
    return std::move(reservoir.retained);
}

unsigned MeldReservation::countCandidates(CardCollection const& pool,
                                          std::vector<CardCollection> const& captured) {
    unsigned count = 0;
    CandidateWalk walk(captured, [&count](std::vector<CardCollection> const&) { ++count; });
    walk.run(pool);
    return count;
}

} // namespace engine_kiro::drel
