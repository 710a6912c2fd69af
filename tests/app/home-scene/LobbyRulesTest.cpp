#include "Classes/common/ExpandedMenu.hpp"
#include "Classes/interfaces/rules-scene/RulesDialog.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class LobbyRulesTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Today's reward already taken: no reward dialog comes up over the lobby.
        zo::set<keys::DailyRewardNeverCollected>(false);
        zo::set<keys::DailyRewardDay>(1);
        zo::set<keys::DailyRewardTime>(now - 3600);
        openHome();
        settle();
        while (topDialog() != nullptr) {
            topDialog()->hide();
            settle();
        }
    }

    void click(const stage::Node* node) {
        ASSERT_NE(node, nullptr);
        const stage::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        settle();
    }
};

TEST_F(LobbyRulesTest, TheLobbyButtonAndTheMenusHelpOpenTheRules) {
    stage::Node* button = home->getMember("buttonRules");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    click(button);
    auto* rules = dynamic_cast<RulesDialog*>(topDialog());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->getPage(), 0u);
    pressBack();
    settle();
    EXPECT_EQ(topDialog(), nullptr);

    // The help entry is no longer hidden for want of a link: the rules are the help.
    home->onButtonMenuPressed();
    settle();
    stage::Node* help = home->getExpandedMenu()->getEntry("buttonHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    click(help);
    EXPECT_NE(dynamic_cast<RulesDialog*>(topDialog()), nullptr);
    EXPECT_FALSE(home->getExpandedMenu()->isShowed());
}

} // namespace
} // namespace drel
