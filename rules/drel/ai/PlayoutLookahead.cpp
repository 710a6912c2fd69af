/*
 * Plays a game on from a given state, leaving the moves to the policy except for the searcher's
 * first few discards that offer a real choice. For those, the policy's ranking supplies the
 * candidates and nested play-outs on shared re-deals compare them. The nested play-outs run the
 * plain policy, so the search never starts another search inside itself.
 */
#include "rules/drel/ai/PlayoutLookahead.hpp"

#include "rules/drel/RandomizedNodeCreator.hpp"

#include <array>
#include <limits>

namespace engine_kiro::drel::ai {

void PlayoutLookahead::playToEnd(PlayoutPolicy const& policy, State& state, unsigned searcher,
                                 std::minstd_rand& generator, unsigned maxMoves) {
    // Counts discards really searched: a lone legal discard, another seat's move or a move of
    // another kind leaves the budget untouched.
    std::uint32_t searched = 0;
    for (unsigned moves = 0; moves < maxMoves && !state.isOver(); ++moves) {
        if (isActive() && searched < settings_.decisions &&
            static_cast<unsigned>(state.getNextPlayerIndex()) == searcher &&
            PlayoutPolicy::legalDiscards(state).getSize() > 1) {
            ++searched;
            state.applyAction(Action::createPlayAction(searchDiscard(policy, state, generator)));
            continue;
        }
        Action const action = policy.chooseAction(state, generator);
        if (action.getType() == Action::Type::Null) {
            return;
        }
        state.applyAction(action);
    }
}

// The re-deals come from what the seat to move sees in the play-out, so the choice cannot
// lean on the world's hidden cards; every candidate meets the same re-deals and draws.
Card PlayoutLookahead::searchDiscard(PlayoutPolicy const& policy, State const& state,
                                     std::minstd_rand& generator) {
    auto const seat = static_cast<unsigned>(state.getNextPlayerIndex());
    StaticVector<Card, PlayoutPolicy::kMaxRanked> candidates;
    PlayoutPolicy::rankDiscards(state, PlayoutPolicy::legalDiscards(state),
                                policy.feedWeightFor(seat), settings_.candidates, candidates,
                                policy.liveFor(seat));
    if (candidates.size() < 2) {
        return candidates[0];
    }
    std::array<float, PlayoutPolicy::kMaxRanked> points{};
    for (std::uint32_t world = 0; world < settings_.worlds; ++world) {
        State const dealt = RandomizedNodeCreator::redeal(state);
        // Drawn once per re-deal, outside the candidate loop, and used to restart the inner
        // generator for each candidate. A draw inside the loop would mix differing luck into the
        // comparison.
        std::minstd_rand::result_type const draws = generator();
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            std::minstd_rand innerGenerator(draws);
            inner_ = dealt;
            inner_.applyAction(Action::createPlayAction(candidates[i]));
            policy.playToEnd(inner_, innerGenerator);
            points[i] += inner_.getReward(seat);
        }
    }
    // Only a clear gain over the policy's own choice changes it.
    std::size_t best = 0;
    // The strict comparison leaves a tie with the earlier candidate, which the policy ranked
    // better.
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (points[i] > points[best]) {
            best = i;
        }
    }
    // The points are sums over the re-deals, so they are averaged before the margin applies. Sums
    // of 12 against 4 over 4 worlds give a gain of 2, which passes a margin of 1.5 but not one of
    // 2.
    float const gain = (points[best] - points[0]) / static_cast<float>(settings_.worlds);
    return gain > settings_.margin ? candidates[best] : candidates[0];
}

} // namespace engine_kiro::drel::ai
