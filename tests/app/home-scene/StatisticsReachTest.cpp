#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/interfaces/home-scene/ExpandedMenu.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

// The statistics as a player reaches them in the lobby: by the menu's entry, and by a key.
class StatisticsReachTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        rewardCollectedToday();
        openHome();
        settle();
        if (topDialog() != nullptr) {
            topDialog()->hide(); // the first visit's countdown
        }
        settle();
        ASSERT_EQ(topDialog(), nullptr);
    }

    void tapNode(const stage::Node* node) {
        const stage::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
};

TEST_F(StatisticsReachTest, TheMenusLeaderboardEntryOpensTheStatistics) {
    stage::Node* menuButton = home->getMember("buttonMenu");
    ASSERT_NE(menuButton, nullptr);
    ASSERT_TRUE(menuButton->isVisible());
    tapNode(menuButton);
    frames(30);
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_TRUE(menu->isShowed());
    stage::Node* entry = menu->getEntry("buttonLeaderboard");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isVisible());
    tapNode(entry);
    settle();
    EXPECT_NE(top<StatisticsDialog>(), nullptr) << "the entry opens the player's record";
}

TEST_F(StatisticsReachTest, TheTKeyOpensTheStatisticsAndIsSilentUnderADialog) {
    director->handleKey(static_cast<int>(stage::EventKeyboard::KeyCode::KEY_T), true);
    settle();
    ASSERT_NE(top<StatisticsDialog>(), nullptr);
    // The lobby is paused under the dialog: a second press opens nothing more.
    director->handleKey(static_cast<int>(stage::EventKeyboard::KeyCode::KEY_T), true);
    settle();
    EXPECT_EQ(dialogLevel(), 1u);
}

} // namespace
} // namespace drel
