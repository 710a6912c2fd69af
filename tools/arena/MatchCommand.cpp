/*
 * Plays one player against three copies of another over many deals, and pools the per-deal files
 * of split runs. parsePlayer turns each player's text into a function from a state to a move, and
 * runMatch replays every deal with A in each seat through playGame, which asks one of the two
 * functions for each move. The scores gather in a MatchResults, whose running mean and standard
 * error SequentialStop reads and whose files runMerge joins. The random, rule-of-thumb and
 * information-set players draw from the shared RandomSeed generator, so it is seeded before the
 * cards are dealt and again before each rotation is played.
 */
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "rules/drel/ai/InformationSetSearch.hpp"
#include "rules/drel/ai/RuleOfThumbPlayer.hpp"
#include "rules/drel/ai/SeatView.hpp"
#include "rules/drel/ai/StrongLevel.hpp"
#include "tools/arena/ArenaCommand.hpp"
#include "tools/arena/GreedyPlayer.hpp"
#include "tools/arena/MatchResults.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace drel::arena {

namespace {

using engine_kiro::core::RandomSeed;
using engine_kiro::drel::Action;
using engine_kiro::drel::AiDecision;
using engine_kiro::drel::AiDifficulty;
using engine_kiro::drel::Parameter;
using engine_kiro::drel::PlayerRanking;
using engine_kiro::drel::State;
using engine_kiro::drel::StateBuilder;

// Also the number of rotations per deal, so the rotations of a DealResult must have a place for
// each seat.
constexpr unsigned kSeats = State::kPlayerCount;
// A game that has not ended after this many moves is broken; it is counted and abandoned.
constexpr unsigned kMaxMovesPerGame = 2000;

using Player = std::function<Action(State const&)>;

Action randomAction(State const& state) {
    std::vector<Action> const actions = state.getActions();
    if (actions.empty()) {
        return Action::createNullAction();
    }
    // The upper bound is inclusive. The empty list has to be handled first, because size() - 1
    // would wrap round to the largest size_t.
    std::uniform_int_distribution<std::size_t> pick(0, actions.size() - 1);
    return actions[pick(RandomSeed::minimalStandard())];
}

// Judges the decision by its first action, so the list must not be empty. The callers here settle
// lists of one move themselves, so for them the default case gives DrawOrCapture.
AiDecision decisionOf(std::vector<Action> const& actions) {
    switch (actions.front().getType()) {
    case Action::Type::Play:
        return AiDecision::Play;
    case Action::Type::Show:
        return AiDecision::Show;
    case Action::Type::Consign:
        return AiDecision::Consign;
    default:
        return actions.size() > 1 ? AiDecision::DrawOrCapture : AiDecision::Draw;
    }
}

// How long the searches of a timed player overran their budgets, in microseconds.
struct Overruns {
    // Signed, because a search that ends early is stored below zero: 480 ms spent of a 500 ms
    // budget is kept as -20000.
    std::vector<std::int64_t> micros;

    // The share runs from 0 to 1, and the position is rounded down. With 50 entries, 0.99 gives
    // 48.51 and so index 48, the second largest; 1.0 gives the largest. Sorting a copy leaves the
    // record in the order of play.
    double percentileMs(double share) const {
        if (micros.empty()) {
            return 0.0;
        }
        std::vector<std::int64_t> sorted = micros;
        std::sort(sorted.begin(), sorted.end());
        auto const index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
        return static_cast<double>(sorted[index]) / 1000.0;
    }
};

std::int64_t nowMicros() {
    // The steady clock never jumps back when the system time is set. Only the difference between
    // two readings has a meaning.
    auto const now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

// The computer seat of the given level, asked synchronously; a decision with a single legal
// move needs no search, since the search could only return that move.
Player searchPlayer(unsigned level, std::shared_ptr<Overruns> const& overruns) {
    // The closure shares ownership of the record, so copies of the Player all add to the one that
    // runMatch reads at the end.
    return [level, overruns](State const& state) {
        std::vector<Action> const actions = state.getActions();
        if (actions.size() <= 1) {
            return actions.empty() ? Action::createNullAction() : actions.front();
        }
        auto const budget = AiDifficulty::budget(level, decisionOf(actions));
        Parameter const parameter = Parameter::forBudget(budget);
        std::int64_t const start = nowMicros();
        Action const chosen = engine_kiro::drel::makeLevelSearchFunction(level, parameter)(state);
        // The budget counts milliseconds and the clock microseconds, hence the factor. Building
        // the search function falls inside the measured time.
        overruns->micros.push_back(nowMicros() - start - budget.count() * 1000);
        return chosen;
    };
}

// The level-0 search shape (four jobs of three trees) stopped by an iteration count instead
// of the clock, so its games do not depend on the machine's speed or load.
Player iterationPlayer(std::uint32_t iterations) {
    return [iterations](State const& state) {
        std::vector<Action> const actions = state.getActions();
        if (actions.size() <= 1) {
            return actions.empty() ? Action::createNullAction() : actions.front();
        }
        // The budget fixes the shape of the search, so it has to come first. The two lines after
        // it then override what ends the search: the time limit goes far out of reach and the
        // iteration count decides.
        Parameter parameter = Parameter::forBudget(std::chrono::milliseconds(25));
        parameter.time = 3600000;
        parameter.iterationCount = iterations;
        return engine_kiro::drel::makeSearchFunction(parameter)(state);
    };
}

using engine_kiro::drel::ai::StrongLevel;
using engine_kiro::drel::ai::StrongSearch;

// The search of level 4 or 5 with its settings changed by "key=value" options: trees (per
// job), c (exploration), eps (random discards in play-outs), deals (re-deal candidates),
// threads. False for an unknown key or a bad value.
bool applyStrongOption(std::string const& option, StrongSearch::Settings& settings) {
    // Options are applied one at a time to the same settings, so a repeated key takes its last
    // value. After a refusal the earlier changes are still in the settings, and the caller has to
    // drop them.
    std::size_t const equals = option.find('=');
    if (equals == std::string::npos) {
        return false;
    }
    std::string const key = option.substr(0, equals);
    std::string const value = option.substr(equals + 1);
    try {
        std::size_t used = 0;
        double const number = std::stod(value, &used);
        // stod stops at the first character it cannot use, so comparing lengths refuses "3x". NaN
        // gets past this line, but each key below has an upper bound, which NaN fails.
        if (used != value.size() || number < 0) {
            return false;
        }
        // The range is part of the condition, so a known key with a value out of range falls
        // through to the final else, just as an unknown key does.
        if (key == "trees" && number >= 1 && number <= 64) {
            // The cast drops the fraction, so trees=2.7 means 2. The same holds for the other
            // whole-number settings.
            settings.treesPerThread = static_cast<std::uint32_t>(number);
        } else if (key == "threads" && number >= 1 && number <= 16) {
            settings.threadCount = static_cast<std::uint32_t>(number);
        } else if (key == "deals" && number >= 1 && number <= 64) {
            settings.dealCandidates = static_cast<std::uint32_t>(number);
        } else if (key == "c" && number <= 100) {
            settings.tree.exploration = static_cast<float>(number);
        } else if (key == "flat" && number <= 4096) {
            settings.flatWorlds = static_cast<std::uint32_t>(number);
        } else if (key == "paired" && number <= 1) {
            // Any value above 0 switches the setting on, so paired=0.5 does the same as paired=1.
            // log and live are read the same way.
            settings.paired = number > 0;
        } else if (key == "pass" && number <= 1) {
            settings.weights.passedCapture = static_cast<float>(number);
        } else if (key == "own" && number <= 1) {
            settings.weights.ownDiscardMeld = static_cast<float>(number);
        } else if (key == "log" && number <= 1) {
            settings.weights.useLog = number > 0;
        } else if (key == "limit" && number >= 0 && number <= 1e9) {
            settings.playoutLimit = static_cast<std::uint32_t>(number);
        } else if (key == "time" && number >= 1 && number <= 3600000) {
            // strongPlayer does not use this as the time of a decision but as a cap on the level's
            // own budget.
            settings.time = static_cast<std::int64_t>(number);
        } else if (key == "floor" && number <= 1e9) {
            settings.playoutFloor = static_cast<std::uint32_t>(number);
        } else if (key == "race" && number <= 100) {
            settings.raceConfidence = static_cast<float>(number);
        } else if (key == "oeps" && number <= 1) {
            settings.tree.otherEpsilon = static_cast<float>(number);
        } else if (key == "points" && number <= 1) {
            settings.tree.pointsScale = static_cast<float>(number);
        } else if (key == "feed" && number <= 100) {
            settings.ownFeedWeight = static_cast<float>(number);
        } else if (key == "ofeed" && number <= 100) {
            settings.otherFeedWeight = static_cast<float>(number);
        } else if (key == "rootfeed" && number <= 100) {
            settings.rootFeedPenalty = static_cast<float>(number);
        } else if (key == "live" && number <= 1) {
            settings.ownLiveNearMelds = number > 0;
        } else if (key == "look" && number <= 13) {
            settings.lookahead.candidates = static_cast<std::uint32_t>(number);
        } else if (key == "lookworlds" && number <= 1000) {
            settings.lookahead.worlds = static_cast<std::uint32_t>(number);
        } else if (key == "lookdepth" && number <= 10) {
            settings.lookahead.decisions = static_cast<std::uint32_t>(number);
        } else if (key == "lookmargin" && number <= 100) {
            settings.lookahead.margin = static_cast<float>(number);
        } else if (key == "eps" && number <= 1) {
            settings.tree.epsilon = static_cast<float>(number);
        } else {
            return false;
        }
    } catch (std::exception const&) {
        // stod throws when the text holds no number or one too large for a double. Both become an
        // ordinary refusal.
        return false;
    }
    return true;
}

// Level 4 or 5: timed by the level's budget, or, with `iterations` not 0, every tree stopped
// after that many iterations so that games replay exactly whatever the load.
std::optional<Player> strongPlayer(unsigned level, std::uint32_t iterations,
                                   std::vector<std::string> const& options,
                                   std::shared_ptr<Overruns> const& overruns) {
    // The 500 ms given here stays in base.time as the cap on each decision unless a time option
    // replaces it.
    StrongSearch::Settings base =
        StrongLevel::settings(level, Parameter::forBudget(std::chrono::milliseconds(500)));
    for (std::string const& option : options) {
        // Options are read while the player is built, so a bad one refuses the player before any
        // deal is played.
        if (!applyStrongOption(option, base)) {
            return std::nullopt;
        }
    }
    return Player([level, iterations, base, overruns](State const& state) {
        std::vector<Action> const actions = state.getActions();
        if (actions.size() <= 1) {
            return actions.empty() ? Action::createNullAction() : actions.front();
        }
        // time=MS caps every decision's budget (the default cap, 500 ms, caps nothing).
        auto const budget = std::min(AiDifficulty::budget(level, decisionOf(actions)),
                                     std::chrono::milliseconds(base.time));
        // Each decision works on its own copy, because the time differs with the kind of decision.
        // base keeps the cap: with time=200 a budget of 400 ms becomes 200, and with time=900 it
        // stays 400.
        StrongSearch::Settings settings = base;
        // With an iteration count the clock is set to an hour, so that it does not end the search
        // before the count does.
        settings.time = iterations > 0 ? 3600000 : budget.count();
        settings.iterationsPerTree = iterations;
        std::int64_t const start = nowMicros();
        Action const chosen =
            StrongSearch(settings).chooseAction(engine_kiro::drel::ai::SeatView::of(state));
        // A search bound by iterations has no budget to overrun, and its times would only distort
        // the percentiles.
        if (iterations == 0) {
            overruns->micros.push_back(nowMicros() - start - budget.count() * 1000);
        }
        return chosen;
    });
}

using engine_kiro::drel::ai::RuleOfThumbPlayer;

// The rule-of-thumb player with a beginner's slips, its rates set by "key=value" options:
// mistakes (share of discards that go to a near-best card), misses (share of captures let
// pass), slack (how much worse than the best a slipped discard may be, in points).
std::optional<Player> thumbPlayer(RuleOfThumbPlayer::Settings settings,
                                  std::vector<std::string> const& options) {
    for (std::string const& option : options) {
        std::size_t const equals = option.find('=');
        double number = -1;
        try {
            // An option without "=" is parsed whole. A bare word makes stod throw, and a bare
            // number becomes its own key, which matches no name below, so both are refused.
            number = std::stod(option.substr(equals == std::string::npos ? 0 : equals + 1));
        } catch (std::exception const&) {
            return std::nullopt;
        }
        std::string const key = option.substr(0, equals);
        if (key == "mistakes" && number >= 0 && number <= 1) {
            settings.mistakeRate = static_cast<float>(number);
        } else if (key == "misses" && number >= 0 && number <= 1) {
            settings.missedCaptureRate = static_cast<float>(number);
        } else if (key == "slack" && number >= 0 && number <= 1000) {
            // The slack is in whole points: 2.9 is stored as 2.
            settings.slack = static_cast<int>(number);
        } else {
            return std::nullopt;
        }
    }
    // The settings are fixed from here on. The lambda keeps its own copy of the player, and what
    // varies from call to call is the state and the shared generator.
    RuleOfThumbPlayer const player(settings);
    return Player([player](State const& state) {
        return player.chooseAction(engine_kiro::drel::ai::SeatView::of(state),
                                   RandomSeed::minimalStandard());
    });
}

using engine_kiro::drel::ai::InformationSetSearch;

// The textbook information-set search on one thread: by default for level 5's budget of each
// decision, or time=MS a decision, or iterations=N (untimed); c=X sets the exploration.
std::optional<Player> ismctsPlayer(std::vector<std::string> const& options,
                                   std::shared_ptr<Overruns> const& overruns) {
    InformationSetSearch::Settings settings;
    // Remembers whether a time was given. Without one, the time left in settings is replaced at
    // each decision by the budget for that kind of decision.
    bool fixedTime = false;
    for (std::string const& option : options) {
        std::size_t const equals = option.find('=');
        std::string const key = option.substr(0, equals);
        double number = -1;
        try {
            number = std::stod(option.substr(equals == std::string::npos ? 0 : equals + 1));
        } catch (std::exception const&) {
            return std::nullopt;
        }
        if (key == "time" && number >= 1 && number <= 3600000) {
            settings.time = static_cast<std::int64_t>(number);
            fixedTime = true;
        } else if (key == "iterations" && number >= 1 && number <= 1e8) {
            settings.iterations = static_cast<std::uint32_t>(number);
        } else if (key == "c" && number >= 0 && number <= 100) {
            settings.exploration = static_cast<float>(number);
        } else {
            return std::nullopt;
        }
    }
    return Player([settings, fixedTime, overruns](State const& state) {
        std::vector<Action> const actions = state.getActions();
        if (actions.size() <= 1) {
            return actions.empty() ? Action::createNullAction() : actions.front();
        }
        InformationSetSearch::Settings decision = settings;
        if (!fixedTime) {
            decision.time =
                AiDifficulty::budget(AiDifficulty::kHighestSetting, decisionOf(actions)).count();
        }
        // A new search for each decision, so nothing from one move's search is carried into the
        // next or into another game.
        InformationSetSearch search(decision);
        std::int64_t const start = nowMicros();
        Action const chosen = search.chooseAction(engine_kiro::drel::ai::SeatView::of(state),
                                                  RandomSeed::minimalStandard());
        // Zero iterations mark a search run by the clock, the only kind with a budget to compare
        // against.
        if (decision.iterations == 0) {
            overruns->micros.push_back(nowMicros() - start - decision.time * 1000);
        }
        return chosen;
    });
}

// Empty parts are kept: "a,,b" gives "a", "" and "b". Even an empty text gives one part, which is
// what lets parsePlayer call front() without a test. The option readers refuse an empty part.
std::vector<std::string> splitOptions(std::string const& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The equality matters for a trailing comma: in "x," the second part starts at 2, the size of
    // the text, and is still added as an empty part. substr allows that position.
    while (start <= text.size()) {
        std::size_t const comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return parts;
}

std::optional<Player> parsePlayer(std::string const& text,
                                  std::shared_ptr<Overruns> const& overruns) {
    // random and greedy are compared with the whole text, so "greedy,c=1" matches nothing here and
    // ends as an unknown player.
    if (text == "random") {
        return Player(randomAction);
    }
    if (text == "greedy") {
        return Player(GreedyPlayer::chooseAction);
    }
    std::vector<std::string> parts = splitOptions(text);
    std::string const head = parts.front();
    std::vector<std::string> const options(parts.begin() + 1, parts.end());
    if (head == "thumb") {
        return thumbPlayer({}, options);
    }
    if (head == "ismcts") {
        return ismctsPlayer(options, overruns);
    }
    // The name must be "level=" and exactly one digit, seven characters in all, so "level=12" is
    // refused rather than read as level 1.
    if (head.rfind("level=", 0) == 0 && head.size() == 7 && head[6] >= '0' &&
        static_cast<unsigned>(head[6] - '0') < AiDifficulty::kLevelCount) {
        auto const level = static_cast<unsigned>(head[6] - '0');
        // The strong levels are taken out first; the style in the level table is consulted only
        // for the others.
        if (StrongLevel::isStrong(level)) {
            return strongPlayer(level, 0, options, overruns);
        }
        engine_kiro::drel::AiLevel const& plan = AiDifficulty::level(level);
        if (plan.style == engine_kiro::drel::AiStyle::RuleOfThumb) {
            // The level's own rates are the starting values, and options after the comma override
            // them, so a level can be replayed with a single rate changed.
            return thumbPlayer({plan.mistakeRate, plan.missedCaptureRate}, options);
        }
        // These levels have no settings to change. Refusing the options keeps a mistyped match
        // from running as if they had taken effect.
        if (!options.empty()) {
            return std::nullopt;
        }
        return searchPlayer(level, overruns);
    }
    std::uint32_t count = 0;
    for (unsigned level = StrongLevel::kFirst; level <= StrongLevel::kLast; ++level) {
        // The prefix ends in "=", so for level 4 it is "iterations4=" and the plain "iterations="
        // form cannot match it. That form is left for the test after the loop.
        std::string const prefix = "iterations" + std::to_string(level) + "=";
        if (head.rfind(prefix, 0) == 0) {
            // Zero has to be refused here, because strongPlayer takes a count of 0 to mean that
            // the clock is in charge.
            if (!parseNumber(head.substr(prefix.size()), count) || count == 0 || count > 1000000) {
                return std::nullopt;
            }
            return strongPlayer(level, count, options, overruns);
        }
    }
    if (head.rfind("iterations=", 0) == 0 && options.empty()) {
        // 11 is the length of "iterations=". A count that fails the test falls through to the
        // refusal at the end.
        if (parseNumber(head.substr(11), count) && count > 0 && count <= 1000000) {
            return iterationPlayer(count);
        }
    }
    return std::nullopt;
}

// Both kinds of instant win count the same as an ordinary first place.
bool isWinner(PlayerRanking ranking) {
    return ranking == PlayerRanking::First || ranking == PlayerRanking::InstantWin ||
           ranking == PlayerRanking::FullInstantWin;
}

struct Options {
    std::string a;
    std::string b;
    // Zero also stands for "not given". The option table lets 0 through, and parseOptions then
    // refuses it together with a missing player.
    unsigned deals = 0;
    std::uint32_t seed = 1;
    bool verbose = false;
    // This run plays the deals d with d mod shardCount = shard - 1.
    unsigned shard = 1;
    // Shard 2 of 3 over 10 deals plays the indices 1, 4 and 7. The defaults, 1 of 1, play them
    // all.
    unsigned shardCount = 1;
    std::string out;
    // When above 0, the match stops early once the sign of the difference is clear at this
    // error rate.
    double stopError = 0.0;
};

// "K/N" with 1 <= K <= N.
bool parseShard(std::string const& text, Options& options) {
    // The two bounds together also keep N from being 0, which would divide by zero in the count of
    // the shard's deals and leave the deal loop without a step.
    std::size_t const slash = text.find('/');
    return slash != std::string::npos && parseNumber(text.substr(0, slash), options.shard) &&
           parseNumber(text.substr(slash + 1), options.shardCount) && options.shard >= 1 &&
           options.shard <= options.shardCount;
}

// An error rate strictly between 0 and 1, written whole.
bool parseErrorRate(std::string const& text, double& rate) {
    // from_chars reports where it stopped, so "0.05x" is refused, and it ignores the locale. NaN
    // is refused as well, since it is not above 0.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), rate);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size() && rate > 0 &&
           rate < 1;
}

// The command's options, each written once: what it sets, its refusal and its usage.
std::vector<ArenaOption> optionTable(Options& o) {
    auto text = [](std::string& out) {
        // The setter refers to the string passed to text, not to the parameter, so it stays valid
        // as long as the Options does.
        return [&out](std::string const& value) {
            out = value;
            return true;
        };
    };
    return {
        {"--a", "PLAYER", "a player", false, text(o.a)},
        {"--b", "PLAYER", "a player", false, text(o.b)},
        {"--deals", "N", "a whole number of deals up to 100000000", false,
         [&o](std::string const& value) {
             return parseNumber(value, o.deals) && o.deals <= 100000000u;
         }},
        {"--seed", "S", "a whole number from 0 to 4294967295", false, numberInto(o.seed)},
        {"--shard", "K/N", "K/N with 1 <= K <= N", true,
         [&o](std::string const& value) { return parseShard(value, o); }},
        {"--out", "FILE", "a file name", true, text(o.out)},
        {"--stop", "E", "an error rate between 0 and 1", true,
         [&o](std::string const& value) { return parseErrorRate(value, o.stopError); }},
        {"--verbose", "", "", true,
         [&o](std::string const&) {
             o.verbose = true;
             return true;
         }},
    };
}

std::string optionsUsage() {
    Options shown;
    return arenaUsage(optionTable(shown));
}

std::optional<Options> parseOptions(std::vector<std::string> const& args) {
    Options options;
    if (!readArenaOptions("match", args, optionTable(options))) {
        return std::nullopt;
    }
    // The table can judge only the options that were given; whether the needed ones are there is
    // checked here.
    if (options.a.empty() || options.b.empty() || options.deals == 0) {
        std::cerr << "drel-arena match: --a, --b and --deals are required\n";
        return std::nullopt;
    }
    return options;
}

// The seed of one deal, spread so that neighbouring deals are unrelated.
std::uint32_t dealSeed(std::uint32_t seed, unsigned deal) {
    // The seed fills the upper 32 bits and the deal the lower, so no two pairs start from the same
    // number: before the constant is added, seed 1 with deal 0 is 4294967296 and seed 0 with deal
    // 1 is 1. The unsigned arithmetic wraps, which the mixing relies on.
    std::uint64_t z = (static_cast<std::uint64_t>(seed) << 32) + deal + 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    // Only the low 32 bits are kept, so two deals may still come out with the same seed now and
    // then.
    return static_cast<std::uint32_t>(z ^ (z >> 31));
}

// A fresh game as the new-game command starts one: the deal, then the instant-win checks.
State dealGame(std::uint32_t seed) {
    // The generator must be seeded before build draws the cards. That makes equal seeds give equal
    // deals, on which the rotations of runMatch depend.
    RandomSeed::seed(seed);
    State state = StateBuilder().build();
    for (unsigned seat = 0; seat < kSeats; ++seat) {
        state.checkInstantWin(seat);
    }
    return state;
}

// How often seat A's discards could be taken by the seat after it (judged on the true hands,
// for the report only): of the discards with a choice, those taken-able, and of those the ones
// made although a discard the next seat could not take was on offer.
struct FeedTally {
    // Each counter is a part of the one before it, and a discard with no alternative enters none
    // of them.
    std::uint64_t discards = 0;
    std::uint64_t takeable = 0;
    std::uint64_t avoidable = 0;
};

// Whether the discard offers the next seat a capture, once the discarder's forced show and
// lay-off after a final discard are made.
bool offersCapture(State state, Action const& discard) {
    // The state is passed by value, so the trial moves here never reach the game being played.
    state.applyAction(discard);
    // At most two moves are made for the discarder, one show and one lay-off. The game may end on
    // either, so isOver is tested before the actions are asked for again.
    for (unsigned forced = 0; forced < 2 && !state.isOver(); ++forced) {
        Action::Type const next = state.getActions().front().getType();
        if (next != Action::Type::Show && next != Action::Type::Consign) {
            break;
        }
        state.applyAction(state.getActions().front());
    }
    // A discard that ends the game leaves no next seat to take it.
    if (state.isOver()) {
        return false;
    }
    std::vector<Action> const answers = state.getActions();
    return std::any_of(answers.begin(), answers.end(), [](Action const& answer) {
        return answer.getType() == Action::Type::Capture;
    });
}

void tallyDiscard(State const& state, Action const& chosen, FeedTally& tally) {
    if (chosen.getType() != Action::Type::Play) {
        return;
    }
    // The alternatives are read from the state, so this has to run before the chosen move is
    // applied.
    std::vector<Action> const plays = state.getActions();
    if (plays.size() < 2) {
        return;
    }
    ++tally.discards;
    if (!offersCapture(state, chosen)) {
        return;
    }
    ++tally.takeable;
    // The chosen card is among the plays but has just been found takeable, so it cannot satisfy
    // this test itself. One other card that the next seat could not take is enough, and the search
    // stops there.
    if (std::any_of(plays.begin(), plays.end(),
                    [&](Action const& play) { return !offersCapture(state, play); })) {
        ++tally.avoidable;
    }
}

RotationResult playGame(State state, unsigned aSeat, Player const& a, Player const& b,
                        FeedTally& tally) {
    unsigned moves = 0;
    while (!state.isOver() && moves < kMaxMovesPerGame) {
        unsigned const seat = static_cast<unsigned>(state.getNextPlayerIndex());
        // One function serves all three B seats; it has to tell from the state which seat it is
        // playing for.
        Action const chosen = seat == aSeat ? a(state) : b(state);
        if (seat == aSeat) {
            tallyDiscard(state, chosen, tally);
        }
        state.applyAction(chosen);
        ++moves;
    }
    RotationResult result;
    // Read after the loop, so a game that ends on the very last allowed move still counts as
    // ended. Otherwise the scores as they stand are recorded and the game shows up among the
    // broken ones.
    result.ended = state.isOver();
    for (unsigned seat = 0; seat < kSeats; ++seat) {
        auto const& player = state.getPlayerState(seat);
        // Points come as a floating value. Rounding to the nearest whole keeps a value such as
        // -2.9999 at -3, where a cast would give -2.
        int const points = static_cast<int>(std::lround(player.getPoints()));
        if (seat == aSeat) {
            result.aPoints = points;
            result.aWon = isWinner(player.getRanking());
        } else {
            // The B side is a sum over three seats, while A's score is that of a single seat.
            result.bPoints += points;
            result.bWins += isWinner(player.getRanking()) ? 1 : 0;
        }
    }
    return result;
}

// The normal quantile of p in (0, 1), by bisection on the complementary error function.
double normalQuantile(double p) {
    // The bracket is 20 wide and halves at each step, so 100 steps use up the precision of a
    // double. A p so extreme that its quantile lies outside -10 to 10 would come out at the edge.
    double low = -10.0;
    double high = 10.0;
    for (int i = 0; i < 100; ++i) {
        // Half of erfc(-x/√2) is the normal distribution function at x. If it is below p the
        // quantile lies higher and the lower end moves up. For p = 0.975 the first middle, 0,
        // gives 0.5, so low becomes 0; the next, 5, pulls high down, and the search closes in on
        // about 1.96.
        double const middle = (low + high) / 2;
        (0.5 * std::erfc(-middle / std::sqrt(2.0)) < p ? low : high) = middle;
    }
    return (low + high) / 2;
}

// A sequential stop that keeps its error rate: the difference is looked at every kLookEvery
// deals, and the error rate is split evenly over every look the match could make (Bonferroni),
// so stopping at the first look whose interval excludes 0 is wrong about the sign at most that
// often.
class SequentialStop {
  public:
    static constexpr unsigned kLookEvery = 50;

    SequentialStop(double error, unsigned deals) {
        // A match shorter than one interval still counts as one look, which keeps the division
        // below valid.
        unsigned const looks = std::max(deals / kLookEvery, 1u);
        // The 2 splits the error over both signs. With E = 0.05 and 1000 deals there are 20 looks,
        // each tail gets 0.00125, and z is about 3.02 instead of the 1.96 of a single look.
        // Without an error rate z stays 0, which turns the stop off.
        z_ = error > 0 ? normalQuantile(1.0 - error / (2.0 * looks)) : 0.0;
    }

    bool clear(MatchResults const& results) const {
        std::size_t const n = results.getDeals().size();
        // Looking at any other count would make more looks than the error rate was split over, and
        // the promised rate would no longer hold.
        if (z_ <= 0 || n == 0 || n % kLookEvery != 0) {
            return false;
        }
        double const error = results.standardError();
        // With z at 3.02 and a standard error of 0.5, the mean must be more than 1.51 away from 0.
        // A standard error of 0 is left out, because any difference at all would then pass.
        return error > 0 && std::abs(results.meanDifference()) > z_ * error;
    }
    double getZ() const { return z_; }

  private:
    double z_ = 0;
};

// The exit code is 2 for a bad command line, 1 for a results file that could not be written or a
// game that did not end, and 0 otherwise.
int runMatch(std::vector<std::string> const& args) {
    std::optional<Options> const options = parseOptions(args);
    if (!options) {
        return 2;
    }
    // Each side has its own record even when both name the same player, so their overruns are
    // reported apart.
    auto const aOverruns = std::make_shared<Overruns>();
    auto const bOverruns = std::make_shared<Overruns>();
    std::optional<Player> const a = parsePlayer(options->a, aOverruns);
    std::optional<Player> const b = parsePlayer(options->b, bOverruns);
    if (!a || !b) {
        std::cerr << "drel-arena match: unknown player '" << (a ? options->b : options->a)
                  << "'; a player is random, greedy, thumb, ismcts, level=0..5, "
                     "iterations=N or iterations2=N .. iterations5=N (options after commas: "
                     "drel-arena --help)\n";
        return 2;
    }
    // The header carries the deals of the whole match, not of this shard. runMerge compares it, so
    // shards must agree on it.
    MatchResults results({options->a, options->b, options->seed, options->deals});
    // The looks are counted over this shard's own deals. Of 10 deals in 3 shards, shard 1 gets 12
    // / 3 = 4, shard 2 gets 11 / 3 = 3 and shard 3 gets 10 / 3 = 3.
    SequentialStop const stop(options->stopError,
                              (options->deals + options->shardCount - options->shard) /
                                  options->shardCount);
    std::ofstream file;
    if (!options->out.empty()) {
        file.open(options->out);
        results.writeHeader(file);
    }
    bool stopped = false;
    FeedTally tally;
    std::int64_t const started = nowMicros();
    for (unsigned deal = options->shard - 1; deal < options->deals && !stopped;
         deal += options->shardCount) {
        // The seed comes from the deal's index in the whole match, so a shard plays the same cards
        // for a deal as an undivided run would.
        std::uint32_t const seed = dealSeed(options->seed, deal);
        DealResult result;
        result.deal = deal;
        for (unsigned aSeat = 0; aSeat < kSeats; ++aSeat) {
            // Dealt afresh for each rotation from the same seed, so A meets the same four hands
            // from every seat and the luck of the deal largely cancels out of the difference.
            State const start = dealGame(seed);
            // Each rotation plays on with its own stream, the same for every pair of players.
            RandomSeed::seed(dealSeed(seed, aSeat + 1));
            result.rotations[aSeat] = playGame(start, aSeat, *a, *b, tally);
        }
        results.add(result);
        if (file.is_open()) {
            MatchResults::writeDeal(file, result);
        }
        if (options->verbose) {
            std::cerr << "deal " << deal + 1 << "/" << options->deals
                      << " deal_diff=" << result.difference()
                      << " diff=" << results.meanDifference() << "\n";
        }
        // Checked after the deal has been added and written, so the deal that settles the match is
        // part of the results and of the file.
        stopped = stop.clear(results);
    }
    std::size_t const played = results.getDeals().size();
    if (!options->out.empty()) {
        // Flushing pushes the buffered rows out before the state is tested. A stream keeps its
        // failure, so a file that did not open or an earlier failed write is also noticed here.
        file.flush();
        if (!file) {
            std::cerr << "drel-arena match: cannot write '" << options->out << "'\n";
            return 1;
        }
    }
    std::ostringstream timing;
    // A shard can be left with no deals, as shard 5 of 5 is when there are 3, and the maximum then
    // avoids dividing by zero.
    timing << std::fixed << std::setprecision(4) << "seconds_per_deal="
           << static_cast<double>(nowMicros() - started) / 1e6 /
                  static_cast<double>(std::max<std::size_t>(played, 1));
    for (auto const& [name, overruns] : {std::pair{"a", aOverruns}, std::pair{"b", bOverruns}}) {
        // Only a timed player that had to search leaves entries, so the other players get no
        // overrun figures.
        if (!overruns->micros.empty()) {
            timing << " " << name << "_overrun_p99_ms=" << overruns->percentileMs(0.99) << " "
                   << name << "_overrun_max_ms=" << overruns->percentileMs(1.0);
        }
    }
    if (tally.discards > 0) {
        // Both shares are taken of all A's discards with a choice. With 100 of them, 30 takeable
        // and 12 of those avoidable, the line shows 0.3 and 0.12.
        double const discards = static_cast<double>(tally.discards);
        timing << " a_takeable_discards=" << static_cast<double>(tally.takeable) / discards
               << " a_avoidable_takeable=" << static_cast<double>(tally.avoidable) / discards;
    }
    if (stopped) {
        timing << " stopped_after=" << played << " stop_z=" << stop.getZ();
    }
    unsigned const broken = results.brokenGames();
    if (broken > 0) {
        std::cout << "games that did not end: " << broken << "\n";
    }
    std::cout << results.countsLine() << "\n"
              << timing.str() << "\n"
              << results.summaryLine() << std::endl;
    return broken == 0 ? 0 : 1;
}

// Pools the per-deal files of the shards of one match into the lines of one run.
int runMerge(std::vector<std::string> const& args) {
    if (args.empty()) {
        std::cerr << "drel-arena merge: give the files written by match --out\n";
        return 2;
    }
    // Empty until the first file has been read. That file's header becomes the one the others must
    // match.
    std::optional<MatchResults> pooled;
    for (std::string const& name : args) {
        std::ifstream file(name);
        std::string error;
        // A file that cannot be opened is never handed to read, so error stays empty and the
        // message below supplies its own text.
        std::optional<MatchResults> const shard =
            file ? MatchResults::read(file, error) : std::nullopt;
        if (!shard) {
            std::cerr << "drel-arena merge: " << name << ": "
                      << (file ? error : std::string("cannot read")) << "\n";
            return 2;
        }
        MatchHeader const& header = shard->getHeader();
        if (!pooled) {
            // Only the header is taken over here. The first file's deals are added by the same
            // loop as everyone else's.
            pooled.emplace(header);
        } else if (header.a != pooled->getHeader().a || header.b != pooled->getHeader().b ||
                   header.seed != pooled->getHeader().seed ||
                   header.deals != pooled->getHeader().deals) {
            std::cerr << "drel-arena merge: " << name << " is a shard of another match\n";
            return 2;
        }
        for (DealResult const& deal : shard->getDeals()) {
            pooled->add(deal);
        }
    }
    // Has to run before the lines are printed: it puts the deals in order whatever the order of
    // the files, and it refuses a deal that was given twice, which would otherwise count double.
    if (!pooled->sortDeals()) {
        std::cerr << "drel-arena merge: a deal appears in more than one file\n";
        return 2;
    }
    unsigned const broken = pooled->brokenGames();
    if (broken > 0) {
        std::cout << "games that did not end: " << broken << "\n";
    }
    std::cout << pooled->countsLine() << "\n" << pooled->summaryLine() << std::endl;
    // Follows the exit rule of match, so a script can treat a pooled run like a single one.
    return broken == 0 ? 0 : 1;
}

ArenaCommandRegistration const mergeRegistration{ArenaCommand{
    "merge",
    "FILE...   pools the per-deal files of match --shard K/N --out FILE into the lines one run "
    "over all their deals prints",
    runMerge}};

// The usage text for the options comes from the same table that parses them, so a new option needs
// no change here. The player settings are spelled out by hand and have to be kept in step with
// parsePlayer and the option readers it calls.
ArenaCommandRegistration const registration{ArenaCommand{
    "match",
    optionsUsage() +
        "   "
        "seat A against three seats B, every deal replayed with A in each seat; --shard plays the "
        "K-th of N disjoint slices of the deals (every N-th deal from the K-th), --out writes the "
        "results of each deal for merge, --stop E ends the match once the sign of the difference "
        "is "
        "clear at error rate E (looked at every 50 deals). PLAYER is random, greedy, level=0..5, "
        "thumb (the rule of thumb with slips: mistakes=X, misses=X, slack=P), ismcts (options "
        "time=MS, iterations=N, c=X), "
        "iterations=N (the level-0 search stopped after N iterations per tree instead of by time) "
        "or iterations4=N / iterations5=N (the search of level 4 or 5 stopped after N iterations "
        "per tree); level=4, level=5 and the iterations4/5 forms take options after commas: "
        "trees=T (per job), c=X (exploration), eps=X (random discards in play-outs), points=X "
        "(reward "
        "own points × X "
        "around 0.5 instead of the lead over the best other), deals=K "
        "(re-deal candidates), flat=W (search only the seat's own move over W worlds at once), "
        "paired=1 (with flat: every move played out on the same fresh worlds), race=Z (with "
        "paired: "
        "a move beaten by Z standard errors leaves the comparison), limit=N (with paired: each job "
        "stops after N play-outs; 0 races on), oeps=X (the other seats' rate of "
        "random discards; eps is then the searcher's own), pass=X (the weight of a re-deal per "
        "discard "
        "a seat let pass yet could have captured), own=X (per own discard its hand could meld), "
        "log=0 (weigh only the discards in front of the seats, not the public log), "
        "feed=X and ofeed=X (the play-outs' cost points per point a discard may hand the next "
        "seat, "
        "the searcher's own and the others'), rootfeed=P (points off a root discard in each world "
        "whose next seat could take it), live=1 (the searcher's play-out discards count only the "
        "near-melds an unseen card completes, none on a final discard), look=K (the play-outs "
        "search "
        "the seat's next discard among the rule of thumb's K best), lookworlds=W (re-deals per "
        "candidate), lookdepth=D (own discards searched), lookmargin=P (points a game a candidate "
        "must gain over the rule of thumb's), "
        "threads=N, time=MS (caps each decision's budget), floor=N (play-outs a job runs however "
        "late). Timed players also report their overrun past the budget. "
        "a_first is A's share of wins, b_first the share of one B seat",
    runMatch}};

} // namespace

} // namespace drel::arena
