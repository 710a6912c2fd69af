/*
 * Plays random games from a fixed seed and uses the states they reach to check the command classes
 * against the rules. A command is asked through canProcess whether it fits a state, null standing
 * for no game yet, and the answer is compared with what getActions offers; process is then
 * compared with applying the same action directly. The states are built once for the suite and
 * shared by its tests, which read them through const references and copy a state before changing
 * it. Counters at the end of the loops make a test fail if the games never reached the situation
 * it is about.
 */
#include "rules/drel/command/Commands.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/Serialization.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine_kiro::drel::command {
namespace {

// The lookup goes by Action equality, so the caller builds the exact move it asks about, such as
// createPlayAction with one given card.
bool offered(State const& state, Action const& action) {
    auto const actions = state.getActions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The emptiness check is needed because all_of is true for an empty range: a state that offers
// nothing would otherwise count as offering only the given type.
bool offersOnly(State const& state, Action::Type type) {
    auto const actions = state.getActions();
    return !actions.empty() && std::all_of(actions.begin(), actions.end(),
                                           [type](Action const& a) { return a.getType() == type; });
}

// The signed index is cast to a seat number with no range check, so callers test isOver() first
// and skip finished games.
PlayerState const& actingSeat(State const& state) {
    return state.getPlayerState(static_cast<unsigned>(state.getNextPlayerIndex()));
}

// Every state reached by random games from seeded deals, deal first.
std::vector<State> randomGames(std::uint32_t seed, int games) {
    // Seeding before the first deal makes the deals and the random moves repeat from run to run,
    // so a failing state can be reached again.
    core::RandomSeed::seed(seed);
    std::vector<State> states;
    for (int game = 0; game < games; ++game) {
        Events events;
        State state = NewGame().process(nullptr, events);
        // The deal is stored before any move, so a game that is over as soon as it is dealt still
        // adds one state.
        states.push_back(state);
        // The cap of 1000 moves keeps a game that does not end from hanging the suite; the next
        // game is then started with the states so far kept.
        for (int moves = 0; !state.isOver() && moves < 1000; ++moves) {
            state.applyRandomAction();
            states.push_back(state);
        }
    }
    // The generator is shared, so the fixed seed is dropped again before other tests draw from it.
    core::RandomSeed::seedFromDevice();
    return states;
}

class CommandsTest : public ::testing::Test {
  protected:
    // Forty games from seed 31 are played once, before the first test of the suite, because
    // replaying them for each test would be slow. The suite owns the vector through a raw pointer,
    // and TearDownTestSuite deletes it after the last test.
    static void SetUpTestSuite() { states = new std::vector<State>(randomGames(31, 40)); }
    static void TearDownTestSuite() {
        delete states;
        states = nullptr;
    }
    static std::vector<State>* states;
};

std::vector<State>* CommandsTest::states = nullptr;

TEST_F(CommandsTest, BeforeTheFirstGameOnlyANewOrALoadedGameIsAccepted) {
    // Serves only as some valid state to hand to the constructors and to canProcess; nothing here
    // depends on its contents.
    State const& any = states->front();
    EXPECT_TRUE(NewGame().canProcess(nullptr));
    EXPECT_TRUE(LoadGame(any).canProcess(nullptr));
    std::vector<std::unique_ptr<Command>> moves;
    moves.push_back(std::make_unique<ContinueGame>(any));
    moves.push_back(std::make_unique<Draw>());
    moves.push_back(std::make_unique<Capture>());
    moves.push_back(std::make_unique<Play>(Card(0)));
    moves.push_back(std::make_unique<Show>(Combinations()));
    moves.push_back(std::make_unique<Show>(CardCollection()));
    moves.push_back(std::make_unique<Consign>(CardCollection()));
    // With no game to act on, each of these commands must refuse, and must do so without reading
    // through the null state.
    for (auto const& move : moves) {
        EXPECT_FALSE(move->canProcess(nullptr));
    }
    // With a game under way the answers turn round: starting and loading are refused, continuing
    // is accepted.
    EXPECT_FALSE(NewGame().canProcess(&any));
    EXPECT_FALSE(LoadGame(any).canProcess(&any));
    EXPECT_TRUE(ContinueGame(any).canProcess(&any));
}

TEST_F(CommandsTest, NewGameStartsWithTheNewGameEvent) {
    core::RandomSeed::seed(5);
    Events events;
    State const state = NewGame().process(nullptr, events);
    // Released before the first ASSERT, which returns from the test when it fails and would leave
    // the generator on the fixed seed.
    core::RandomSeed::seedFromDevice();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front()->getId(), core::NewGameEventId);
    EXPECT_TRUE(state.isNew());
}

TEST_F(CommandsTest, LoadGameAnnouncesARefreshOfTheCarriedState) {
    // Index 7 is in range because each of the 40 games adds at least its deal.
    State const& saved = (*states)[7];
    Events events;
    EXPECT_EQ(LoadGame(saved).process(nullptr, events), saved);
    ASSERT_EQ(events.size(), 1u);
    // The cast gives null if the event is of another type, so the ASSERT after it has to come
    // before the pointer is used.
    auto const* refresh = dynamic_cast<RefreshEvent const*>(events.front().get());
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(refresh->get<0>(), saved);
}

// The commands a human's controls build must accept exactly the moves the rules offer.
TEST_F(CommandsTest, PlayAndCaptureAgreeWithTheOfferedMoves) {
    int plays = 0;
    int captures = 0;
    for (State const& state : *states) {
        if (state.isOver()) {
            continue;
        }
        // A state with a mix of action types is passed over here, since the seat is then not
        // simply choosing a discard.
        if (offersOnly(state, Action::Type::Play)) {
            for (Card card : actingSeat(state).getCardCollection()) {
                // Compared both ways: a held card the rules do not offer must be refused, just as
                // an offered one must be accepted.
                EXPECT_EQ(Play(card).canProcess(&state),
                          offered(state, Action::createPlayAction(card)));
                ++plays;
            }
            // The deck without the hand gives a card the seat does not hold, which may not be
            // played even in the play phase.
            CardCollection const elsewhere =
                CardCollection::fullDeck() - actingSeat(state).getCardCollection();
            EXPECT_FALSE(Play(elsewhere.getFirstCard()).canProcess(&state));
        }
        // An offered draw is what marks the draw phase. Capture is compared only there, and the
        // counter adds up the states where taking the discard was really possible.
        bool const drawPhase = offered(state, Action::createDrawAction());
        if (drawPhase) {
            bool const canCapture = offered(state, Action::createCaptureAction());
            EXPECT_EQ(Capture().canProcess(&state), canCapture);
            captures += canCapture ? 1 : 0;
        }
    }
    EXPECT_GT(plays, 100);
    EXPECT_GT(captures, 0);
}

TEST_F(CommandsTest, OfferedShowsAndConsignmentsAreAcceptedAndAppliedAsTheMove) {
    int shows = 0;
    int consigns = 0;
    for (State const& state : *states) {
        if (state.isOver()) {
            continue;
        }
        for (Action const& action : state.getActions()) {
            std::unique_ptr<Command> command;
            if (action.getType() == Action::Type::Show) {
                command = std::make_unique<Show>(action.getCombinations());
                ++shows;
            } else if (action.getType() == Action::Type::Consign) {
                command = std::make_unique<Consign>(action.getCardCollection());
                ++consigns;
            } else {
                continue;
            }
            // Each offered action becomes the matching command, so a refusal here means that the
            // rules and the command disagree about the same move; the dump names it.
            ASSERT_TRUE(command->canProcess(&state)) << action.dump();
            Events events;
            // The action is applied to a copy, as the shared state must stay as it is for the
            // command and for later tests. The two results are compared as whole states.
            State expected = state;
            expected.applyAction(action);
            EXPECT_EQ(command->process(&state, events), expected);
        }
    }
    EXPECT_GT(shows, 10);
    EXPECT_GT(consigns, 10);
}

TEST_F(CommandsTest, ShowingNothingNeedsNoCapturedCards) {
    int withCaptured = 0;
    for (State const& state : *states) {
        if (state.isOver()) {
            continue;
        }
        CardCollection const captured = actingSeat(state).getCapturedCollection();
        // No phase is filtered out, so an empty show is expected to depend on captured cards
        // alone, whether the seat is to draw or to play.
        EXPECT_EQ(Show(Combinations()).canProcess(&state), captured.isEmpty());
        withCaptured += captured.isEmpty() ? 0 : 1;
    }
    EXPECT_GT(withCaptured, 0);
}

// The acting seat of a dealt game, with two cards of a three-card meld in its hand turned into
// captured cards.
std::optional<std::pair<State, CardCollection>>
withTwoCapturedInOneMeld(std::vector<State> const& states) {
    for (State const& state : states) {
        // Only fresh deals are tried, so no earlier move has to fit the cards that are moved
        // below.
        if (!state.isNew() || state.isOver()) {
            continue;
        }
        auto const seat = static_cast<unsigned>(state.getNextPlayerIndex());
        CardCollection const hand = state.getPlayerState(seat).getCardCollection();
        for (Card a : hand) {
            for (Card b : hand) {
                for (Card c : hand) {
                    CardCollection const meld{a, b, c};
                    // The loops can pick the same card more than once. A collection holds a card
                    // once, so picking a card twice leaves at most two cards and the size test
                    // drops it.
                    if (meld.getSize() != 3 || !isCombination(meld)) {
                        continue;
                    }
                    // The change is made in the saved form and read back, so the state is built
                    // through load() and its checks.
                    auto map = state.save();
                    std::string const prefix = "player_state_" + std::to_string(seat) + "_";
                    // Cards a and b leave the hand in this entry and turn up as captured in the
                    // next, so no card is lost or held twice. Both entries must change together.
                    engine_kiro::save(map, prefix + "collection", hand - CardCollection{a, b});
                    engine_kiro::save(map, prefix + "captured_collection", CardCollection{a, b});
                    State changed;
                    // If load() refuses the edited map, the search goes on with the next triple.
                    if (changed.load(map)) {
                        return std::make_pair(changed, meld);
                    }
                }
            }
        }
    }
    return std::nullopt;
}

TEST_F(CommandsTest, AMeldMayNotHoldTwoCapturedCards) {
    auto const found = withTwoCapturedInOneMeld(*states);
    ASSERT_TRUE(found.has_value());
    auto const& [state, meld] = *found;
    Combinations melds;
    melds.push_back(meld);
    // All three cards of the meld belong to the seat, but two of them are captured ones.
    EXPECT_FALSE(Show(melds).canProcess(&state));
    // Showing nothing is refused as well, because the seat still holds captured cards.
    EXPECT_FALSE(Show(Combinations()).canProcess(&state));
    // The meld itself is valid: only the captured-card rule refuses it.
    EXPECT_TRUE(isCombination(meld));
}

TEST_F(CommandsTest, ShowOfCardsThatMakeNoMeldLeavesTheStateAlone) {
    for (State const& state : *states) {
        // A seat with captured cards is skipped, so that the refusal below comes from the pair and
        // not from the captured-card rule.
        if (state.isOver() || !actingSeat(state).getCapturedCollection().isEmpty()) {
            continue;
        }
        CardCollection const hand = actingSeat(state).getCardCollection();
        CardCollection pair;
        for (Card card : hand) {
            if (pair.getSize() < 2) {
                pair.add(card);
            }
        }
        // Built from loose cards instead of ready combinations, which isFromCards() reports; the
        // cards still have to be sorted into melds.
        Show const show(pair);
        EXPECT_TRUE(show.isFromCards());
        EXPECT_FALSE(show.canProcess(&state));
        Events events;
        // Processing a refused command hands back an equal state and adds no events, so a caller
        // that skips canProcess changes nothing.
        EXPECT_EQ(show.process(&state, events), state);
        EXPECT_TRUE(events.empty());
        // One suitable state is enough; the FAIL below is reached only when none was found.
        return;
    }
    FAIL() << "no state to show from";
}

TEST_F(CommandsTest, ConsignOfACardThatFitsNoMeldOrIsNotHeldIsRefused) {
    int checked = 0;
    for (State const& state : *states) {
        if (state.isOver()) {
            continue;
        }
        PlayerState const& seat = actingSeat(state);
        bool anyMeld = false;
        for (unsigned s = 0; s < State::kPlayerCount; ++s) {
            // Melds of all seats count, the acting seat's own included, so a single card is known
            // to fit nowhere only when no seat has any down.
            anyMeld = anyMeld || !state.getPlayerState(s).getDrelCollection().empty();
        }
        if (!anyMeld && !seat.getCardCollection().isEmpty()) {
            EXPECT_FALSE(Consign(CardCollection{seat.getCardCollection().getFirstCard()})
                             .canProcess(&state));
            ++checked;
        }
        // This is everything outside the hand, so the refusal holds whatever melds are on the
        // table.
        CardCollection const notHeld = CardCollection::fullDeck() - seat.getCardCollection();
        EXPECT_FALSE(Consign(notHeld).canProcess(&state));
    }
    EXPECT_GT(checked, 0);
}

TEST_F(CommandsTest, MovesAreRefusedOnceTheGameIsOver) {
    auto const over = std::find_if(states->begin(), states->end(),
                                   [](State const& state) { return state.isOver(); });
    ASSERT_NE(over, states->end());
    // The iterator is dereferenced and its address taken because canProcess wants a pointer to the
    // state.
    EXPECT_FALSE(Draw().canProcess(&*over));
    EXPECT_FALSE(Capture().canProcess(&*over));
    EXPECT_FALSE(Show(Combinations()).canProcess(&*over));
    EXPECT_FALSE(Consign(CardCollection()).canProcess(&*over));
    EXPECT_TRUE(ContinueGame(*over).canProcess(&*over));
}

} // namespace
} // namespace engine_kiro::drel::command
