/*
 * Tests the advice given to a player: the chance attached to each action, the reason for a
 * discard, and the note on a meld passed over. Positions come from a seeded search that stops at a
 * state matching a predicate, so each test first states what kind of position it needs. The chance
 * test then deals the hidden cards again and expects identical numbers, which works only because
 * every random source is seeded the same way for both runs.
 */
#include "Classes/common/Coach.hpp"

#include "rules/core/RandomSeed.hpp"
#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/Points.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;
using engine_kiro::core::RandomSeed;

// The same game with the cards the seat to act cannot see dealt again at random: the other
// hands keep their sizes, the stock its size, and everything public stays.
rules::State scrambleHiddenCards(rules::State state, std::uint32_t seed) {
    const unsigned me = unsigned(state.getNextPlayerIndex());
    // Pools the stock and the other seats' hands, which together are the cards the seat to act
    // cannot see.
    rules::CardCollection hidden(state.getDeckCollection());
    for (unsigned seat = 0; seat < rules::State::kPlayerCount; ++seat) {
        if (seat != me) {
            hidden |= state.getPlayerState(seat).getCardCollection();
        }
    }
    engine_kiro::StaticVector<rules::Card, 52> cards = hidden.getAllCards();
    std::mt19937 generator(seed);
    std::shuffle(cards.begin(), cards.end(), generator);
    // Runs on through the hands and then the stock without being reset, so each pooled card is
    // dealt exactly once.
    std::size_t next = 0;
    for (unsigned seat = 0; seat < rules::State::kPlayerCount; ++seat) {
        if (seat == me) {
            continue;
        }
        rules::CardCollection hand;
        // The size comes from the old hand, which is replaced only after this loop.
        for (unsigned i = 0; i < state.getPlayerState(seat).getCardCollection().getSize(); ++i) {
            hand.add(cards[next++]);
        }
        state.setCardCollection(seat, hand);
    }
    // Takes whatever the hands left over. As they kept their sizes, the stock does too; it must
    // fit the 15 places here.
    engine_kiro::StaticVector<rules::Card, 15> deck;
    while (next < cards.size()) {
        deck.push_back(cards[next++]);
    }
    state.setDeckCollection(deck);
    return state;
}

// Used as a search predicate. It wants a running game with at least three cards in stock, a last
// player, and a real choice among actions that begin with a play.
bool asksForADiscard(const rules::State& state) {
    if (state.isOver() || state.getDeckCollection().size() < 3) {
        return false;
    }
    const auto actions = state.getActions();
    // The size test comes first, so front() is not called on an empty list.
    return actions.size() > 1 && actions.front().getType() == rules::Action::Type::Play &&
           state.getLastPlayerIndex() != -1;
}

std::vector<float> chancesOf(const rules::State& state, std::uint32_t seed) {
    // Both the shared source and the generator passed in are seeded, so two calls with the same
    // seed can differ only through the state.
    RandomSeed::seed(seed);
    std::minstd_rand generator(seed);
    std::vector<float> out;
    for (const Coach::CardChance& estimate : Coach::takeChances(state, generator, 24)) {
        out.push_back(estimate.chance);
    }
    return out;
}

class CoachTest : public testing::LobbyFixture {
  protected:
    // chancesOf leaves the shared source on a fixed seed; it is reseeded here so that later tests
    // do not inherit it.
    void TearDown() override {
        RandomSeed::seedFromDevice();
        LobbyFixture::TearDown();
    }
};

// The information barrier: the chances are made from the seat's own view only, so two games
// that differ in nothing but the hidden cards get the same chances, card for card.
TEST_F(CoachTest, TheChancesNeverChangeWhenTheHiddenCardsChange) {
    unsigned compared = 0;
    float highest = 0;
    // Four positions with two scrambles each give the eight comparisons counted at the end.
    for (std::uint32_t seed : {3u, 17u, 40u, 77u}) {
        const std::optional<rules::State> position =
            rules::testing::findPosition(asksForADiscard, seed);
        ASSERT_TRUE(position.has_value()) << "seed " << seed;
        for (std::uint32_t scramble : {1u, 2u}) {
            const rules::State other = scrambleHiddenCards(*position, seed + scramble);
            // If the shuffle happened to deal the same cards, the comparison below would prove
            // nothing.
            ASSERT_FALSE(other == *position);
            const std::vector<float> original = chancesOf(*position, 99);
            // Floats are compared exactly on purpose: with equal seeds and no use of hidden cards,
            // both runs do the same arithmetic, so even a tiny difference means that something
            // hidden leaked in.
            EXPECT_EQ(original, chancesOf(other, 99)) << "seed " << seed;
            EXPECT_EQ(original.size(), position->getActions().size());
            for (float chance : original) {
                highest = std::max(highest, chance);
                EXPECT_GE(chance, 0.0f);
                EXPECT_LE(chance, 1.0f);
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, 8u);
    // Real estimates, not a table of zeros.
    EXPECT_GT(highest, 0.0f);
}

TEST_F(CoachTest, TheHintSaysWhyALooseCardGoes) {
    const std::optional<rules::State> position = rules::testing::findPosition(asksForADiscard, 5);
    ASSERT_TRUE(position.has_value());
    const unsigned seat = unsigned(position->getNextPlayerIndex());
    const rules::PlayerState& player = position->getPlayerState(seat);
    // Collects the union of the melds reported to the callback; what the hand holds beyond it is
    // loose.
    rules::CardCollection melded;
    rules::fragmentCombinations(player.getCardCollection(), player.getCapturedCollection(),
                                [&](rules::CardCollection const& meld) {
                                    melded |= meld;
                                    return true;
                                });
    const rules::CardCollection loose = player.getCardCollection() - melded;
    // Fatal on failure, since back() below needs at least one card.
    ASSERT_FALSE(loose.isEmpty());
    const rules::Card card = loose.getAllCards().back();
    zo::set<keys::CurrentLanguage>(Language::English);
    const std::string reason = Coach::reason(*position, rules::Action::createPlayAction(card));
    EXPECT_EQ(reason, engine_kiro::getDescription(card) + ": it is in no meld and would cost " +
                          std::to_string(rules::calculatePoints(card)) + " points at the end.");
    zo::set<keys::CurrentLanguage>(Language::Vietnamese);
    const std::string vietnamese = Coach::reason(*position, rules::Action::createPlayAction(card));
    // Checked more loosely than the English: the text has to name the card and must not contain
    // "{null}".
    EXPECT_NE(vietnamese.find(engine_kiro::getDescription(card)), std::string::npos);
    EXPECT_EQ(vietnamese.find("{null}"), std::string::npos);
}

TEST_F(CoachTest, ADrawThatLetAMeldGoNamesTheCard) {
    // Looks for a position where taking the last played card is among the offered actions.
    const auto offersTake = [](const rules::State& state) {
        return !state.isOver() && state.offers(rules::Action::createCaptureAction());
    };
    const std::optional<rules::State> position = rules::testing::findPosition(offersTake, 9);
    ASSERT_TRUE(position.has_value());
    // The offered card is the newest on the last player's played pile. The cast relies on there
    // being a last player, as -1 would become a huge index.
    const rules::Card offered = position->getPlayerState(unsigned(position->getLastPlayerIndex()))
                                    .getPlayedCollection()
                                    .back();
    zo::set<keys::CurrentLanguage>(Language::English);
    const std::string note = Coach::missed(*position, rules::Action::createDrawAction());
    EXPECT_NE(note.find(engine_kiro::getDescription(offered)), std::string::npos) << note;
    // Taking the card passes nothing over, so the note is empty.
    EXPECT_TRUE(Coach::missed(*position, rules::Action::createCaptureAction()).empty());
}

} // namespace
} // namespace drel
