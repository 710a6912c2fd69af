// drel-arena play: whole games through the controller, its scheduler and the background search,
// driven frame by frame exactly as the table drives them, with four computer seats.

#include "control/core/ControllerManager.hpp"
#include "control/core/StateListenerList.hpp"
#include "control/drel/Controller.hpp"
#include "rules/core/EventDrain.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/ai/StrongLevel.hpp"
#include "tools/arena/ArenaCommand.hpp"
#include "tools/arena/GameInvariants.hpp"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using drel::arena::findViolation;
using drel::arena::parseNumber;

using drel::arena::ArenaCommand;
using drel::arena::ArenaCommandRegistration;
using engine_kiro::core::ControllerManager;
using engine_kiro::core::StateListenerList;
using engine_kiro::drel::Action;
using engine_kiro::drel::AiDecision;
using engine_kiro::drel::AiDifficulty;
using engine_kiro::drel::Card;
using engine_kiro::drel::CardCollection;
using engine_kiro::drel::Controller;
using engine_kiro::drel::Parameter;
using engine_kiro::drel::State;
using std::chrono::milliseconds;

// The simulated time one call of frame() advances. The idle limit below, 20000 frames, therefore
// comes to 320 simulated seconds.
constexpr milliseconds kFrame(16);
// Simulated time in which a game must make progress while no search is running.
constexpr std::int64_t kIdleFrameLimit = 20000;

// The defaults apply to whatever the command line leaves out. An empty seed means that runPlay
// does not touch the random generator.
struct Options {
    std::uint64_t games = 1;
    unsigned level = 0;
    std::optional<std::uint32_t> seed;
    bool randomSearch = false;
    bool verbose = false;
};

// The command's options, each written once: what it sets, its refusal and its usage.
std::vector<drel::arena::ArenaOption> optionTable(Options& o) {
    using drel::arena::numberInto;
    // The setters hold a reference to o, so the Options object must outlive the returned table.
    return {
        {"--games", "N", "a whole number of games", false, numberInto(o.games)},
        {"--level", "L", "a level from 0 to 5", false,
         [&o](std::string const& text) {
             return parseNumber(text, o.level) &&
                    o.level <= engine_kiro::drel::ai::StrongLevel::kLast;
         }},
        {"--seed", "S", "a whole number from 0 to 4294967295", true,
         [&o](std::string const& text) {
             // Parsed into a local first, so that o.seed stays empty unless the text is a valid
             // number.
             std::uint32_t seed = 0;
             if (!parseNumber(text, seed)) {
                 return false;
             }
             o.seed = seed;
             return true;
         }},
        {"--random-search", "", "", true,
         [&o](std::string const&) {
             o.randomSearch = true;
             return true;
         }},
        {"--verbose", "", "", true,
         [&o](std::string const&) {
             o.verbose = true;
             return true;
         }},
    };
}

std::optional<Options> parseOptions(std::vector<std::string> const& args) {
    // The table's setters write straight into this object while the arguments are read. It is
    // returned only when reading succeeds.
    Options options;
    if (!drel::arena::readArenaOptions("play", args, optionTable(options))) {
        return std::nullopt;
    }
    return options;
}

std::string usage() {
    // Gives the setters something to bind to. Only the table's texts matter here.
    Options shown;
    return drel::arena::arenaUsage(optionTable(shown)) +
           "   whole games through the controller, scheduler and background search, four "
           "computer seats at difficulty L (0-5)";
}

// A stand-in search: a uniformly random legal move, drawn on the worker thread.
std::unique_ptr<Controller::Ai> makeRandomSearch(Parameter const&) {
    return std::make_unique<Controller::Ai>([](State state) {
        auto const actions = state.getActions();
        // Must come before the draw: with no actions, size() - 1 would wrap around to the largest
        // std::size_t and the index would lie outside the list.
        if (actions.empty()) {
            return Action::createNullAction();
        }
        // Both bounds are inclusive, hence the - 1: four actions give an index from 0 to 3.
        std::uniform_int_distribution<std::size_t> pick(0, actions.size() - 1);
        return actions[pick(engine_kiro::core::RandomSeed::minimalStandard())];
    });
}

// A computer seat as the table has it: it answers its own next-turn events with think, with
// the search time of the level and the pace of the decision.
class ComputerSeat {
  public:
    // The five listeners differ only in the kind of decision they pass to answer. They capture
    // this, so a seat must keep its address for as long as it listens.
    ComputerSeat(unsigned me, unsigned level) : me_(me), time_(AiDifficulty::thinkingTime(level)) {
        using namespace engine_kiro::drel;
        listeners_.addListener<NextTurnPlayListener>(
            [this](unsigned player, CardCollection) { answer(player, AiDecision::Play); });
        listeners_.addListener<NextTurnDrawListener>(
            [this](unsigned player, CardCollection, CardCollection) {
                answer(player, AiDecision::Draw);
            });
        listeners_.addListener<NextTurnDrawOrCaptureListener>(
            [this](unsigned player, Card, CardCollection, CardCollection) {
                answer(player, AiDecision::DrawOrCapture);
            });
        listeners_.addListener<NextTurnShowListener>(
            [this](unsigned player, CardCollection, CardCollection) {
                answer(player, AiDecision::Show);
            });
        listeners_.addListener<NextTurnConsignListener>(
            [this](unsigned player, CardCollection, TableCombinations const&) {
                answer(player, AiDecision::Consign);
            });
    }

  private:
    void answer(unsigned player, AiDecision decision) {
        // Every seat hears the turn events of all players. Without this test four seats would ask
        // for a search on each turn.
        if (player != me_) {
            return;
        }
        // The controller is looked up when the event arrives, so one must be installed in the
        // manager before any turn is announced.
        ControllerManager::getInstance().getController()->think(me_, time_,
                                                                AiDifficulty::pace(decision));
    }

    unsigned me_;
    milliseconds time_;
    // Declared last and so destroyed first, before the fields its callbacks read.
    StateListenerList listeners_;
};

// Watches the event stream of the games for what the table relies on.
class EventWatch {
  public:
    EventWatch() {
        using namespace engine_kiro::drel;
        listeners_.addListener<GameOverListener>([this] { ++gameOvers_; });
        // Copied into each listener below, but all copies share the counters through this. A turn
        // counts only once a game-over event has been seen since startGame.
        auto const turn = [this] {
            if (gameOvers_ > 0) {
                ++turnsAfterGameOver_;
            }
        };
        listeners_.addListener<NextTurnPlayListener>([turn](unsigned, CardCollection) { turn(); });
        listeners_.addListener<NextTurnDrawListener>(
            [turn](unsigned, CardCollection, CardCollection) { turn(); });
        listeners_.addListener<NextTurnDrawOrCaptureListener>(
            [turn](unsigned, Card, CardCollection, CardCollection) { turn(); });
        listeners_.addListener<NextTurnShowListener>(
            [turn](unsigned, CardCollection, CardCollection) { turn(); });
        listeners_.addListener<NextTurnConsignListener>(
            [turn](unsigned, CardCollection, TableCombinations const&) { turn(); });
    }

    // Has to run before the next game begins. Otherwise its first turns would be counted as turns
    // after the previous game's end.
    void startGame() {
        gameOvers_ = 0;
        turnsAfterGameOver_ = 0;
    }
    int getGameOvers() const { return gameOvers_; }
    int getTurnsAfterGameOver() const { return turnsAfterGameOver_; }

  private:
    int gameOvers_ = 0;
    int turnsAfterGameOver_ = 0;
    StateListenerList listeners_;
};

bool isOffered(State const& before, Action const& move) {
    for (Action const& action : before.getActions()) {
        if (action == move) {
            return true;
        }
    }
    return false;
}

// Runs all games on one controller, installed in the process-wide ControllerManager. The
// destructor resets that shared controller, so a copied session would reset it twice; copying is
// therefore disabled.
class PlaySession {
  public:
    explicit PlaySession(Options const& options) : options_(options) {
        auto& manager = ControllerManager::getInstance();
        if (options.randomSearch) {
            manager.setController(std::make_unique<Controller>(makeRandomSearch));
        } else {
            // The searches of the level, as a table played at that level has them.
            manager.setController(
                std::make_unique<Controller>(engine_kiro::drel::makeAiMaker(options.level)));
        }
        // Both branches above install a Controller, which makes the cast valid. The manager keeps
        // ownership, and the pointer is good until the destructor resets it.
        controller_ = static_cast<Controller*>(manager.getController().get());
        for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
            // Held by pointer because the seat's listeners capture its address, which must not
            // change when the vector grows.
            seats_.push_back(std::make_unique<ComputerSeat>(seat, options.level));
        }
    }

    ~PlaySession() {
        // The seats go first, so that no event delivered during the shutdown can start another
        // search through them.
        seats_.clear();
        // Waits for any search still running before the seats' state goes.
        ControllerManager::getInstance().resetController();
        // Comes last, so that events queued up to the controller's reset are dropped as well.
        ControllerManager::getInstance().getEventDispatcher()->clearEvents();
    }

    PlaySession(PlaySession const&) = delete;
    PlaySession& operator=(PlaySession const&) = delete;

    int run() {
        for (std::uint64_t game = 0; game < options_.games; ++game) {
            playGame(game);
        }
        std::cout << "games=" << options_.games << " completed=" << completed_
                  << " violations=" << violations_ << "\n";
        // The two counters are independent: a game can finish and still have violations. Three
        // finished games with one violation print completed=3 and return 1.
        return violations_ == 0 && completed_ == options_.games ? 0 : 1;
    }

  private:
    void playGame(std::uint64_t game) {
        watch_.startGame();
        if (game == 0) {
            controller_->newGame();
            // The table resumes once the deal animation is over.
            controller_->resume();
        } else {
            controller_->continueGame();
        }
        // Moves are noticed by comparing state addresses. The loop relies on each new state being
        // a separate object and on the previous one staying alive until it has been checked.
        State const* last = controller_->getCurrentState();
        check(game, nullptr, *last);
        // Counts frames with neither a new state nor a running search. A move resets it, while
        // frames spent searching leave it as it is, so a slow search cannot look like a stall.
        std::int64_t idle = 0;
        std::uint64_t moves = 0;
        while (!isFinished(*last)) {
            frame();
            State const* now = controller_->getCurrentState();
            if (now != last) {
                // Runs before last moves on, because the new state's last action is matched
                // against what the previous state offered. This expects at most one move per
                // frame.
                check(game, last, *now);
                last = now;
                idle = 0;
                ++moves;
            } else if (isSearching()) {
                // The searches run in real time: give them the cores instead of spinning.
                std::this_thread::sleep_for(milliseconds(1));
            } else if (++idle > kIdleFrameLimit) {
                // Leaves before the checks below, so a stalled game is not counted as completed.
                // The run goes on with the next game.
                report(game, "the game stalled");
                return;
            }
        }
        // The event queue is empty when the loop ends, so the count is final. Zero events are as
        // wrong as two, and either keeps the game out of completed_.
        if (watch_.getGameOvers() != 1) {
            report(game, "the game ended with " + std::to_string(watch_.getGameOvers()) +
                             " game-over events");
        } else {
            ++completed_;
        }
        if (watch_.getTurnsAfterGameOver() != 0) {
            report(game, "a turn was announced after the game ended");
        }
        if (options_.verbose) {
            std::cout << "game=" << game << " moves=" << moves << " points=";
            for (unsigned s = 0; s < State::kPlayerCount; ++s) {
                std::cout << (s ? "," : "") << last->getPlayerState(s).getPoints();
            }
            std::cout << "\n";
        }
    }

    // Over, with every event delivered (the finished events after their hold).
    bool isFinished(State const& state) const {
        auto const& dispatcher = *ControllerManager::getInstance().getEventDispatcher();
        // An over state alone is not enough: leaving with events still queued would miss late
        // game-over or turn events, and they would reach the counters of the next game.
        return state.isOver() && dispatcher.getEventCount() == 0 && !isSearching() &&
               !controller_->isWaiting();
    }

    bool isSearching() const {
        for (auto const& computation : controller_->getPack().getComputations()) {
            if (computation.search->isComputing()) {
                return true;
            }
        }
        return false;
    }

    // Events and scheduler advance by the same step, which keeps their clocks together. Nothing
    // sleeps here, so simulated time runs as fast as the loop does.
    void frame() {
        auto& manager = ControllerManager::getInstance();
        drain_.drain(*manager.getEventDispatcher(), kFrame);
        manager.getScheduler()->process(kFrame);
    }

    void check(std::uint64_t game, State const* before, State const& after) {
        if (auto violation = findViolation(after)) {
            report(game, *violation);
        }
        // The first state of a game comes without a predecessor, and a new state has no move to
        // compare, so both skip this test. One call can report two violations, one from each test.
        if (before != nullptr && !after.isNew() && !isOffered(*before, after.getLastAction())) {
            report(game,
                   "a move was applied that was not offered: " + after.getLastAction().dump());
        }
    }

    // Only counts and prints. Play continues, and the count decides the exit code in run.
    void report(std::uint64_t game, std::string const& what) {
        ++violations_;
        std::cout << "violation game=" << game << ": " << what << "\n";
    }

    Options options_;
    Controller* controller_ = nullptr;
    std::vector<std::unique_ptr<ComputerSeat>> seats_;
    EventWatch watch_;
    engine_kiro::core::EventDrain drain_;
    std::uint64_t completed_ = 0;
    std::uint64_t violations_ = 0;
};

int runPlay(std::vector<std::string> const& args) {
    auto const options = parseOptions(args);
    if (!options) {
        // Refused options return 2, apart from the 0 or 1 that run gives for the games themselves.
        return 2;
    }
    if (options->seed) {
        // Seeding precedes the session, so that whatever is drawn while the controller is built or
        // the first game dealt already follows the seed.
        engine_kiro::core::RandomSeed::seed(*options->seed);
    }
    PlaySession session(*options);
    return session.run();
}

// A namespace-scope object, so usage() is called during static initialisation and must not depend
// on anything set up in main.
ArenaCommandRegistration const registration{ArenaCommand{"play", usage(), runPlay}};

} // namespace
