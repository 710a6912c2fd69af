#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/FocusRing.hpp"
#include "Classes/common/GuidedGame.hpp"
#include "Classes/interfaces/home-scene/ExpandedMenu.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/rules-scene/RulesDialog.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class LobbyRulesTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Today's reward already taken (and the guided game offered): no dialog comes up.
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

TEST_F(LobbyRulesTest, TheRulesOfferTheGuidedGameByTheKeys) {
    click(home->getMember("buttonRules"));
    auto* rules = dynamic_cast<RulesDialog*>(topDialog());
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(rules->getGuidedButton(), nullptr);
    // The dialogs' keys, as the lobby's scene has them. The ring starts on the first button in
    // reading order that can be pressed, past the disabled previous-page button: the guided game.
    DialogKeys::attachTo(scene.get());
    frames(30);
    EXPECT_TRUE(FocusRing::has(rules->getGuidedButton()));
    using Code = stage::EventKeyboard::KeyCode;
    director->handleKey(static_cast<int>(Code::KEY_ENTER), true);
    director->handleKey(static_cast<int>(Code::KEY_ENTER), false);
    settle();
    ASSERT_EQ(tables, std::vector<bool>{false});
    EXPECT_TRUE(GuidedGame::takeRequest()) << "the table opened is the guided game";
}

// A fresh start: the guided game is offered once, after the day's reward.
class FirstStartTest : public testing::LobbyFixture {};

TEST_F(FirstStartTest, TheGuidedGameIsOfferedOnceAndOpensFromTheOffer) {
    zo::set<keys::GuidedGameOffered>(false);
    zo::set<keys::DailyRewardNeverCollected>(false);
    zo::set<keys::DailyRewardDay>(1);
    zo::set<keys::DailyRewardTime>(now - 3600);
    openHome();
    settle();
    InfoDialog* offer = nullptr;
    for (int i = 0; i < 5 && offer == nullptr; ++i) {
        offer = dynamic_cast<InfoDialog*>(topDialog());
        if (offer == nullptr && topDialog() != nullptr) {
            topDialog()->hide();
        }
        settle();
    }
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getDescription()->getString(),
              LanguageSwitcher::getInstance().getText("guided_offer"));
    EXPECT_FALSE(GuidedGame::shouldOffer()) << "offered once";
    const stage::Size size = offer->getButton(0)->getContentSize();
    tap(offer->getButton(0)->convertToWorldSpace({size.width / 2, size.height / 2}));
    settle();
    ASSERT_EQ(tables, std::vector<bool>{false});
    EXPECT_TRUE(GuidedGame::takeRequest());
}

} // namespace
} // namespace drel
