// drel-arena random: whole games of uniformly random legal moves, with invariant checks.
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/EventDescription.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tools/arena/ArenaCommand.hpp"
#include "tools/arena/GameInvariants.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using drel::arena::findViolation;
using drel::arena::parseNumber;

using engine_kiro::drel::Action;
using engine_kiro::drel::CardCollection;
using engine_kiro::drel::describeEvent;
using engine_kiro::drel::PlayerRanking;
using engine_kiro::drel::State;
using engine_kiro::drel::StateEvents;

// A game that has not ended after this many moves is stuck.
constexpr int kMoveLimit = 1000;

struct Options {
    std::uint64_t games = 1;
    std::uint32_t seed = 1;
    bool check = false;
    // Left on, this alone sends each move down the detailed path of playMove, even with no log,
    // check or printout asked for.
    bool events = true;
    bool verbose = false;
    // Empty means no log: run() then never opens log_, and logMove returns at once.
    std::string log;
};

// The command's options, each written once: what it sets, its refusal and its usage.
std::vector<drel::arena::ArenaOption> optionTable(Options& o) {
    using drel::arena::numberInto;
    // The setter keeps a reference to the option it writes, so the table must not be used after
    // the Options object it was built from is gone.
    auto flag = [](bool& out, bool value) {
        return [&out, value](std::string const&) {
            out = value;
            return true;
        };
    };
    return {
        {"--games", "N", "a whole number of games", false, numberInto(o.games)},
        {"--seed", "S", "a whole number from 0 to 4294967295", false, numberInto(o.seed)},
        {"--check", "", "", true, flag(o.check, true)},
        {"--no-events", "", "", true, flag(o.events, false)},
        {"--log", "FILE", "a file name", true,
         [&o](std::string const& file) {
             o.log = file;
             return true;
         }},
        {"--verbose", "", "", true, flag(o.verbose, true)},
    };
}

std::optional<Options> parseOptions(std::vector<std::string> const& args) {
    Options options;
    if (!drel::arena::readArenaOptions("random", args, optionTable(options))) {
        return std::nullopt;
    }
    return options;
}

// The setters need some Options to refer to, so a throwaway one is given; only the table's texts
// matter here.
std::string usage() {
    Options shown;
    return drel::arena::arenaUsage(optionTable(shown));
}

// The order is also the index into endings_ and the order in which report() prints the counters.
// Unknown stays last because it has no counter.
enum class Ending { Instant, Compensation, Freezing, AllBurnt, Normal, Unknown };

// Gathers the rankings of all seats first, then tests from the most specific result down, so seat
// order does not matter. One First with three Burnt gives Freezing, while one First with two Burnt
// gives Normal. Unknown means that no seat holds a deciding ranking, as in a game cut short.
Ending classify(State const& state) {
    int burnt = 0;
    bool first = false;
    bool instant = false;
    bool compensating = false;
    for (unsigned s = 0; s < State::kPlayerCount; ++s) {
        switch (state.getPlayerState(s).getRanking()) {
        case PlayerRanking::Burnt:
            ++burnt;
            break;
        case PlayerRanking::First:
            first = true;
            break;
        case PlayerRanking::InstantWin:
        case PlayerRanking::FullInstantWin:
            instant = true;
            break;
        case PlayerRanking::Compensating:
            compensating = true;
            break;
        default:
            break;
        }
    }
    // Tested before the instant win, so a game with both kinds of ranking counts as compensation
    // only.
    if (compensating) {
        return Ending::Compensation;
    }
    if (instant) {
        return Ending::Instant;
    }
    if (burnt == 4) {
        return Ending::AllBurnt;
    }
    if (first && burnt == 3) {
        return Ending::Freezing;
    }
    return first ? Ending::Normal : Ending::Unknown;
}

// Starting from an explicit object makes an empty map come out as {} instead of null. eventIds
// does the same with an array.
nlohmann::json toJson(std::map<std::string, std::string> const& map) {
    nlohmann::json object = nlohmann::json::object();
    for (auto const& [key, value] : map) {
        object[key] = value;
    }
    return object;
}

nlohmann::json eventIds(StateEvents const& events) {
    nlohmann::json ids = nlohmann::json::array();
    for (auto const& event : events) {
        ids.push_back(event->getId());
    }
    return ids;
}

// The same choice as State::applyRandomAction: the k-th move is kept with probability 1/k.
Action pickRandom(std::vector<Action> const& actions) {
    // A reference, not a copy: each draw must advance the shared generator, or every call would
    // repeat the same choices.
    auto& generator = engine_kiro::core::RandomSeed::minimalStandard();
    Action chosen;
    unsigned offered = 0;
    for (Action const& action : actions) {
        ++offered;
        // With three moves, the third is kept with chance 1/3. The second is kept with 1/2 and
        // survives the third with 2/3, which is again 1/3, and so is the first. The first move
        // always passes, since the only number from 1 to 1 is 1, so chosen is set whenever a move
        // is offered.
        if (std::uniform_int_distribution<unsigned>(1, offered)(generator) == 1) {
            chosen = action;
        }
    }
    // An empty list gives the null action, which playMove still applies and logs before it reports
    // the violation.
    return offered == 0 ? Action::createNullAction() : chosen;
}

// Plays the games one after another on one thread of state: the builder, the log and the counters
// last for the whole run. run() returns 0 for no violations, 1 for some and 2 when the log cannot
// be opened or written.
class RandomRun {
  public:
    explicit RandomRun(Options options) : options_(std::move(options)) {}

    int run() {
        if (!options_.log.empty()) {
            log_.open(options_.log);
            if (!log_) {
                std::cerr << "drel-arena random: cannot write '" << options_.log << "'\n";
                return 2;
            }
        }
        // Seeded once for the whole run, not per game, so a later game depends on the random
        // numbers that the earlier ones used up.
        engine_kiro::core::seedGenerators(options_.seed);
        engine_kiro::drel::StateBuilder builder;
        for (std::uint64_t game = 0; game < options_.games; ++game) {
            State const finished = playGame(game, builder);
            // The finished state goes back to the builder before the next build(), so games must
            // be played in order.
            builder.setLastState(finished);
            // A log that can no longer be written is lost: the run stops instead of going on.
            if (log_.is_open() && !log_) {
                return logWriteFailed();
            }
        }
        // Lines may still sit in the stream's buffer, so a full disk can show up only at close.
        // The result is checked before any report is printed.
        if (log_.is_open()) {
            log_.close();
            if (log_.fail()) {
                return logWriteFailed();
            }
        }
        report();
        return violations_ == 0 ? 0 : 1;
    }

  private:
    int logWriteFailed() const {
        // Read first, because writing to std::cerr may itself change errno.
        int const error = errno;
        std::cerr << "drel-arena random: cannot write '" << options_.log << "'";
        if (error != 0) {
            std::cerr << ": " << std::strerror(error);
        }
        std::cerr << "\n";
        return 2;
    }

    State playGame(std::uint64_t game, engine_kiro::drel::StateBuilder& builder) {
        State state = builder.build();
        // The instant win checks below work on state itself, so the log's "before" for the deal
        // needs a copy taken ahead of them.
        State const dealt = state;
        StateEvents events;
        if (options_.verbose) {
            std::cout << "game " << game << "\n" << describeEvent(*state.newGameEvent()) << "\n";
        }
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            if (options_.events) {
                state.checkInstantWin(seat, events);
            } else {
                state.checkInstantWin(seat);
            }
        }
        printEvents(events);
        logMove(game, dealt, {}, "DEAL", events, state);
        int moves = 0;
        // An exception ends only this game: it is counted as a violation, and the state reached so
        // far is still tallied and returned.
        try {
            // Tested before the first move, so a game already over after the instant win checks
            // adds 0 moves.
            while (!state.isOver()) {
                if (++moves > kMoveLimit) {
                    violation(game, "the game does not end");
                    break;
                }
                if (!playMove(game, state)) {
                    break;
                }
            }
        } catch (std::exception const& error) {
            violation(game, std::string("exception: ") + error.what());
        }
        totalMoves_ += static_cast<std::uint64_t>(moves);
        countEnding(game, state);
        return state;
    }

    bool playMove(std::uint64_t game, State& state) {
        bool const detailed = options_.events || options_.check || log_.is_open();
        // The short path needs no copy of the state and no list of moves. It is taken only with
        // --no-events and without --check, --log and --verbose.
        if (!detailed && !options_.verbose) {
            state.applyRandomAction();
            // With no action list to look at, a null last action is the sign that nothing could be
            // played. The comma runs violation(), then yields false.
            return state.getLastAction().getType() != Action::Type::Null ||
                   (violation(game, "no move is offered before the end"), false);
        }
        State const before = state;
        std::vector<Action> const legal = state.getActions();
        Action const move = pickRandom(legal);
        StateEvents events;
        if (options_.events) {
            state.applyAction(move, events);
        } else {
            state.applyAction(move);
        }
        if (options_.verbose) {
            // The seat is read from the copy, since the applied move may already have passed the
            // turn on.
            std::cout << "seat " << before.getNextPlayerIndex() << ": "
                      << (move.getType() == Action::Type::Null ? "NULL" : move.dump()) << "\n";
        }
        printEvents(events);
        // Logged ahead of the checks, so a move that breaks an invariant is still in the log.
        logMove(game, before, legal, move.dump(), events, state);
        if (options_.check) {
            if (auto broken = findViolation(state)) {
                violation(game, *broken);
                return false;
            }
        }
        if (legal.empty()) {
            violation(game, "no move is offered before the end");
            return false;
        }
        return true;
    }

    void printEvents(StateEvents const& events) const {
        if (!options_.verbose) {
            return;
        }
        for (auto const& event : events) {
            std::cout << "  " << describeEvent(*event) << "\n";
        }
    }

    void logMove(std::uint64_t game, State const& before, std::vector<Action> const& legal,
                 std::string const& move, StateEvents const& events, State const& after) {
        // After a failed write the rest of the game goes unlogged; run() sees the failed stream
        // once the game ends and stops.
        if (!log_.is_open() || !log_) {
            return;
        }
        nlohmann::json line;
        line["game"] = game;
        line["before"] = toJson(before.save());
        line["legal"] = nlohmann::json::array();
        for (Action const& action : legal) {
            line["legal"].push_back(action.dump());
        }
        line["move"] = move;
        line["events"] = eventIds(events);
        line["after"] = toJson(after.save());
        log_ << line.dump() << "\n";
    }

    void countEnding(std::uint64_t game, State const& state) {
        Ending const ending = classify(state);
        if (ending == Ending::Unknown) {
            // An unfinished game gets no second violation here, because each way out of the loop
            // before the end has already reported one.
            if (state.isOver()) {
                violation(game, "the game ended without a result");
            }
            return;
        }
        ++endings_[static_cast<std::size_t>(ending)];
        if (options_.check) {
            // The round trip is compared as saved maps: the reloaded state must save to the same
            // keys and values.
            State reloaded;
            if (!reloaded.load(state.save()) || reloaded.save() != state.save()) {
                violation(game, "the saved game does not load back");
            }
        }
        if (options_.verbose) {
            for (unsigned s = 0; s < State::kPlayerCount; ++s) {
                auto const& seat = state.getPlayerState(s);
                std::cout << "seat " << s << ": " << getDescription(seat.getRanking()) << " "
                          << seat.getPoints() << "\n";
            }
        }
    }

    void violation(std::uint64_t game, std::string const& what) {
        ++violations_;
        // Only the first 20 are printed, but all are counted, so the summary and the exit code
        // stay right.
        if (violations_ <= 20) {
            std::cerr << "game " << game << ": " << what << "\n";
        }
    }

    void report() const {
        // Zero games would divide by zero, so the mean is then given as 0.
        double const mean = options_.games == 0 ? 0.0
                                                : static_cast<double>(totalMoves_) /
                                                      static_cast<double>(options_.games);
        std::cout << "mean_moves=" << mean << "\n";
        // Games of unknown ending are in no counter, so the endings can add up to less than games.
        std::cout << "games=" << options_.games << " violations=" << violations_
                  << " instant=" << endings_[0] << " compensation=" << endings_[1]
                  << " freezing=" << endings_[2] << " all_burnt=" << endings_[3]
                  << " normal=" << endings_[4] << "\n";
    }

    Options options_;
    std::ofstream log_;
    std::uint64_t violations_ = 0;
    std::uint64_t totalMoves_ = 0;
    // Five counters, one for each ending before Unknown, whose value 5 would lie past the end;
    // countEnding returns before indexing with it.
    std::array<std::uint64_t, 5> endings_{};
};

int runRandom(std::vector<std::string> const& args) {
    auto options = parseOptions(args);
    if (!options) {
        return 2;
    }
    return RandomRun(*options).run();
}

// Building this object registers the command, so usage() already runs during static initialization
// and must not rely on anything set up in main.
drel::arena::ArenaCommandRegistration const registration{{"random", usage(), &runRandom}};

} // namespace
