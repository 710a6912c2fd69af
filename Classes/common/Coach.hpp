#pragma once

#include "rules/drel/Action.hpp"
#include "rules/drel/State.hpp"

#include <random>
#include <string>
#include <vector>

namespace drel {

/// The coach's judgement of the human's position, made only from what that seat may see: the
/// hidden cards (the other hands and the stock) are first replaced by the computer seats' own
/// public-information view and then dealt again many times, weighed by what the public game says
/// about them, so no answer of the coach can depend on a hidden card. Pure; any thread.
class Coach {
  public:
    /// Re-deals of the hidden cards behind one estimate.
    static constexpr unsigned kSamples = 64;
    /// Candidates each re-deal is drawn from, weighed by the public evidence.
    static constexpr unsigned kCandidates = 8;
    /// How often a computer seat takes a discard it can take: measured over whole games by
    /// `drel-arena coach`, which also reports how well the chances match what happens.
    static constexpr float kTakenWhenAble = 0.98f;

    struct CardChance {
        engine_kiro::drel::Card card;
        /// The estimated chance, 0 to 1, that the next seat takes the card once discarded.
        float chance = 0;
    };

    /// For every card the seat to act may discard (the state must ask it to discard): the
    /// chance the next seat takes it. Draws from `generator` only.
    static std::vector<CardChance> takeChances(const engine_kiro::drel::State& state,
                                               std::minstd_rand& generator,
                                               unsigned samples = kSamples);

    /// Why a move is good, in words of the current language: the hint's reason.
    static std::string reason(const engine_kiro::drel::State& state,
                              const engine_kiro::drel::Action& move);
    /// A move of the seat that left out something its cards allowed: the take of the offered
    /// card that made a meld, or lay-offs it did not make. Empty when nothing was missed.
    static std::string missed(const engine_kiro::drel::State& before,
                              const engine_kiro::drel::Action& move);
    /// The cards of the hand the seat could lay off onto the others' melds now.
    static engine_kiro::drel::CardCollection layOffs(const engine_kiro::drel::State& state,
                                                     unsigned seat);

  private:
    /// Whether the seat after `seat` is offered the take of the card in this dealt game.
    static bool nextSeatCanTake(engine_kiro::drel::State dealt, engine_kiro::drel::Card card);
};

} // namespace drel
