/*
 * Sends keys to an open exit dialog and checks which button carries the focus ring and which one
 * Enter presses. One test goes through the director with a handler attached to the scene, the
 * other calls a handler directly and reads whether it took the key. The fixture's dialog level and
 * exit count tell the two buttons apart afterwards.
 */
#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/FocusRing.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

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
        ExitDialog* dialog = ExitDialog::openNode();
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

    press(Code::KEY_TAB);
    EXPECT_TRUE(FocusRing::has(buttons[0]));
    press(Code::KEY_TAB);
    EXPECT_FALSE(FocusRing::has(buttons[0]));
    EXPECT_TRUE(FocusRing::has(buttons[1]));
    press(Code::KEY_ENTER);
    settle();
    EXPECT_EQ(dialogLevel(), 0u);
    EXPECT_EQ(exits, 0);

    // Before any Tab, Enter presses the first button: yes.
    openExitDialog();
    // The first dialog is closed by now, so this Enter can only reach the newly opened one, where
    // no Tab has placed a ring.
    press(Code::KEY_ENTER);
    settle();
    EXPECT_EQ(exits, 1);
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
