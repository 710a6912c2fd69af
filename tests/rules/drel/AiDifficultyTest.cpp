/*
 * Pins the table of difficulty levels and the step from a time budget to search parameters.
 * AiDifficulty::budget turns a level and a kind of decision into milliseconds, and
 * Parameter::forBudget derives the number of trees from them. The tests fix exact numbers for
 * chosen cases, the order between neighbouring levels, and the results for input beyond the usual
 * range.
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
    // At level 3 a play gets 500 ms and 8 trees, and whole-number division leaves 62 ms a tree; a
    // draw gets 150 ms, 5 trees and 30 ms each.
    Case const cases[] = {
        {0, AiDecision::Play, 25, 3, 8},
        {0, AiDecision::Draw, 25, 3, 8},
        {3, AiDecision::Play, 500, 8, 62},
        {3, AiDecision::Draw, 150, 5, 30},
        {3, AiDecision::DrawOrCapture, 250, 6, 41},
        {5, AiDecision::Consign, 250, 6, 41},
    };
    for (Case const& c : cases) {
        milliseconds const budget = AiDifficulty::budget(c.level, c.decision);
        Parameter const parameter = Parameter::forBudget(budget);
        EXPECT_EQ(budget.count(), c.budget) << "level " << c.level;
        EXPECT_EQ(parameter.time, c.budget);
        EXPECT_EQ(parameter.threadCount, 4u);
        EXPECT_EQ(parameter.treeCount, c.trees) << "budget " << c.budget;
        EXPECT_EQ(parameter.time / parameter.treeCount, c.timePerTree);
        EXPECT_EQ(parameter.iterationCount, 50000u);
    }
}

TEST(AiDifficultyTest, LevelsBeyondTheTableUseTheStrongest) {
    EXPECT_EQ(AiDifficulty::thinkingTime(7), milliseconds(500));
    // Compares addresses: level 7 must yield the very table entry of the highest setting, not an
    // equal copy.
    EXPECT_EQ(&AiDifficulty::level(7), &AiDifficulty::level(AiDifficulty::kHighestSetting));
}

// The five difficulties of the settings are levels of the table: the easiest rule-of-thumb
// players, the easier one slipping more often; above them searches, each made to do at least
// the work of the one below it.
TEST(AiDifficultyTest, TheSettingsDifficultiesAreTheLevelsAboveZero) {
    EXPECT_EQ(AiDifficulty::kLowestSetting, 1u);
    EXPECT_EQ(AiDifficulty::kHighestSetting, AiDifficulty::kLevelCount - 1);
    EXPECT_EQ(AiDifficulty::level(AiDifficulty::kLowestSetting).style, AiStyle::RuleOfThumb);
    for (unsigned level = AiDifficulty::kLowestSetting + 1; level <= AiDifficulty::kHighestSetting;
         ++level) {
        AiLevel const& plan = AiDifficulty::level(level);
        AiLevel const& below = AiDifficulty::level(level - 1);
        // A rule-of-thumb level may only follow another one, so once a search level appears, the
        // levels above it are searches too.
        if (plan.style == AiStyle::RuleOfThumb) {
            EXPECT_EQ(below.style, AiStyle::RuleOfThumb) << "level " << level;
            EXPECT_LT(plan.mistakeRate, below.mistakeRate);
            EXPECT_LE(plan.missedCaptureRate, below.missedCaptureRate);
        } else {
            EXPECT_EQ(plan.style, AiStyle::Strong) << "level " << level;
            EXPECT_GE(plan.floor, below.floor) << "level " << level;
            // 0 stands for no limit, so it is accepted although it is smaller than any limit below
            // it. The check after the loop demands it of the highest setting.
            EXPECT_TRUE(plan.playoutLimit == 0 || plan.playoutLimit > below.playoutLimit);
            EXPECT_TRUE(plan.playoutLimit == 0 || plan.floor == plan.playoutLimit)
                << "below the top the searches are bounded by play-outs, not by time";
        }
    }
    EXPECT_EQ(AiDifficulty::level(AiDifficulty::kHighestSetting).playoutLimit, 0u);
}

// A negative budget becomes a time of 0, and budgets of 0 and 2 ms still give one tree, so
// dividing time by trees stays defined.
TEST(AiDifficultyTest, TinyOrNegativeBudgetsStillGetOneTree) {
    EXPECT_EQ(Parameter::forBudget(milliseconds(0)).treeCount, 1u);
    EXPECT_EQ(Parameter::forBudget(milliseconds(-5)).time, 0);
    EXPECT_EQ(Parameter::treeCountForBudget(2), 1u);
}

} // namespace
} // namespace engine_kiro::drel
