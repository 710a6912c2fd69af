/*
 * Checks the game log against whole games played through the real controller. Applying a move
 * queues events; dispatching them reaches the listener list that the log is registered on, and the
 * log's entries are then compared with the moves the test noted itself. Nothing reaches the log
 * before deliver(), so it follows the start of a game and each move. The later tests turn entries
 * into sentences and check their wording.
 */
#include "Classes/common/GameLog.hpp"

#include "Classes/common/GameLogText.hpp"
#include "control/core/ControllerManager.hpp"
#include "control/drel/Controller.hpp"
#include "rules/core/RandomSeed.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

namespace drel {
namespace {

namespace core = engine_kiro::core;
namespace rules = engine_kiro::drel;

// A move cut down to what both sides can tell, the controller and the log. The card is not
// compared.
struct AppliedMove {
    unsigned seat;
    rules::Action::Type type;
    friend bool operator==(const AppliedMove& a, const AppliedMove& b) {
        return a.seat == b.seat && a.type == b.type;
    }
};

// Lets a failed comparison print readable moves instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const AppliedMove& move) {
    return out << "seat " << move.seat << " type " << static_cast<int>(move.type);
}

// Whole games through the real controller, every seat playing random legal moves, with the
// events delivered to the log as the table delivers them.
class GameLogTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Fixes the deals; playGame() picks its moves with a generator of its own.
        core::RandomSeed::seed(4242);
        // The manager is shared between tests, so an old controller and its queued events must go
        // before this log starts to listen.
        manager.resetController();
        manager.getEventDispatcher()->clearEvents();
        manager.setController(std::make_unique<rules::Controller>());
        // The manager owns the controller; this pointer is valid until resetController() in
        // TearDown.
        controller = static_cast<rules::Controller*>(manager.getController().get());
        listeners = std::make_unique<core::StateListenerList>();
        log.listen(*listeners);
    }

    void TearDown() override {
        // Members are destroyed in reverse order, which would end the log before the list it is
        // registered on. Dropping the list here keeps it from outliving the log.
        listeners.reset();
        manager.resetController();
        manager.getEventDispatcher()->clearEvents();
        // Ends the fixed sequence, so that later tests do not run on it.
        core::RandomSeed::seedFromDevice();
        LobbyFixture::TearDown();
    }

    void deliver() { manager.getEventDispatcher()->dispatchEvents({}); }

    // Plays one game to its end; returns the moves applied, in order.
    std::vector<AppliedMove> playGame(std::uint32_t seed, bool first) {
        std::mt19937 pick(seed);
        if (first) {
            controller->newGame();
        } else {
            controller->continueGame();
        }
        controller->resume();
        deliver();
        std::vector<AppliedMove> applied;
        // The limit of 1000 moves ends the loop if a game never finishes; a caller that needs a
        // finished game checks isOver() itself.
        while (!controller->getCurrentState()->isOver() && applied.size() < 1000) {
            const rules::State& state = *controller->getCurrentState();
            const auto actions = state.getActions();
            // Relies on an unfinished state offering at least one action, as the modulo would
            // otherwise divide by zero. The action is copied and the seat noted before
            // applyAction(), which moves the game on to another state.
            const rules::Action move = actions[pick() % actions.size()];
            applied.push_back({unsigned(state.getNextPlayerIndex()), move.getType()});
            controller->applyAction(move);
            deliver();
        }
        return applied;
    }

    // Entries that are not moves, such as the new game and the points, give no type and are left
    // out.
    static std::vector<AppliedMove> loggedMoves(const GameLog::Entries& entries) {
        std::vector<AppliedMove> moves;
        for (const GameLog::Entry& entry : entries) {
            if (auto type = GameLog::moveOf(entry)) {
                moves.push_back({entry.seat, *type});
            }
        }
        return moves;
    }

    core::ControllerManager& manager = core::ControllerManager::getInstance();
    rules::Controller* controller = nullptr;
    std::unique_ptr<core::StateListenerList> listeners;
    GameLog log;
};

TEST_F(GameLogTest, AWholeGameListsEveryMoveTheRulesAppliedInOrder) {
    std::size_t moves = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        const std::vector<AppliedMove> applied = playGame(seed, seed == 1);
        moves += applied.size();
        ASSERT_TRUE(controller->getCurrentState()->isOver()) << "seed " << seed;
        EXPECT_EQ(loggedMoves(log.currentGame()), applied) << "seed " << seed;
        ASSERT_FALSE(log.currentGame().empty());
        EXPECT_EQ(log.currentGame().front().kind, GameLog::Kind::NewGame);
        // The game ends with the points, which add up to nothing.
        const GameLog::Entry& last = log.currentGame().back();
        ASSERT_EQ(last.kind, GameLog::Kind::Points) << "seed " << seed;
        float sum = 0;
        for (unsigned seat = 0; seat < 4; ++seat) {
            EXPECT_EQ(last.points[seat],
                      controller->getCurrentState()->getPlayerState(seat).getPoints());
            sum += last.points[seat];
        }
        EXPECT_EQ(sum, 0.0f);
    }
    // Whole games, not deals that ended at once.
    EXPECT_GT(moves, 8u * 20u);
    // Prints the log as it stands after the last seed, for reading by eye; the checks do not
    // depend on it.
    if (std::getenv("DREL_PRINT_LOG")) {
        for (const auto& line : GameLogText(Language::English, [](unsigned s) {
                                    return "Seat" + std::to_string(s);
                                }).lines(log)) {
            std::printf("%s\n", line.c_str());
        }
    }
}

TEST_F(GameLogTest, KeepsThePreviousGameWhenTheNextStarts) {
    const auto first = playGame(11, true);
    // Goes on with the same controller and log, so the first game has to move to previousGame().
    const auto second = playGame(12, false);
    EXPECT_EQ(loggedMoves(log.previousGame()), first);
    EXPECT_EQ(loggedMoves(log.currentGame()), second);
}

TEST_F(GameLogTest, EveryLineHasItsWordsInBothLanguages) {
    playGame(21, true);
    playGame(22, false);
    const auto names = [](unsigned seat) { return "Seat" + std::to_string(seat); };
    for (Language language : {Language::English, Language::Vietnamese}) {
        const GameLogText words(language, names);
        const std::vector<std::string> lines = words.lines(log);
        ASSERT_GT(lines.size(), 20u);
        for (const std::string& line : lines) {
            // These marks would show in a line whose text was not found or whose placeholder was
            // not filled in.
            EXPECT_EQ(line.find("{null}"), std::string::npos) << line;
            EXPECT_EQ(line.find('%'), std::string::npos) << line;
            EXPECT_EQ(line.find("log_"), std::string::npos) << line;
        }
    }
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(GameLogTest, OthersDrawsStayHiddenAndTheHumansShowTheCard) {
    // Cards are numbered by rank index times 4 plus suit: 8 × 4 + 2 = 34.
    const rules::Card nine(8u * 4u + 2u); // 9♦
    const GameLogText words(Language::English, [](unsigned) { return std::string("Khang"); });
    // The handlers are called directly, without controller or dispatcher. Seat 0 is the human and
    // reads as "You", whatever name the callback returns.
    log.onNewGame(0);
    log.onDrawn(1, nine);
    log.onDrawn(0, nine);
    log.onPlayed(0, nine);
    // The first seat loses the card and the second takes it.
    log.onCaptured(0, 1, nine);
    log.onPointsChanged(1, 1);
    log.onPointsChanged(0, -1);
    const auto& entries = log.currentGame();
    // Seven calls make five entries: the two point changes join the capture they follow, which is
    // where its "+1 point" comes from.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(words.line(entries[1]), "Khang drew a card.");
    EXPECT_EQ(words.line(entries[2]), "You drew 9♦.");
    EXPECT_EQ(words.line(entries[3]), "You discarded 9♦.");
    EXPECT_EQ(words.line(entries[4]), "Khang took 9♦ from you (+1 point).");
}

} // namespace
} // namespace drel
