#include "Classes/common/StatisticsDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "tests/app/RecordingNavigation.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

// The lobby made with a context whose navigation is a stand-in: its buttons, pressed as a
// player presses them, lead out through that navigation and nowhere else.
class LobbyWaysOutTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        recording = std::make_shared<testing::RecordingNavigation>();
        context->navigation = recording;
        zo::set<keys::DailyRewardNeverCollected>(false);
        zo::set<keys::DailyRewardDay>(1);
        zo::set<keys::DailyRewardTime>(now - 60);
    }

    void click(const std::string& member) {
        const stage::Node* node = home->getMember(member);
        ASSERT_NE(node, nullptr) << member;
        ASSERT_TRUE(node->isVisible()) << member;
        const stage::Size size = node->getContentSize();
        tap(node->convertToWorldSpace({size.width / 2, size.height / 2}));
        settle();
    }

    std::shared_ptr<testing::RecordingNavigation> recording;
};

TEST_F(LobbyWaysOutTest, PlayAndContinueGoThroughTheGivenNavigation) {
    zo::set<keys::CanContinueGame>(true);
    openHome();
    settle();
    click("buttonContinue");
    zo::set<keys::CanContinueGame>(false);
    click("buttonPlay");
    EXPECT_EQ(recording->asked, (std::vector<std::string>{"table continue", "bet entry"}));
    EXPECT_TRUE(tables.empty()) << "the app's own navigation was not asked";
}

// The page of --lobby-page comes with the context the lobby is made with.
TEST_F(LobbyWaysOutTest, ThePageOfTheContextOpensOverTheLobby) {
    context->options.lobbyPage = "statistics";
    openHome();
    settle();
    EXPECT_NE(top<StatisticsDialog>(), nullptr);
}

// The pages that are the navigation's own dialogs open through it too.
TEST_F(LobbyWaysOutTest, ThePagesOfTheNavigationsDialogsOpenThroughIt) {
    context->options.lobbyPage = "settings";
    openHome();
    settle();
    home->onSettingButtonPressed();
    EXPECT_EQ(recording->asked, (std::vector<std::string>{"settings", "settings"}));
    EXPECT_EQ(topDialog(), nullptr);
}

TEST_F(LobbyWaysOutTest, WithoutAPageNoDialogOpensByItself) {
    openHome();
    settle();
    EXPECT_EQ(topDialog(), nullptr);
}

// With a reward to collect, the lobby offers it by itself; the page "home" shows the lobby alone
// and "daily" leaves the lobby's own prompts to run.
class LobbyPageTest : public LobbyWaysOutTest,
                      public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(LobbyPageTest, TheRewardIsOfferedUnlessThePageAsksForTheLobbyAlone) {
    const auto& [page, offered] = GetParam();
    zo::set<keys::DailyRewardNeverCollected>(true);
    context->options.lobbyPage = page;
    openHome();
    settle();
    EXPECT_EQ(top<DailyRewardDialog>() != nullptr, offered) << page;
}

INSTANTIATE_TEST_SUITE_P(Pages, LobbyPageTest,
                         ::testing::Values(std::pair{"", true}, std::pair{"daily", true},
                                           std::pair{"home", false}));

} // namespace
} // namespace drel
