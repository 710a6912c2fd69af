/*
 * Checks the links through which the table reaches the lobby's dialogs, and how the app handles
 * background, foreground and saving. The fixture installs the lobby's links over the global
 * TableLinks and restores the earlier ones afterwards, so other tests in the process are not
 * affected.
 */
#include "Classes/interfaces/home-scene/LobbyLinks.hpp"
#include "Classes/GameApp.hpp"
#include "Classes/interfaces/game-scene/TableLinks.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class LobbyLinksTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // Copied before installLobbyLinks() overwrites the global object; afterwards the earlier
        // links would be lost.
        saved = TableLinks::get();
        installLobbyLinks();
    }
    void TearDown() override {
        TableLinks::get() = saved;
        LobbyFixture::TearDown();
    }
    TableLinks saved;
};

TEST_F(LobbyLinksTest, TheTableOpensTheLobbysSettingsAndBetDialogs) {
    TableLinks::get().openSettings();
    settle();
    EXPECT_NE(top<SettingsDialog>(), nullptr);
    topDialog()->hide();
    settle();
    TableLinks::get().openBetting();
    settle();
    auto* bet = top<BettingDialog>();
    ASSERT_NE(bet, nullptr);
    EXPECT_TRUE(bet->isFromTable());
    bet->onPlayButtonPressed();
    settle();
    EXPECT_TRUE(tables.empty()) << "the table goes on";
    EXPECT_EQ(dialogLevel(), 0u);
}

TEST_F(LobbyLinksTest, TheTablesNoticesUseTheInformationDialog) {
    int yes = 0;
    // The second button has no action of its own. Pressing the first must run its action once and
    // close the notice.
    TableLinks::get().showNotice("lucky_star_hint",
                                 {{"info_dialog_yes", [&] { ++yes; }}, {"info_dialog_no", {}}});
    settle();
    auto* notice = top<InfoDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getButtonCount(), 2u);
    // The label is the dictionary's text and not the key that was passed in.
    EXPECT_EQ(notice->getButtonLabel(0)->getString(), "Có");
    notice->onButtonPressed(0);
    settle();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(dialogLevel(), 0u);
}

TEST_F(LobbyLinksTest, TheBackgroundStopsTheFrameLoopAndTheForegroundRestartsIt) {
    GameApp app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(app.initGLContextAttrs().redBits, 8);
    EXPECT_EQ(app.initGLContextAttrs().alphaBits, 0);
}

TEST_F(LobbyLinksTest, QuittingWritesWhatIsStillPending) {
    setMoney(123456);
    GameApp::flushSaveFile();
    // Reloading replaces the values in memory with the stored ones, so the amount survives only if
    // the flush has written it.
    Preferences::getInstance().reload();
    EXPECT_EQ(money(), 123456);
}

} // namespace
} // namespace drel
