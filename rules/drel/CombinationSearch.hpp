#pragma once

#include "rules/drel/Combination.hpp"
#include "rules/drel/Points.hpp"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace engine_kiro::drel {

namespace detail {

/// The arrangement search over hand ∪ captured. Groups and runs are taken whole as far as they are
/// still available; every captured card must end up in a meld of at least three times as many
/// cards as it holds captured ones.
template <class Fn> class ArrangementSearch {
  public:
    ArrangementSearch(CardCollection const& hand, CardCollection const& captured, Fn& fn)
        : all_(hand | captured), captured_(captured.getMask()),
          groups_(findSameRankCombinationCollection(all_)),
          runs_(findSameSuitCombinationCollection(all_)), fn_(fn) {}

    bool run() { return explore(all_.getMask()); }

  private:
    bool isAcceptable(std::uint64_t meld) const {
        std::uint64_t capturedInMeld = meld & captured_;
        return capturedInMeld == 0 || bitPopCount(meld) >= 3 * bitPopCount(capturedInMeld);
    }

    /// Appends the meld, explores what is left, and takes the meld back.
    bool descend(std::uint64_t remaining, std::uint64_t meld) {
        chosen_.push_back(CardCollection(meld));
        bool goOn = explore(remaining & ~meld);
        chosen_.pop_back();
        return goOn;
    }

    bool explore(std::uint64_t remaining) {
        bool madeMeld = false;
        for (CardCollection const& group : groups_) {
            std::uint64_t available = group.getMask() & remaining;
            if (hasAtLeastThreeBits(available) && isAcceptable(available)) {
                if (!descend(remaining, available)) {
                    return false;
                }
                madeMeld = true;
            }
        }
        for (CardCollection const& run : runs_) {
            if (!exploreRun(remaining, run.getMask(), madeMeld)) {
                return false;
            }
        }
        if (madeMeld) {
            return true;
        }
        if ((remaining & captured_) != 0) {
            return true;
        }
        return fn_(CardCollection(remaining), static_cast<Combinations const&>(chosen_));
    }

    bool exploreRun(std::uint64_t remaining, std::uint64_t run, bool& madeMeld) {
        if ((run & remaining) == run) {
            if (!isAcceptable(run)) {
                return true;
            }
            madeMeld = true;
            return descend(remaining, run);
        }
        std::uint64_t available = run & remaining;
        if (!hasAtLeastThreeBits(available)) {
            return true;
        }
        return forEachRun(available, [&](std::uint64_t part) {
            if (!hasAtLeastThreeBits(part) || !isAcceptable(part)) {
                return true;
            }
            madeMeld = true;
            return descend(remaining, part);
        });
    }

    CardCollection all_;
    std::uint64_t captured_;
    CombinationList groups_;
    CombinationList runs_;
    Combinations chosen_;
    Fn& fn_;
};

} // namespace detail

/// Calls fn(cards left over, melds chosen) for every arrangement the search reaches, once per
/// order in which it is reached. Returns false exactly when fn stopped it. A player never holds
/// more than ten cards, so three melds suffice; twelve or more cards that would need a fourth meld
/// throw std::out_of_range("static_vector").
template <class Fn>
bool findCombinationCollection(CardCollection const& hand, CardCollection const& captured,
                               Fn&& fn) {
    detail::ArrangementSearch<std::remove_reference_t<Fn>> search(hand, captured, fn);
    return search.run();
}

/// The arrangement with the fewest points left over (the first found wins ties): calls fn once per
/// meld in the order chosen and returns the points left over, or -1 when no arrangement exists.
template <class Fn>
int fragmentCombinations(CardCollection const& hand, CardCollection const& captured, Fn&& fn) {
    unsigned best = std::numeric_limits<unsigned>::max();
    Combinations bestMelds;
    findCombinationCollection(hand, captured,
                              [&](CardCollection const& remaining, Combinations const& melds) {
                                  unsigned points = calculatePoints(remaining);
                                  if (points < best) {
                                      best = points;
                                      bestMelds = melds;
                                  }
                                  return true;
                              });
    if (best == std::numeric_limits<unsigned>::max()) {
        return -1;
    }
    for (CardCollection const& meld : bestMelds) {
        fn(meld);
    }
    return static_cast<int>(best);
}

/// Whether some arrangement places k cards in melds with k + laidDown >= 9; laidDown counts the
/// player's cards already laid down or laid off.
bool canBomb(CardCollection const& hand, CardCollection const& captured, unsigned laidDown);

} // namespace engine_kiro::drel
