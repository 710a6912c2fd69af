/*
 * Checks that the rank badge, the banner and the reward label use the chosen language. For each
 * row the language is stored, a new table is opened, its texts are read and the table is closed
 * again.
 */
#include "Classes/common/DailyRewardManager.hpp"
#include "Classes/interfaces/game-scene/nodes/AnChotNode.hpp"
#include "Classes/interfaces/game-scene/nodes/FinishingAnimation.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

namespace drel {
namespace {

// The table's words that used to be drawn into pictures or written in code are the strings
// files', in the player's language.
class TableWordsTest : public testing::TableFixture {};

// The ranking changes only the badge text; banner and reward depend on the language alone.
struct WordsCase {
    Language language;
    PlayerRanking ranking;
    const char* badge;
    const char* banner;
    const char* reward;
};

TEST_F(TableWordsTest, BadgesBannerAndRewardSpeakThePlayersLanguage) {
    const WordsCase cases[] = {
        {Language::English, PlayerRanking::Burnt, "Burnt", "Last discard taken!", "50K chips"},
        {Language::English, PlayerRanking::First, "1st", "Last discard taken!", "50K chips"},
        {Language::Vietnamese, PlayerRanking::Burnt, "Cháy", "Ăn chốt!", "50K chip"},
        {Language::Vietnamese, PlayerRanking::Compensating, "Đền làng", "Ăn chốt!", "50K chip"},
    };
    for (const WordsCase& c : cases) {
        // Set before open(), so the table's texts are made in this language.
        zo::set<keys::CurrentLanguage>(c.language);
        ASSERT_NE(open(false), nullptr);
        FinishingAnimation* badge = human()->getFinishingAnimation();
        badge->setRanking(c.ranking);
        auto* rank = dynamic_cast<stage::ui::Text*>(
            badge->getBadge()->getChildByName(FinishingAnimation::kRankLabelName));
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(rank->getString(), c.badge);
        // A second ranking writes its own rank only.
        badge->setRanking(c.ranking);
        // Setting a ranking twice must replace the label. If it were added again, two children
        // would carry the same name, and a lookup by name would not reveal it.
        int ranks = 0;
        for (stage::Node* child : badge->getBadge()->getChildren()) {
            ranks += child->getName() == FinishingAnimation::kRankLabelName ? 1 : 0;
        }
        EXPECT_EQ(ranks, 1);
        EXPECT_EQ(table()->getAnChotNode()->getWords()->getString(), c.banner);
        EXPECT_EQ(DailyRewardManager::getRewardLabel(0), c.reward);
        leave();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace drel
