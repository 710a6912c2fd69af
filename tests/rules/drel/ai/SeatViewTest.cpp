/*
 * Checks that a computer player's answer depends only on what its seat may see. A seeded position
 * is paired with a copy whose unseen cards scrambleHiddenCards has dealt again; both must give
 * equal seat views and, from equal random seeds, identical moves. One test instead masks fresh
 * deals and checks that they do not look finished.
 */
#include "rules/drel/ai/SeatView.hpp"

#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/ai/InformationSetSearch.hpp"
#include "rules/drel/ai/StrongLevel.hpp"
#include "rules/drel/ai/StrongSearch.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace engine_kiro::drel::ai {
namespace {

using testing::findPosition;

// The same game with the cards the seat to act cannot see dealt again at random: the other
// hands keep their sizes, the draw pile its size, and everything public stays.
State scrambleHiddenCards(State state, std::uint32_t seed) {
    // The cast needs a seat to act, so callers pass unfinished games; hasChoice sees to that.
    unsigned const me = static_cast<unsigned>(state.getNextPlayerIndex());
    // The pool is the draw pile plus the other hands. The acting seat's own hand stays out of it
    // and so survives the redeal.
    CardCollection hidden(state.getDeckCollection());
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat != me) {
            hidden |= state.getPlayerState(seat).getCardCollection();
        }
    }
    StaticVector<Card, 52> cards = hidden.getAllCards();
    std::mt19937 generator(seed);
    std::shuffle(cards.begin(), cards.end(), generator);
    std::size_t next = 0;
    for (unsigned seat = 0; seat < State::kPlayerCount; ++seat) {
        if (seat == me) {
            continue;
        }
        CardCollection hand;
        // The old hand is still in the state while its size bounds this loop; it is replaced only
        // once the new one is complete.
        for (unsigned i = 0; i < state.getPlayerState(seat).getCardCollection().getSize(); ++i) {
            hand.add(cards[next++]);
        }
        state.setCardCollection(seat, hand);
    }
    StaticVector<Card, 15> deck;
    // The hands took back as many cards as they gave, so the rest matches the old pile: with 14
    // cards in other hands and 10 in the pile, next stands at 14 and 10 remain.
    while (next < cards.size()) {
        deck.push_back(cards[next++]);
    }
    state.setDeckCollection(deck);
    return state;
}

// The finished-game check comes first, so moves are only asked of a running game. Two or more
// moves leave a real decision to compare.
bool hasChoice(State const& state) {
    return !state.isOver() && state.getActions().size() > 1 && state.getDeckCollection().size() > 3;
}

TEST(SeatViewTest, GamesDifferingOnlyInHiddenCardsLookTheSame) {
    for (std::uint32_t seed : {3u, 17u, 40u}) {
        std::optional<State> const position = findPosition(hasChoice, seed);
        ASSERT_TRUE(position.has_value());
        State const scrambled = scrambleHiddenCards(*position, seed);
        // A shuffle may happen to restore the same deal, and then equal views would prove nothing.
        ASSERT_FALSE(scrambled == *position);
        SeatView const view = SeatView::of(*position);
        EXPECT_EQ(view, SeatView::of(scrambled));
        unsigned const me = view.getSeat();
        EXPECT_EQ(view.getMaskedState().getPlayerState(me), position->getPlayerState(me));
        EXPECT_EQ(view.getMaskedState().getActions(), position->getActions());
        // Only the size is compared, since the pile's cards are hidden from the seat.
        EXPECT_EQ(view.getMaskedState().getDeckCollection().size(),
                  position->getDeckCollection().size());
    }
}

TEST(SeatViewTest, AFreshDealIsNeverMaskedIntoAGameThatIsOver) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        State const dealt = testing::dealtState(seed);
        // A deal may already be over as dealt; masking is only held to not ending a running game.
        if (!dealt.isOver()) {
            EXPECT_FALSE(SeatView::of(dealt).getMaskedState().isOver()) << "seed " << seed;
        }
    }
}

// The information barrier end to end: every level's work function (the one the controller
// runs), seeded alike, answers the same move whatever the hidden cards are, and so does the
// textbook yardstick.
TEST(SeatViewTest, EveryComputerPlayerAnswersTheSameWhateverTheHiddenCards) {
    for (std::uint32_t seed : {5u, 23u}) {
        std::optional<State> const position = findPosition(hasChoice, seed);
        ASSERT_TRUE(position.has_value());
        State const scrambled = scrambleHiddenCards(*position, seed + 1);
        Parameter const parameter = Parameter::forBudget(std::chrono::milliseconds(500));
        for (unsigned level = 0; level < AiDifficulty::kLevelCount; ++level) {
            auto const search = makeLevelSearchFunction(level, parameter, 60);
            // Both searches must start from the same generator state. Without the second seeding
            // the scrambled game would continue the first search's random sequence, and the
            // answers could differ for that reason alone.
            core::RandomSeed::seed(99);
            Action const original = search(*position);
            core::RandomSeed::seed(99);
            Action const other = search(scrambled);
            EXPECT_TRUE(original.isIdentical(other))
                << "level " << level << ": " << original.dump() << " vs " << other.dump();
        }
        InformationSetSearch::Settings settings;
        settings.iterations = 300;
        Action answers[2];
        for (int i = 0; i < 2; ++i) {
            core::RandomSeed::seed(99);
            // A new search object for each position keeps anything learned from the first out of
            // the second.
            InformationSetSearch search(settings);
            answers[i] = search.chooseAction(SeatView::of(i == 0 ? *position : scrambled),
                                             core::RandomSeed::minimalStandard());
        }
        EXPECT_TRUE(answers[0].isIdentical(answers[1]))
            << "ismcts: " << answers[0].dump() << " vs " << answers[1].dump();
    }
    // The generator is shared, so later tests should not inherit the fixed sequence.
    core::RandomSeed::seedFromDevice();
}

} // namespace
} // namespace engine_kiro::drel::ai
