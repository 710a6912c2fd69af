#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/FocusRing.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"

#include "tests/app/home-scene/LobbyFixture.hpp"

#include <array>
#include <string>

namespace drel {
namespace {

using Code = stage::EventKeyboard::KeyCode;

class DialogKeysTest : public testing::LobbyFixture {
  protected:
    // Sends the key down and then up, so no key is still held when the next one is sent.
    void press(Code code) {
        director->handleKey(static_cast<int>(code), true);
        director->handleKey(static_cast<int>(code), false);
    }

    ExitDialog* openExitDialog() {
        ExitDialog* dialog = ExitDialog::openNode(navigation);
        LayoutDialog::showTopLevel(dialog);
        settle();
        return dialog;
    }
};

TEST_F(DialogKeysTest, TabMovesTheRingRoundTheButtonsAndEnterPressesTheFocusedOne) {
    DialogKeys::attachTo(scene.get());
    ExitDialog* dialog = openExitDialog();
    ASSERT_EQ(top<ExitDialog>(), dialog);
    const auto buttons = DialogKeys::buttonsOf(dialog);
    ASSERT_EQ(buttons.size(), 2u); // yes on the left, no on the right

    // The ring shows from the start, on staying (no), the exit dialog's safe choice.
    EXPECT_TRUE(FocusRing::has(buttons[1]));
    EXPECT_FALSE(FocusRing::has(buttons[0]));
    press(Code::KEY_TAB);
    EXPECT_TRUE(FocusRing::has(buttons[0]));
    EXPECT_FALSE(FocusRing::has(buttons[1]));
    press(Code::KEY_TAB);
    EXPECT_FALSE(FocusRing::has(buttons[0]));
    EXPECT_TRUE(FocusRing::has(buttons[1]));
    press(Code::KEY_ENTER);
    settle();
    EXPECT_EQ(dialogLevel(), 0u);
    EXPECT_EQ(exits, 0);

    // Tab to yes, then Enter: the game ends only when the player picked it.
    openExitDialog();
    press(Code::KEY_ENTER);
    settle();
    EXPECT_EQ(exits, 0) << "Enter alone stays";
    openExitDialog();
    press(Code::KEY_TAB);
    press(Code::KEY_ENTER);
    settle();
    EXPECT_EQ(exits, 1);
}

// One Enter, no Tab, in each dialog: it presses the dialog's main action, and where chips or the
// saved game are at stake, the choice that spends nothing.
enum class EnterCase { AbandonPrompt, BetDialog, DailyReward, MoneyDialog, ExitDialog };

class DialogEnterTest : public DialogKeysTest, public ::testing::WithParamInterface<EnterCase> {
  protected:
    void openCase() {
        switch (GetParam()) {
        case EnterCase::AbandonPrompt:
            zo::set<keys::CanContinueGame>(true);
            home->onPlayButtonPressed();
            break;
        case EnterCase::BetDialog:
            home->onPlayButtonPressed();
            break;
        case EnterCase::DailyReward:
            zo::set<keys::DailyRewardTime>(now - 90000);
            home->onDailyRewardButtonPressed();
            frames(200);
            break;
        case EnterCase::MoneyDialog:
            setMoney(1000);
            home->onPlayButtonPressed();
            break;
        case EnterCase::ExitDialog:
            home->onBackButtonPressed();
            break;
        }
    }

    void checkCase() {
        switch (GetParam()) {
        case EnterCase::AbandonPrompt:
            EXPECT_EQ(money(), 50000) << "nothing charged";
            EXPECT_TRUE(zo::get<keys::CanContinueGame>());
            EXPECT_EQ(tables, std::vector<bool>{true}) << "the saved game goes on";
            break;
        case EnterCase::BetDialog:
            EXPECT_EQ(tables, std::vector<bool>{false});
            break;
        case EnterCase::DailyReward:
            EXPECT_EQ(money(), 110000) << "the second day's reward is collected";
            break;
        case EnterCase::MoneyDialog:
            EXPECT_EQ(money(), 6000);
            EXPECT_EQ(tables, std::vector<bool>{false});
            break;
        case EnterCase::ExitDialog:
            EXPECT_EQ(exits, 0);
            EXPECT_EQ(dialogLevel(), 0u);
            break;
        }
    }
};

TEST_P(DialogEnterTest, EnterAlonePressesTheMainAction) {
    DialogKeys::attachTo(scene.get());
    rewardCollectedToday();
    openHome();
    settle();
    if (topDialog()) {
        topDialog()->hide(); // any prompt of the lobby
    }
    settle();
    ASSERT_EQ(dialogLevel(), 0u);
    openCase();
    settle();
    zo::dialog::Dialog* dialog = topDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getMainButton(), nullptr);
    EXPECT_TRUE(FocusRing::has(dialog->getMainButton())) << "the ring shows from the start";
    int rings = 0;
    for (stage::ui::Widget* button : DialogKeys::buttonsOf(dialog)) {
        rings += FocusRing::has(button);
    }
    EXPECT_EQ(rings, 1);
    press(Code::KEY_ENTER);
    settle();
    checkCase();
}

std::string enterCaseName(const ::testing::TestParamInfo<EnterCase>& info) {
    static const std::array<const char*, 5> names = {"AbandonPrompt", "BetDialog", "DailyReward",
                                                     "MoneyDialog", "ExitDialog"};
    return names.at(static_cast<std::size_t>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogEnterTest,
                         ::testing::Values(EnterCase::AbandonPrompt, EnterCase::BetDialog,
                                           EnterCase::DailyReward, EnterCase::MoneyDialog,
                                           EnterCase::ExitDialog),
                         enterCaseName);

// A dialog whose main button is disabled: the ring goes to a button that can be pressed, and
// follows the main one once it can.
TEST_F(DialogKeysTest, TheRingNeverSitsOnADisabledButton) {
    DialogKeys::attachTo(scene.get());
    setMoney(0);
    stage::RefPtr<BettingDialog> dialog(BettingDialog::openNode(navigation, false));
    LayoutDialog::showTopLevel(dialog.get());
    settle();
    ASSERT_FALSE(dialog->getPlayButton()->isEnabled());
    EXPECT_FALSE(FocusRing::has(dialog->getPlayButton()));
    for (stage::ui::Widget* button : DialogKeys::buttonsOf(dialog.get())) {
        EXPECT_FALSE(FocusRing::has(button) && !ButtonFocus::isUsable(button));
    }
    dialog->getPlayButton()->setEnabled(true);
    frames(30);
    EXPECT_TRUE(FocusRing::has(dialog->getPlayButton()));
}

// The lobby's own buttons: Tab walks them (the ring shows where it is) and Enter presses the
// ringed one, as a click would; a dialog that opens takes the keys and the ring.
TEST_F(DialogKeysTest, TabAndEnterReachTheLobbysButtons) {
    DialogKeys::attachTo(scene.get(), true);
    rewardCollectedToday();
    openHome();
    settle();
    ASSERT_EQ(dialogLevel(), 0u);
    auto* play = dynamic_cast<stage::ui::Widget*>(home->getMember("buttonPlay"));
    ASSERT_NE(play, nullptr);
    press(Code::KEY_ENTER);
    settle();
    EXPECT_EQ(dialogLevel(), 0u) << "before any Tab, Enter presses nothing in the lobby";
    int tabs = 0;
    while (!FocusRing::has(play) && tabs < 40) {
        press(Code::KEY_TAB);
        ++tabs;
    }
    ASSERT_TRUE(FocusRing::has(play)) << "Play is reachable with Tab";
    press(Code::KEY_ENTER);
    settle();
    EXPECT_NE(top<BettingDialog>(), nullptr);
    EXPECT_FALSE(FocusRing::has(play)) << "one ring: the dialog's";
    EXPECT_TRUE(FocusRing::has(top<BettingDialog>()->getPlayButton()));
}

TEST_F(DialogKeysTest, WithoutADialogTheKeysGoOnToTheScene) {
    DialogKeys keys;
    EXPECT_FALSE(keys.handle(Code::KEY_ENTER));
    EXPECT_FALSE(keys.handle(Code::KEY_TAB));
    openExitDialog();
    // D means nothing to a dialog and is passed on even while one is open; Tab is taken.
    EXPECT_FALSE(keys.handle(Code::KEY_D));
    EXPECT_TRUE(keys.handle(Code::KEY_TAB));
}

} // namespace
} // namespace drel
