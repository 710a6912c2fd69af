/*
 * Pins the thinking time for each level and kind of decision, and the search parameters derived
 * from that time. A larger budget buys more trees and more time for each tree, while the thread
 * count and iteration cap stay the same.
 */
#include "rules/drel/AiDifficulty.hpp"
#include "rules/drel/Parameter.hpp"

#include <gtest/gtest.h>

namespace engine_kiro::drel {
namespace {

using std::chrono::milliseconds;

TEST(AiDifficultyTest, SearchesPerDecisionFollowTheLevelAndThePace) {
    struct Case {
        unsigned level;
        AiDecision decision;
        std::int64_t budget;
        std::uint32_t trees;
        std::int64_t timePerTree;
    };
    Case const cases[] = {
        {0, AiDecision::Play, 25, 3, 8},
        {0, AiDecision::Draw, 25, 3, 8},
        {1, AiDecision::Show, 50, 3, 16},
        {2, AiDecision::Play, 250, 6, 41},
        {2, AiDecision::DrawOrCapture, 250, 6, 41},
        {2, AiDecision::Draw, 150, 5, 30},
        {3, AiDecision::Play, 500, 8, 62},
        {3, AiDecision::Draw, 150, 5, 30},
        {3, AiDecision::Consign, 250, 6, 41},
    };
    for (Case const& c : cases) {
        milliseconds const budget = AiDifficulty::budget(c.level, c.decision);
        Parameter const parameter = Parameter::forBudget(budget);
        EXPECT_EQ(budget.count(), c.budget) << "level " << c.level;
        EXPECT_EQ(parameter.time, c.budget);
        EXPECT_EQ(parameter.threadCount, 4u);
        EXPECT_EQ(parameter.treeCount, c.trees) << "budget " << c.budget;
        // Integer division drops the remainder: 250 / 6 gives 41 and 500 / 8 gives 62.
        EXPECT_EQ(parameter.time / parameter.treeCount, c.timePerTree);
        EXPECT_EQ(parameter.iterationCount, 50000u);
    }
}

TEST(AiDifficultyTest, LevelsBeyondTheTableUseTheStrongest) {
    // Level 7 gets the same 500 ms as a level 3 play.
    EXPECT_EQ(AiDifficulty::thinkingTime(7), milliseconds(500));
}

TEST(AiDifficultyTest, TinyOrNegativeBudgetsStillGetOneTree) {
    // At least one tree is needed, or dividing the time by the tree count would divide by zero.
    EXPECT_EQ(Parameter::forBudget(milliseconds(0)).treeCount, 1u);
    // A negative budget is raised to zero.
    EXPECT_EQ(Parameter::forBudget(milliseconds(-5)).time, 0);
    EXPECT_EQ(Parameter::treeCountForBudget(2), 1u);
}

} // namespace
} // namespace engine_kiro::drel
