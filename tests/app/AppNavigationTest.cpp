#include "Classes/AppNavigation.hpp"
#include "Classes/GameApp.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "tests/app/RecordingNavigation.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

// The app's one navigation, as the table and the lobby both reach it: the dialogs are the real
// ones; only the fade to the table is counted (LobbyFixture's `tables`).
class AppNavigationTest : public testing::LobbyFixture {};

TEST_F(AppNavigationTest, TheTableOpensTheLobbysSettingsAndBetDialogs) {
    navigation->openSettings();
    settle();
    EXPECT_NE(top<SettingsDialog>(), nullptr);
    topDialog()->hide();
    settle();
    navigation->openBetting(true);
    settle();
    auto* bet = top<BettingDialog>();
    ASSERT_NE(bet, nullptr);
    EXPECT_TRUE(bet->isFromTable());
    bet->onPlayButtonPressed();
    settle();
    EXPECT_TRUE(tables.empty()) << "the table goes on";
    EXPECT_EQ(dialogLevel(), 0u);
}

TEST_F(AppNavigationTest, TheTablesNoticesUseTheInformationDialog) {
    int yes = 0;
    navigation->showNotice("lucky_star_hint",
                           {{"info_dialog_yes", [&] { ++yes; }}, {"info_dialog_no", {}}});
    settle();
    auto* notice = top<InfoDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getButtonCount(), 2u);
    EXPECT_EQ(notice->getButtonLabel(0)->getString(), "Có");
    notice->onButtonPressed(0);
    settle();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(dialogLevel(), 0u);
}

// A notice's button closes the notice and then runs its callback, which may open the next notice
// (the lucky star's chain does): the closed notice is still whole while the callback runs, and is
// freed once it has gone (nothing keeps it alive from its own buttons).
TEST_F(AppNavigationTest, ANoticeClosedByItsOwnButtonLivesThroughItsCallbackAndIsThenFreed) {
    stage::RefPtr<InfoDialog> first;
    unsigned countDuringCallback = 0;
    navigation->showNotice(
        "lucky_star_hint",
        {{"info_dialog_yes", [&] {
              countDuringCallback = first->getReferenceCount();
              navigation->showNotice("lucky_star_success", {{"info_dialog_ok", {}}});
          }}});
    settle();
    first = top<InfoDialog>();
    ASSERT_NE(first.get(), nullptr);
    first->onButtonPressed(0);
    settle();
    EXPECT_GT(countDuringCallback, 1u) << "the pressed notice is held while its callback runs";
    auto* second = top<InfoDialog>();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(first->getReferenceCount(), 1u) << "only this test still holds the first notice";
    second->onButtonPressed(0);
    settle();
    EXPECT_EQ(dialogLevel(), 0u);
}

// One table at a time: a second request while the first fades in is refused, until a scene
// has entered and cleared the guard.
TEST_F(AppNavigationTest, OnlyOneTableOpensUntilTheGuardIsCleared) {
    EXPECT_TRUE(navigation->openTable(true));
    EXPECT_FALSE(navigation->openTable(false));
    EXPECT_FALSE(navigation->openGuidedGame());
    EXPECT_TRUE(navigation->isTableOpening());
    navigation->resetOpening();
    EXPECT_TRUE(navigation->openGuidedGame());
    EXPECT_EQ(tables, (std::vector<bool>{true, false}));
}

// The dialogs the lobby opens carry the navigation they were given: their play buttons go
// through it.
TEST_F(AppNavigationTest, TheBetAndMoneyDialogsPlayThroughTheirNavigation) {
    auto recording = std::make_shared<testing::RecordingNavigation>();
    setMoney(1'000'000);
    stage::RefPtr<BettingDialog> bet(BettingDialog::openNode(recording, false));
    LayoutDialog::showTopLevel(bet.get());
    settle();
    bet->onPlayButtonPressed();
    settle();
    setMoney(0);
    zo::set<keys::CanContinueGame>(true);
    stage::RefPtr<MoneyDialog> money(MoneyDialog::openNode(recording));
    LayoutDialog::showTopLevel(money.get());
    settle();
    money->onPlayButtonPressed();
    settle();
    EXPECT_EQ(recording->asked, (std::vector<std::string>{"table new", "table continue"}));
    EXPECT_TRUE(tables.empty()) << "the app's navigation was not asked";
}

TEST_F(AppNavigationTest, TheBackgroundStopsTheFrameLoopAndTheForegroundRestartsIt) {
    GameApp app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(app.initGLContextAttrs().redBits, 8);
    EXPECT_EQ(app.initGLContextAttrs().alphaBits, 0);
}

TEST_F(AppNavigationTest, QuittingWritesWhatIsStillPending) {
    setMoney(123456);
    GameApp::flushSaveFile();
    Preferences::getInstance().reload();
    EXPECT_EQ(money(), 123456);
}

} // namespace
} // namespace drel
