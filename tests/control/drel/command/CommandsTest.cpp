/*
 * Checks the commands of the game against the rules: canProcess must agree with the actions a
 * State offers, and process must give the state that applyAction gives. Most tests walk one shared
 * sample of states from seeded random games, while a few build a position by hand through
 * StateTestAccess. A null state pointer stands for having no game yet. The usual path is to ask
 * canProcess first, apply the action to a copy of the state, and compare that copy with what
 * process returns. Counters at the end of the broad tests make sure the sample really contained
 * the moves in question.
 */
#include "control/drel/command/Commands.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/Combination.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "tests/rules/drel/PlayedPositions.hpp"
#include "tests/rules/drel/StateTestAccess.hpp"
#include "tests/rules/drel/TestCards.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine_kiro::drel::command {
namespace {

bool offered(State const& state, Action const& action) {
    auto const actions = state.getActions();
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// The emptiness check matters because all_of is true for an empty range, so a state without
// actions would otherwise pass for any type.
bool offersOnly(State const& state, Action::Type type) {
    auto const actions = state.getActions();
    return !actions.empty() && std::all_of(actions.begin(), actions.end(),
                                           [type](Action const& a) { return a.getType() == type; });
}

// Needs a state with a seat to act, so callers test isOver first.
PlayerState const& actingSeat(State const& state) {
    return state.getPlayerState(static_cast<unsigned>(state.getNextPlayerIndex()));
}

// Every state reached by random games from seeded deals, deal first.
std::vector<State> randomGames(std::uint32_t seed, int games) {
    // A fixed seed makes the deals and moves the same on each run; the device seed at the end
    // keeps later code from continuing this fixed sequence.
    core::RandomSeed::seed(seed);
    std::vector<State> states;
    for (int game = 0; game < games; ++game) {
        Events events;
        State state = NewGame().process(nullptr, events);
        states.push_back(state);
        // The cap of 1000 moves ends the loop even if a game does not finish. One game therefore
        // adds at most 1001 states, the deal included, and its last one need not be over.
        for (int moves = 0; !state.isOver() && moves < 1000; ++moves) {
            state.applyRandomAction();
            states.push_back(state);
        }
    }
    core::RandomSeed::seedFromDevice();
    return states;
}

// Plays the sample once for the whole suite, 40 games from seed 31. The tests share it through a
// pointer to non-const, so a test that wants to change a state must copy it first.
class CommandsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { states = new std::vector<State>(randomGames(31, 40)); }
    static void TearDownTestSuite() {
        // Clearing the pointer after the delete leaves no dangling pointer should the suite be set
        // up again.
        delete states;
        states = nullptr;
    }
    // Static because GoogleTest creates a new fixture object for each test, while the sample has
    // to outlive them all.
    static std::vector<State>* states;
};

std::vector<State>* CommandsTest::states = nullptr;

// NewGame and LoadGame need the null state and are refused over a running game. ContinueGame is
// the reverse: refused on null, accepted over a state.
TEST_F(CommandsTest, BeforeTheFirstGameOnlyANewOrALoadedGameIsAccepted) {
    State const& any = states->front();
    EXPECT_TRUE(NewGame().canProcess(nullptr));
    EXPECT_TRUE(LoadGame(any).canProcess(nullptr));
    std::vector<std::unique_ptr<Command>> moves;
    moves.push_back(std::make_unique<ContinueGame>(any));
    moves.push_back(std::make_unique<Draw>());
    moves.push_back(std::make_unique<Capture>());
    moves.push_back(std::make_unique<Play>(Card(0)));
    // Show is listed twice because it has two constructors, one taking finished melds and one
    // taking loose cards; both must refuse a null state.
    moves.push_back(std::make_unique<Show>(Combinations()));
    moves.push_back(std::make_unique<Show>(CardCollection()));
    moves.push_back(std::make_unique<Consign>(CardCollection()));
    for (auto const& move : moves) {
        EXPECT_FALSE(move->canProcess(nullptr));
    }
    EXPECT_FALSE(NewGame().canProcess(&any));
    EXPECT_FALSE(LoadGame(any).canProcess(&any));
    EXPECT_TRUE(ContinueGame(any).canProcess(&any));
}

TEST_F(CommandsTest, AGameIsTakenUpOnlyFromAPositionPlayCanReach) {
    State const& dealt = states->front();
    ASSERT_TRUE(LoadGame(dealt).canProcess(nullptr));
    State skipped = dealt; // the first seat to act already burnt
    // The state still names this seat as the next to act although it is now burnt, a contradiction
    // that LoadGame must detect. The change is made on a copy, so the shared deal stays valid.
    StateTestAccess::seat(skipped, dealt.getNextPlayerIndex()).setRanking(PlayerRanking::Burnt);
    EXPECT_FALSE(LoadGame(skipped).canProcess(nullptr));
}

TEST_F(CommandsTest, NewGameStartsWithTheNewGameEvent) {
    core::RandomSeed::seed(5);
    Events events;
    State const state = NewGame().process(nullptr, events);
    core::RandomSeed::seedFromDevice();
    ASSERT_FALSE(events.empty());
    // Only the first event is fixed here; others may follow it.
    EXPECT_EQ(events.front()->getId(), core::NewGameEventId);
    EXPECT_TRUE(state.isNew());
}

TEST_F(CommandsTest, LoadGameAnnouncesARefreshOfTheCarriedState) {
    State const& saved = (*states)[7];
    Events events;
    EXPECT_EQ(LoadGame(saved).process(nullptr, events), saved);
    ASSERT_EQ(events.size(), 1u);
    // The cast gives null when the event is of another type, so the assertion must come before the
    // payload is read.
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
        // Play is compared only where nothing but plays is offered; the cards tried are those in
        // the acting seat's hand.
        if (offersOnly(state, Action::Type::Play)) {
            for (Card card : actingSeat(state).getCardCollection()) {
                EXPECT_EQ(Play(card).canProcess(&state),
                          offered(state, Action::createPlayAction(card)));
                ++plays;
            }
            // The deck without the hand gives a card the seat cannot hold, whose play must be
            // refused in the same position.
            CardCollection const elsewhere =
                CardCollection::fullDeck() - actingSeat(state).getCardCollection();
            EXPECT_FALSE(Play(elsewhere.getFirstCard()).canProcess(&state));
        }
        bool const drawPhase = offered(state, Action::createDrawAction());
        // An offered draw marks the phase, so positions without one are not used to judge Capture.
        if (drawPhase) {
            bool const canCapture = offered(state, Action::createCaptureAction());
            EXPECT_EQ(Capture().canProcess(&state), canCapture);
            captures += canCapture ? 1 : 0;
        }
    }
    // Without these counts the test would also pass on a sample that never reached a play or a
    // capture.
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
            // An assertion rather than an expectation: the test stops here instead of processing a
            // command that was just refused.
            ASSERT_TRUE(command->canProcess(&state)) << action.dump();
            Events events;
            // Works on a copy, since applyAction changes the state in place and process must still
            // see the position before the move.
            State expected = state;
            expected.applyAction(action);
            EXPECT_EQ(command->process(&state, events), expected);
        }
    }
    EXPECT_GT(shows, 10);
    EXPECT_GT(consigns, 10);
}

// The payloads a player's controls might send in the position: the offered ones, near misses
// around them and arbitrary ones.
struct Candidates {
    std::vector<Action> moves;
    // Card sets for the Show constructor that takes loose cards. They carry no division into
    // melds, so they are kept apart from the complete actions in moves.
    std::vector<CardCollection> showCards;
};

// Joins the action's own card collection with the cards of its melds, so that shows and
// consignments can be compared by cards alone.
CardCollection cardsOf(Action const& move) {
    CardCollection cards = move.getCardCollection();
    for (CardCollection const& meld : move.getCombinations()) {
        cards |= meld;
    }
    return cards;
}

// For melds A and B this adds the shows BA, B, A and ABA. For a single meld A it adds A again, the
// empty show and AA.
void addShowsAround(Combinations const& melds, std::vector<Action>& moves) {
    Combinations reversed;
    // The index runs from size down to 1 and is used as i - 1, because an unsigned counter never
    // falls below zero.
    for (std::size_t i = melds.size(); i > 0; --i) {
        reversed.push_back(melds[i - 1]);
    }
    moves.push_back(Action::createShowAction(reversed));
    for (std::size_t drop = 0; drop < melds.size(); ++drop) {
        Combinations fewer;
        for (std::size_t i = 0; i < melds.size(); ++i) {
            if (i != drop) {
                fewer.push_back(melds[i]);
            }
        }
        moves.push_back(Action::createShowAction(fewer));
    }
    // The size limit keeps the show with a repeated meld at three melds at most.
    if (!melds.empty() && melds.size() < 3) {
        Combinations twice = melds; // the same cards in two melds
        twice.push_back(melds.front());
        moves.push_back(Action::createShowAction(twice));
    }
}

// Builds moves without regard to legality; the caller decides that against the offered list. Draw,
// Capture and a Play of each card value are always included, so positions of every phase get moves
// that do not belong to it.
Candidates candidatesFor(State const& state, std::vector<Action> const& offered) {
    Candidates candidates;
    auto& moves = candidates.moves;
    moves.push_back(Action::createDrawAction());
    moves.push_back(Action::createCaptureAction());
    for (unsigned value = 0; value < core::CardCount; ++value) {
        moves.push_back(Action::createPlayAction(Card(value)));
    }
    PlayerState const& seat = actingSeat(state);
    CardCollection const hand = seat.getCardCollection();
    // Melds may use captured cards as well as the hand, so the variations below range over both.
    CardCollection const own = hand | seat.getCapturedCollection();
    std::vector<CardCollection> cardSets = {CardCollection(), hand, own};
    for (Action const& move : offered) {
        CardCollection const offeredCards = cardsOf(move);
        cardSets.push_back(offeredCards);
        for (Card card : own) {
            CardCollection changed = offeredCards;
            // Flips one card of an offered set. With ten own cards and an offered meld of three of
            // them, this yields three sets lacking a card and seven with one too many.
            if (changed.contains(card)) {
                changed.remove(card);
            } else {
                changed.add(card);
            }
            cardSets.push_back(changed);
        }
        if (move.getType() == Action::Type::Show) {
            addShowsAround(move.getCombinations(), moves);
        }
    }
    // Other ways of arranging the cards into melds than the best one.
    findCombinationCollection(hand, seat.getCapturedCollection(),
                              [&](CardCollection const&, Combinations const& melds) {
                                  // The move is added before the size is tested, and the limit of
                                  // 400 counts the moves already collected above, not just the
                                  // arrangements found here.
                                  moves.push_back(Action::createShowAction(melds));
                                  return moves.size() < 400;
                              });
    for (CardCollection const& cards : cardSets) {
        // Each set is tried both as a consignment and as a show of loose cards. These consignments
        // come on top of the limit of 400.
        moves.push_back(Action::createConsignAction(cards));
        candidates.showCards.push_back(cards);
    }
    return candidates;
}

// Compares with isIdentical, whereas offered() uses ==. Whether melds in reversed order count as
// the offered move is thus settled by isIdentical, and canProcess must come to the same answer.
bool isOfferedIdentically(std::vector<Action> const& offered, Action const& move) {
    return std::any_of(offered.begin(), offered.end(),
                       [&](Action const& legal) { return legal.isIdentical(move); });
}

// The controller is the final judge of every move: each command is accepted exactly when the
// position offers its move, and then applies that move.
TEST_F(CommandsTest, EveryCommandIsAcceptedExactlyForTheOfferedMoves) {
    // Indexed by the numeric value of Action::Type, which must stay below six for the types that
    // occur.
    std::array<int, 6> accepted{};
    int refused = 0;
    for (State const& state : *states) {
        if (state.isOver()) {
            continue;
        }
        // From here on the local list hides the function offered() of the same name.
        std::vector<Action> const offered = state.getActions();
        Candidates const candidates = candidatesFor(state, offered);
        for (Action const& move : candidates.moves) {
            bool const legal = isOfferedIdentically(offered, move);
            auto const command = test::commandFor(move);
            ASSERT_EQ(command->canProcess(&state), legal) << move.dump();
            if (!legal) {
                ++refused;
                continue;
            }
            ++accepted[static_cast<std::size_t>(move.getType())];
            Events events;
            State expected = state;
            expected.applyAction(move);
            EXPECT_EQ(command->process(&state, events), expected) << move.dump();
        }
        for (CardCollection const& cards : candidates.showCards) {
            // Loose cards are legal exactly when some offered show uses the same cards, and the
            // result must then equal applying that offered show, melds included.
            auto const show = std::find_if(offered.begin(), offered.end(), [&](Action const& a) {
                return a.getType() == Action::Type::Show && cardsOf(a) == cards;
            });
            ASSERT_EQ(Show(cards).canProcess(&state), show != offered.end());
            if (show != offered.end()) {
                Events events;
                State expected = state;
                expected.applyAction(*show);
                EXPECT_EQ(Show(cards).process(&state, events), expected);
            }
        }
    }
    for (Action::Type type : {Action::Type::Draw, Action::Type::Capture, Action::Type::Play,
                              Action::Type::Show, Action::Type::Consign}) {
        // Each type must have been accepted at least six times, so agreement by refusing
        // everything cannot pass.
        EXPECT_GT(accepted[static_cast<std::size_t>(type)], 5) << getDescription(type);
    }
    EXPECT_GT(refused, 10000);
}

// Seat 0 has just made its final discard and holds the given cards.
State afterFinalDiscard(std::string const& hand, std::string const& captured) {
    State state;
    PlayerState& seat = StateTestAccess::seat(state, 0);
    for (Card card : test::cards("KS QS JS 10S")) {
        seat.draw(card);
        seat.play(card);
    }
    seat.setCardCollection(test::cards(hand));
    for (Card card : test::cards(captured)) {
        seat.capture(card);
    }
    // Guarantees a card to draw; the draw test removes it again to reach the empty pile.
    StateTestAccess::deck(state).push_back(test::card("AH"));
    StateTestAccess::setTurn(state, Action::createPlayAction(test::card("10S")), 0, 0);
    return state;
}

// Counted by pips, the run leaves 3C 3D 8H 9H, 23 points, and the threes leave 4S 5S 8H 9H, 26
// points. Both melds need the 3S, so they cannot be laid together.
TEST(CommandsShowTest, OnlyTheOfferedMeldsAreLaidDown) {
    using test::cards;
    // The run leaves fewer points than the group of threes, so the run alone is offered.
    State const state = afterFinalDiscard("3S 4S 5S 3C 3D 8H 9H", "");
    struct Case {
        char const* what;
        Combinations melds;
        bool accepted;
    } const cases[] = {
        {"the offered run", {cards("3S 4S 5S")}, true},
        {"melds sharing the three of spades", {cards("3S 4S 5S"), cards("3S 3C 3D")}, false},
        {"the worse group", {cards("3S 3C 3D")}, false},
        {"nothing while a meld is offered", {}, false},
        {"cards that are no meld", {cards("8H 9H 3C")}, false},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(Show(c.melds).canProcess(&state), c.accepted) << c.what;
    }
    // The same verdicts must hold for loose cards: the five cards of both melds are refused
    // because only one of the melds can have the 3S.
    EXPECT_TRUE(Show(cards("3S 4S 5S")).canProcess(&state));
    EXPECT_FALSE(Show(cards("3S 3C 3D")).canProcess(&state));
    EXPECT_FALSE(Show(cards("3S 4S 5S 3C 3D")).canProcess(&state));

    // Two captured cards never share a meld of fewer than six cards.
    State const twoCaptured = afterFinalDiscard("7S 8S 2D 5C KH", "6S 9S");
    // The run 6S to 9S would contain both captured cards, 6S and 9S, in only four cards.
    EXPECT_FALSE(Show(Combinations{cards("6S 7S 8S 9S")}).canProcess(&twoCaptured));
}

TEST(CommandsDrawTest, DrawIsRefusedOutOfItsTurnAndOnAnEmptyPile) {
    State discarding = afterFinalDiscard("3S 4S 5S 3C 3D 8H 9H", "");
    // With a draw as the last action the seat has to discard next, so another draw is out of turn.
    StateTestAccess::setTurn(discarding, Action::createDrawAction(), 0, 0);
    EXPECT_FALSE(Draw().canProcess(&discarding));

    State drawing = afterFinalDiscard("3S 4S 5S 3C 3D 8H 9H", "");
    StateTestAccess::setTurn(drawing, Action::createPlayAction(test::card("10S")), 3, 0);
    EXPECT_TRUE(Draw().canProcess(&drawing));
    // Emptying the pile is the only change since the accepted draw, so the refusal must come from
    // it. The loop then checks that the offered actions leave the draw out too.
    StateTestAccess::deck(drawing).clear();
    EXPECT_FALSE(Draw().canProcess(&drawing));
    for (Action const& move : drawing.getActions()) {
        EXPECT_NE(move.getType(), Action::Type::Draw);
    }
}

// Also pins what process does when called despite a refusal: it returns the state unchanged and
// adds no event. One suitable position is enough, so the loop returns after the first, and FAIL is
// reached only if there is none.
TEST_F(CommandsTest, ShowOfCardsThatMakeNoMeldLeavesTheStateAlone) {
    for (State const& state : *states) {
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
        Show const show(pair);
        EXPECT_TRUE(show.isFromCards());
        EXPECT_FALSE(show.canProcess(&state));
        Events events;
        EXPECT_EQ(show.process(&state, events), state);
        EXPECT_TRUE(events.empty());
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
        // Looks at the melds of all seats, not just the acting one, since a card may be added to
        // another player's meld. Only with no meld on the table is any single card certain to fit
        // nowhere.
        for (unsigned s = 0; s < State::kPlayerCount; ++s) {
            anyMeld = anyMeld || !state.getPlayerState(s).getDrelCollection().empty();
        }
        if (!anyMeld && !seat.getCardCollection().isEmpty()) {
            EXPECT_FALSE(Consign(CardCollection{seat.getCardCollection().getFirstCard()})
                             .canProcess(&state));
            ++checked;
        }
        // None of these cards is in the hand, so this must be refused whether or not melds are on
        // the table.
        CardCollection const notHeld = CardCollection::fullDeck() - seat.getCardCollection();
        EXPECT_FALSE(Consign(notHeld).canProcess(&state));
    }
    EXPECT_GT(checked, 0);
}

TEST_F(CommandsTest, MovesAreRefusedOnceTheGameIsOver) {
    auto const over = std::find_if(states->begin(), states->end(),
                                   [](State const& state) { return state.isOver(); });
    // Needs at least one sampled game that ended within the move cap; the check also guards the
    // dereferences below.
    ASSERT_NE(over, states->end());
    EXPECT_FALSE(Draw().canProcess(&*over));
    EXPECT_FALSE(Capture().canProcess(&*over));
    EXPECT_FALSE(Show(Combinations()).canProcess(&*over));
    EXPECT_FALSE(Consign(CardCollection()).canProcess(&*over));
    // A finished game can still be continued, unlike the moves above, which need a seat to act.
    EXPECT_TRUE(ContinueGame(*over).canProcess(&*over));
}

} // namespace
} // namespace engine_kiro::drel::command
