#include "rules/drel/ai/RuleOfThumbPlayer.hpp"

#include "rules/drel/CombinationSearch.hpp"
#include "rules/drel/ai/HandValue.hpp"
#include "rules/drel/ai/PlayoutPolicy.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel::ai {
namespace {

int costAfter(PlayerState const& me, Card discard) {
    CardCollection rest = me.getCardCollection();
    rest.remove(discard);
    return HandValue::holdingCost(rest, me.getCapturedCollection());
}

// Plays seeded whole games with every seat the given player and calls `check` with each
// position and the answer.
template <class Check> void playGames(RuleOfThumbPlayer const& player, Check const& check) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        State state = testing::dealtState(seed);
        std::minstd_rand generator(seed);
        while (!state.isOver()) {
            Action const action = player.chooseAction(SeatView::of(state), generator);
            check(state, action);
            state.applyAction(action);
        }
    }
}

// Without slips it is the rule of thumb the searches play out with: it captures whenever it
// may and throws the card the rule prefers.
TEST(RuleOfThumbPlayerTest, WithoutSlipsItPlaysTheRuleOfThumb) {
    RuleOfThumbPlayer const player({0.0f, 0.0f});
    PlayoutPolicy const policy(0.0f);
    std::minstd_rand unused(1);
    unsigned decisions = 0;
    playGames(player, [&](State const& state, Action const& action) {
        EXPECT_TRUE(action.isIdentical(policy.chooseAction(state, unused))) << action.dump();
        ++decisions;
    });
    EXPECT_GT(decisions, 1000u);
}

// A slip looks like a person's: it never throws a card of a meld the hand holds, nor one that
// costs the hand more than the slack above the best throw; and slips happen at about their
// rate, captures let pass too.
TEST(RuleOfThumbPlayerTest, SlipsKeepMeldsAndStayCloseToTheBestThrow) {
    RuleOfThumbPlayer::Settings settings{0.5f, 0.5f};
    RuleOfThumbPlayer const player(settings);
    PlayoutPolicy const policy(0.0f);
    std::minstd_rand unused(1);
    unsigned discards = 0;
    unsigned slips = 0;
    unsigned captures = 0;
    unsigned passed = 0;
    playGames(player, [&](State const& state, Action const& action) {
        Action const best = policy.chooseAction(state, unused);
        if (best.getType() == Action::Type::Capture) {
            ++captures;
            passed += action.getType() == Action::Type::Capture ? 0 : 1;
        }
        if (action.getType() != Action::Type::Play || action.isIdentical(best)) {
            discards += action.getType() == Action::Type::Play ? 1 : 0;
            return;
        }
        ++discards;
        ++slips;
        auto const& me = state.getPlayerState(static_cast<unsigned>(state.getNextPlayerIndex()));
        CardCollection melded;
        fragmentCombinations(me.getCardCollection(), me.getCapturedCollection(),
                             [&melded](CardCollection const& meld) { melded |= meld; });
        EXPECT_FALSE(melded.contains(action.getCard())) << action.dump();
        EXPECT_LE(costAfter(me, action.getCard()), costAfter(me, best.getCard()) + settings.slack);
    });
    ASSERT_GT(discards, 500u);
    ASSERT_GT(captures, 20u);
    // Half the discards are meant to slip, a few fewer when no near-best card is on offer.
    EXPECT_GT(slips, discards * 35 / 100);
    EXPECT_LT(slips, discards * 60 / 100);
    EXPECT_GT(passed, captures / 4);
    EXPECT_LT(passed, captures * 3 / 4);
}

} // namespace
} // namespace engine_kiro::drel::ai
