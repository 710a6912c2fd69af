#include "Classes/common/HintAdvisor.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "rules/drel/AiFactory.hpp"
#include "rules/drel/Parameter.hpp"
#include "tests/rules/drel/SearchPositions.hpp"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;

// Polls as the table does once a frame, until the advice comes or the search is over.
std::optional<rules::Action> waitForAdvice(HintAdvisor& advisor, const rules::State& state) {
    // Sleeps a millisecond between looks, so the waiting thread leaves the processor to the
    // search. An empty result means the search ended without advice that fits the given state.
    while (advisor.isThinking()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return advisor.poll(state);
}

// Finds a position where seat 0 is to move and at least one offered move has the wanted type. A
// failed find is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value, and the caller then gets a default state.
rules::State humansTurn(std::uint32_t seed, rules::Action::Type wanted) {
    const auto found = rules::testing::findPosition(
        [wanted](const rules::State& s) {
            if (s.getNextPlayerIndex() != 0) {
                return false;
            }
            bool offered = false;
            s.findActions([&](const rules::Action& a) { offered |= a.getType() == wanted; });
            return offered;
        },
        seed);
    EXPECT_TRUE(found.has_value());
    return found.value_or(rules::State());
}

TEST(HintAdvisorTest, TheStrongestSearchAdvisesALegalMoveOffTheMainThread) {
    EXPECT_EQ(HintAdvisor::kStrongestLevel, SettingsDialog::kMaxDifficulty);
    const std::thread::id mainThread = std::this_thread::get_id();
    // Starts as the main thread's id, so the check below fails if the search never ran or ran on
    // the calling thread.
    std::thread::id searchThread = mainThread;
    // The strongest level stopped by its iteration count, so the test does not hang on the clock.
    const auto strongest = rules::makeLevelSearchFunction(
        HintAdvisor::kStrongestLevel, rules::Parameter::forBudget(HintAdvisor::kBudget), 60);
    HintAdvisor advisor([&](rules::State state) {
        searchThread = std::this_thread::get_id();
        return strongest(std::move(state));
    });
    for (auto type : {rules::Action::Type::Play, rules::Action::Type::Draw}) {
        const rules::State state = humansTurn(7, type);
        ASSERT_TRUE(advisor.request(state, 0));
        const auto advice = waitForAdvice(advisor, state);
        ASSERT_TRUE(advice.has_value());
        EXPECT_TRUE(state.offers(*advice)) << advice->dump();
        EXPECT_NE(searchThread, mainThread);
    }
    // Seeds the generators from the device again, so later tests do not go on from the sequence
    // used here.
    engine_kiro::core::RandomSeed::seedFromDevice();
}

TEST(HintAdvisorTest, ASecondRequestWhileThinkingDoesNothing) {
    // The promise works as a gate: the search waits at it until the test opens it, so the checks
    // made while thinking do not depend on timing.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    int searches = 0;
    HintAdvisor advisor([&, released](rules::State state) {
        ++searches;
        released.wait();
        rules::Action first;
        state.findActions([&](const rules::Action& a) {
            // A default action has the Null type, which marks that nothing was picked yet; later
            // moves leave the first one in place.
            if (first.getType() == rules::Action::Type::Null) {
                first = a;
            }
        });
        return first;
    });
    const rules::State state = humansTurn(3, rules::Action::Type::Play);
    ASSERT_TRUE(advisor.request(state, 0));
    EXPECT_TRUE(advisor.isThinking());
    EXPECT_FALSE(advisor.request(state, 0));
    // Polling during the search returns at once with nothing instead of waiting for it.
    EXPECT_FALSE(advisor.poll(state).has_value());
    release.set_value();
    const auto advice = waitForAdvice(advisor, state);
    ASSERT_TRUE(advice.has_value());
    EXPECT_EQ(searches, 1);
    // The advice is handed out once.
    EXPECT_FALSE(advisor.poll(state).has_value());
}

TEST(HintAdvisorTest, NoAdviceOffTurnAfterTheEndOrForAPositionThatMovedOn) {
    auto firstMove = [](rules::State state) {
        rules::Action first;
        state.findActions([&](const rules::Action& a) {
            if (first.getType() == rules::Action::Type::Null) {
                first = a;
            }
        });
        return first;
    };
    HintAdvisor advisor(firstMove);
    const rules::State state = humansTurn(11, rules::Action::Type::Play);
    // Seat 0 is on turn in this position, so a request for seat 1 is refused.
    EXPECT_FALSE(advisor.request(state, 1));

    rules::State over = state;
    while (!over.isOver()) {
        over.applyRandomAction();
    }
    EXPECT_FALSE(advisor.request(over, 0));

    ASSERT_TRUE(advisor.request(state, 0));
    rules::State moved = state;
    moved.applyRandomAction();
    // The search worked on the earlier state; once a move has been made its advice no longer
    // applies and is withheld.
    EXPECT_FALSE(waitForAdvice(advisor, moved).has_value());

    // A new request is accepted after the withheld advice. The position stays the same this time,
    // so only the call to forget can explain the empty result.
    ASSERT_TRUE(advisor.request(state, 0));
    advisor.forget();
    EXPECT_FALSE(waitForAdvice(advisor, state).has_value());
}

} // namespace
} // namespace drel
