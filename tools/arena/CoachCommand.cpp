// drel-arena coach: how well the coach's take chances match what the computer seats do. Whole
// games at one difficulty level; before every discard the coach estimates, for the discarding
// seat, the chance that the next seat takes each card, and the game then shows whether the
// discarded card was taken. The report bins the estimates and compares them with the takes.

#ifdef DREL_ARENA_TABLE

#include "Classes/common/Coach.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/Parameter.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tools/arena/ArenaCommand.hpp"

#include <array>
#include <cstdio>
#include <functional>
#include <iostream>
#include <random>

namespace drel::arena {
namespace {

using engine_kiro::core::RandomSeed;
using engine_kiro::drel::Action;
using engine_kiro::drel::AiDifficulty;
using engine_kiro::drel::State;

constexpr unsigned kSeats = 4;
constexpr unsigned kBins = 10;
// Bounds a game that never reaches its end. The loop in playGame simply stops there, and the
// discards tallied up to that point stay in the report.
constexpr int kMoveLimit = 1000;

// Filled through optionTable, whose setters write straight into these members. An option that is
// not given keeps the default below.
struct Options {
    unsigned games = 50;
    std::uint32_t seed = 1;
    unsigned level = 1;
    unsigned samples = Coach::kSamples;
};

// The command's options, each written once: what it sets, its refusal and its usage.
std::vector<ArenaOption> optionTable(Options& o) {
    // Each setter holds a reference to o, so the table must not outlive it. A number is stored
    // before its range is checked, so o may hold a refused value and is fit for use only after
    // readArenaOptions has succeeded.
    return {
        {"--games", "N", "a whole number of games, at least 1", false,
         [&o](std::string const& text) { return parseNumber(text, o.games) && o.games > 0; }},
        {"--seed", "S", "a whole number from 0 to 4294967295", false, numberInto(o.seed)},
        {"--level", "L", "a level from 0 to 5", true,
         [&o](std::string const& text) { return parseNumber(text, o.level) && o.level <= 5; }},
        {"--samples", "K", "a whole number of samples, at least 1", true,
         [&o](std::string const& text) { return parseNumber(text, o.samples) && o.samples > 0; }},
    };
}

std::string optionsUsage() {
    // The table needs an Options to bind to even when only its text is wanted.
    Options shown;
    return arenaUsage(optionTable(shown));
}

// The predicted array holds sums, which run divides by the bin's count when it prints. The two
// "able" counters are not touched by add; playGame raises them beside it.
struct Tally {
    std::array<double, kBins> predicted{};
    std::array<unsigned, kBins> count{};
    std::array<unsigned, kBins> taken{};
    unsigned discards = 0;
    unsigned able = 0;
    unsigned takenWhenAble = 0;
    double brier = 0;

    void add(float chance, bool wasTaken) {
        // A chance of 0.37 scales to 3.7 and falls in bin 3. A chance of exactly 1 scales to 10,
        // past the end of the arrays, and the cap puts it in bin 9.
        unsigned const bin = std::min(kBins - 1, unsigned(chance * kBins));
        predicted[bin] += chance;
        ++count[bin];
        taken[bin] += wasTaken ? 1 : 0;
        ++discards;
        // The squared error of one estimate: a chance of 0.8 adds 0.04 when the card is taken and
        // 0.64 when it is not.
        brier += (chance - (wasTaken ? 1.0 : 0.0)) * (chance - (wasTaken ? 1.0 : 0.0));
    }
};

// The seat's computer move at the level, with the level's budget for that kind of decision.
Action computerMove(State const& state, unsigned level) {
    using engine_kiro::drel::AiDecision;
    // Play is the budget for whatever is neither forced nor a choice that includes a capture.
    AiDecision decision = AiDecision::Play;
    auto const actions = state.getActions();
    if (actions.size() == 1) {
        return actions.front();
    }
    if (state.offers(Action::createCaptureAction())) {
        decision = AiDecision::DrawOrCapture;
    }
    auto const search = engine_kiro::drel::makeLevelSearchFunction(
        level, engine_kiro::drel::Parameter::forBudget(AiDifficulty::budget(level, decision)));
    return search(state);
}

void playGame(Options const& options, unsigned game, std::minstd_rand& coachRandom, Tally& tally) {
    // Seeding per game makes a deal depend only on the seed and the game's index, not on how many
    // numbers the games before it drew. Seed 1 and game 3 give 7922.
    RandomSeed::seed(options.seed * 7919u + game);
    State state = engine_kiro::drel::StateBuilder().build();
    for (unsigned seat = 0; seat < kSeats; ++seat) {
        state.checkInstantWin(seat);
    }
    // The discard waiting for the next seat's answer, with the coach's chance for it.
    int pendingSeat = -1;
    float pendingChance = 0;
    bool pendingAble = false;
    for (int moves = 0; moves < kMoveLimit && !state.isOver(); ++moves) {
        int const seat = state.getNextPlayerIndex();
        // The discarding seat can act again before the turn passes on, and its discard stays
        // pending meanwhile. Only a move by another seat settles it. A game that ends first leaves
        // the discard out of the tally.
        if (pendingSeat >= 0 && seat != pendingSeat) {
            bool const able = state.offers(Action::createCaptureAction());
            // The answer is computed once, tallied and then applied, so the recorded take is the
            // move the game really makes.
            Action const answer = computerMove(state, options.level);
            bool const taken = answer.getType() == Action::Type::Capture;
            tally.add(pendingChance, taken);
            tally.able += able ? 1 : 0;
            tally.takenWhenAble += taken ? 1 : 0;
            (void)pendingAble;
            pendingSeat = -1;
            state.applyAction(answer);
            continue;
        }
        Action const move = computerMove(state, options.level);
        if (move.getType() == Action::Type::Play) {
            // The estimate has to come before applyAction, while the discarding seat is still the
            // one to act and still holds the card.
            for (Coach::CardChance const& estimate :
                 Coach::takeChances(state, coachRandom, options.samples)) {
                if (estimate.card == move.getCard()) {
                    pendingChance = estimate.chance;
                }
            }
            pendingSeat = seat;
        }
        state.applyAction(move);
    }
}

int run(std::vector<std::string> const& args) {
    Options options;
    if (!readArenaOptions("coach", args, optionTable(options))) {
        std::cerr << "usage: drel-arena coach " << optionsUsage() << "\n";
        return 2;
    }
    Tally tally;
    std::minstd_rand coachRandom(options.seed + 1);
    for (unsigned game = 0; game < options.games; ++game) {
        playGame(options, game, coachRandom, tally);
    }
    std::printf("%-9s %8s %9s %8s\n", "chance", "discards", "predicted", "taken");
    double predicted = 0;
    unsigned taken = 0;
    for (unsigned bin = 0; bin < kBins; ++bin) {
        // The totals are summed ahead of the empty-bin test, which is there to keep the row's
        // divisions from dividing by zero.
        predicted += tally.predicted[bin];
        taken += tally.taken[bin];
        if (tally.count[bin] == 0) {
            continue;
        }
        std::printf("%3u-%3u%%  %8u %8.1f%% %7.1f%%\n", bin * 10, bin * 10 + 10, tally.count[bin],
                    100.0 * tally.predicted[bin] / tally.count[bin],
                    100.0 * tally.taken[bin] / tally.count[bin]);
    }
    // With no discards at all the sums are 0, and dividing by 1 prints zeros instead of NaN.
    unsigned const n = std::max(1u, tally.discards);
    std::printf("games=%u discards=%u predicted_mean=%.3f taken_rate=%.3f able=%u "
                "taken_when_able=%.3f brier=%.4f\n",
                options.games, tally.discards, predicted / n, double(taken) / n, tally.able,
                tally.able ? double(tally.takenWhenAble) / tally.able : 0.0, tally.brier / n);
    return 0;
}

ArenaCommandRegistration const registration{
    ArenaCommand{"coach",
                 optionsUsage() + "   how well the coach's take chances match the takes of "
                                  "computer seats at level L",
                 run}};

} // namespace
} // namespace drel::arena

#endif
