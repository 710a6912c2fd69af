#include "rules/drel/ai/HandInference.hpp"

#include "rules/drel/Capture.hpp"
#include "tests/rules/drel/SearchPositions.hpp"
#include "tests/rules/drel/StateTestAccess.hpp"
#include "tests/rules/drel/TestCards.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel::ai {
namespace {

using test::card;
using test::cards;

// Seat 0 to act after a round in which seat 1 discarded 7♥ and seat 2 let it pass; seat 3 has
// shown 4♠ 4♣ 4♦ and kept `seat3Hand`.
State passedDiscardGame(CardCollection seat2Hand, CardCollection seat3Hand) {
    State state = testing::dealtState(1);
    PlayerState& discarder = StateTestAccess::seat(state, 1);
    discarder.setCardCollection(cards("7H 2S 3S"));
    discarder.play(card("7H"));
    StateTestAccess::seat(state, 2).setCardCollection(seat2Hand);
    PlayerState& shown = StateTestAccess::seat(state, 3);
    // The three fours have to be in the hand before they can be shown; seat3Hand is what stays
    // behind.
    shown.setCardCollection(seat3Hand | cards("4S 4C 4D"));
    shown.show(cards("4S 4C 4D"));
    // Seat 0 becomes the seat to act and so the one the view is taken from, which makes seats 1 to
    // 3 the hidden hands.
    StateTestAccess::setTurn(state, Action::createConsignAction(CardCollection()), 3, 0);
    return state;
}

TEST(HandInferenceTest, WeighsPassedCapturesAndMeldsKeptAfterAShow) {
    struct Case {
        char const* seat2;
        char const* seat3;
        float weight;
    };
    Case const cases[] = {
        {"2D 5H 9C JD KS 4H 10H", "AS 6C QD", 1.0f},
        // Seat 2 held the pair that melds 7♥ and still drew past it.
        {"7S 7C 9C JD KS 4H 10H", "AS 6C QD", HandInference::kPassedCaptureWeight},
        // Seat 3 showed yet kept a run.
        {"2D 5H 9C JD KS 4H 10H", "8C 9C 10C", HandInference::kShownMeldWeight},
        {"7S 7C 9C JD KS 4H 10H", "8C 9C 10C",
         HandInference::kPassedCaptureWeight * HandInference::kShownMeldWeight},
    };
    // The fixture is set up, not played, so its log is empty: the discards in front of the
    // seats are the evidence.
    HandInference::Weights weights;
    weights.useLog = false;
    for (Case const& c : cases) {
        State const game = passedDiscardGame(cards(c.seat2), cards(c.seat3));
        EXPECT_FLOAT_EQ(HandInference::weigh(SeatView::of(game), game, weights), c.weight)
            << c.seat2 << " / " << c.seat3;
    }
}

// Played, so the log holds it: seat 1 discards 7♥, seat 2 draws past it and discards, seat 3
// draws and discards. A world where seat 2 holds two partners of 7♥ is as unlikely as the pass
// says; one where seat 2 only gets a partner from a card it discarded since is not spared.
TEST(HandInferenceTest, TheLogWeighsADiscardPassedByTheSeatThatLetItPass) {
    struct Case {
        char const* seat2;
        float weight;
    };
    Case const cases[] = {
        {"2D 5D 9D JD KS 4H", 1.0f},
        {"7S 7C 9D JD KS 4H", HandInference::kPassedCaptureWeight},
    };
    for (Case const& c : cases) {
        State game = testing::dealtState(1);
        StateTestAccess::seat(game, 1).setCardCollection(cards("7H 2S 3S"));
        StateTestAccess::seat(game, 2).setCardCollection(cards("2D 5D 9D JD KS 4H QC"));
        StateTestAccess::seat(game, 3).setCardCollection(cards("AS 6C QD 8S"));
        StateTestAccess::setTurn(game, Action::createDrawAction(), 1, 1);
        game.applyAction(Action::createPlayAction(card("7H")));
        game.applyAction(Action::createDrawAction());
        game.applyAction(Action::createPlayAction(card("QC")));
        game.applyAction(Action::createDrawAction());
        game.applyAction(Action::createPlayAction(card("8S")));
        ASSERT_EQ(game.getNextPlayerIndex(), 0);
        State world = game;
        CardCollection const hand = cards(c.seat2) | (game.getPlayerState(2).getCardCollection() -
                                                      cards("2D 5D 9D JD KS 4H"));
        StateTestAccess::seat(world, 2).setCardCollection(hand);
        EXPECT_FLOAT_EQ(HandInference::weigh(SeatView::of(game), world), c.weight) << c.seat2;
    }
}

// Seat 1 threw away 7♥; a hand of its that holds two partners for it is the less plausible,
// per such discard, when own discards are weighed; by default they are not.
TEST(HandInferenceTest, WeighsOwnDiscardsThatTheHandCouldMeld) {
    struct Case {
        char const* seat1;
        float weight;
    };
    Case const cases[] = {
        {"2S 3S 9C", 1.0f},
        {"7S 7C 9C", 0.5f},
        {"5H 6H 9C", 0.5f},
    };
    HandInference::Weights weights;
    weights.ownDiscardMeld = 0.5f;
    weights.useLog = false;
    for (Case const& c : cases) {
        State game = passedDiscardGame(cards("2D 5D 9D JD KS 4H 10H"), cards("AS 6C QD"));
        StateTestAccess::seat(game, 1).setCardCollection(cards(c.seat1));
        SeatView const view = SeatView::of(game);
        EXPECT_FLOAT_EQ(HandInference::weigh(view, game, weights), c.weight) << c.seat1;
        EXPECT_FLOAT_EQ(HandInference::weigh(view, game), 1.0f) << c.seat1;
    }
}

// Over many seeded worlds, drawing among weighed candidates makes the worlds in which an
// opponent could have captured the discard it let pass much rarer than plain re-deals do.
TEST(HandInferenceTest, WeighedDealsRarelyGiveAPassedDiscardsPartners) {
    std::optional<State> const position = testing::findPosition([](State const& state) {
        if (state.isOver() || state.getNextPlayerIndex() != 0 ||
            state.getLastAction().getType() != Action::Type::Play) {
            return false;
        }
        auto const& played = state.getPlayerState(1).getPlayedCollection();
        return played.size() >= 2 && state.getPlayerState(2).getCapturedCollection().isEmpty() &&
               !state.getPlayerState(2).isFinished();
    });
    ASSERT_TRUE(position.has_value());
    SeatView const view = SeatView::of(*position);
    Card const passed = position->getPlayerState(1).getPlayedCollection().back();
    auto const capturable = [&](unsigned candidates) {
        core::RandomSeed::seed(4242);
        int count = 0;
        for (int i = 0; i < 400; ++i) {
            State const world =
                HandInference::deal(view, candidates, core::RandomSeed::minimalStandard());
            count += canCapture(world.getPlayerState(2).getCardCollection(), passed) ? 1 : 0;
        }
        return count;
    };
    int const plain = capturable(1);
    int const weighed = capturable(16);
    ASSERT_GT(plain, 20) << "the position should leave the partners often possible";
    EXPECT_LT(weighed * 2, plain);
    core::RandomSeed::seedFromDevice();
}

TEST(HandInferenceTest, WeighedDealsKeepEveryHandSizeAndThePublicCards) {
    std::optional<State> const position = testing::findPosition([](State const& state) {
        return !state.isOver() && state.getDeckCollection().size() < 10;
    });
    ASSERT_TRUE(position.has_value());
    core::RandomSeed::seed(7);
    SeatView const view = SeatView::of(*position);
    State const world = HandInference::deal(view, 16, core::RandomSeed::minimalStandard());
    unsigned const me = view.getSeat();
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        PlayerState const& before = position->getPlayerState(seat);
        PlayerState const& after = world.getPlayerState(seat);
        EXPECT_EQ(after.getCardCollection().getSize(), before.getCardCollection().getSize());
        EXPECT_EQ(after.getCapturedCollection(), before.getCapturedCollection());
        EXPECT_EQ(after.getPlayedCollection(), before.getPlayedCollection());
        // Only the viewer's own hand must match card by card; the others are hidden, so just their
        // sizes are fixed.
        if (seat == me) {
            EXPECT_EQ(after.getCardCollection(), before.getCardCollection());
        }
    }
    EXPECT_EQ(world.getDeckCollection().size(), position->getDeckCollection().size());
    core::RandomSeed::seedFromDevice();
}

} // namespace
} // namespace engine_kiro::drel::ai
