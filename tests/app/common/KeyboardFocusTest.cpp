#include "Classes/common/KeyboardFocus.hpp"
#include "platform/stage/ui/Button.hpp"
#include "tests/app/zo/ZoFixture.hpp"

#include <gtest/gtest.h>

#include <string>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;
using Code = stage::EventKeyboard::KeyCode;

TEST(KeyboardCommandTest, EachKeyOfKeyboardPlayHasItsCommand) {
    const std::pair<Code, KeyboardCommand> cases[] = {
        {Code::KEY_LEFT_ARROW, KeyboardCommand::FocusLeft},
        {Code::KEY_RIGHT_ARROW, KeyboardCommand::FocusRight},
        {Code::KEY_SPACE, KeyboardCommand::Lift},
        {Code::KEY_UP_ARROW, KeyboardCommand::Lift},
        {Code::KEY_ENTER, KeyboardCommand::Press},
        {Code::KEY_TAB, KeyboardCommand::NextButton},
        {Code::KEY_D, KeyboardCommand::Draw},
        {Code::KEY_C, KeyboardCommand::Capture},
        {Code::KEY_S, KeyboardCommand::Sort},
        {Code::KEY_H, KeyboardCommand::Hint},
        {Code::KEY_F1, KeyboardCommand::Legend},
        // The back key stays the back key of the dialogs and scenes.
        {Code::KEY_BACK, KeyboardCommand::None},
    };
    for (const auto& [code, command] : cases) {
        EXPECT_EQ(commandForKey(code), command) << static_cast<int>(code);
    }
}

std::vector<rules::Card> cards(std::initializer_list<int> values) {
    std::vector<rules::Card> out;
    for (int value : values) {
        out.push_back(rules::Card(static_cast<std::uint32_t>(value)));
    }
    return out;
}

TEST(HandFocusTest, WalksRoundTheHandAndStaysOnItsCardWhileTheHandChanges) {
    HandFocus focus;
    EXPECT_FALSE(focus.focused().has_value());
    focus.setCards(cards({4, 9, 17, 30}));
    EXPECT_FALSE(focus.isShown());
    focus.right(); // the first press only shows the ring, on the first card
    EXPECT_TRUE(focus.isShown());
    EXPECT_EQ(focus.focusedIndex(), 0u);
    focus.left(); // round the ring
    EXPECT_TRUE(focus.focused() == rules::Card(30));
    focus.right();
    focus.right();
    EXPECT_TRUE(focus.focused() == rules::Card(9));

    // Sorted or drawn into: the ring follows its card.
    focus.setCards(cards({30, 2, 17, 9, 4}));
    EXPECT_EQ(focus.focusedIndex(), 3u);
    // Discarded: the ring keeps its place, held inside the smaller hand.
    focus.setCards(cards({30, 2, 17, 4}));
    EXPECT_TRUE(focus.focused() == rules::Card(4));
    focus.setCards({});
    EXPECT_FALSE(focus.isShown());
    EXPECT_FALSE(focus.focused().has_value());
}

class ButtonFocusTest : public zo::testing::ZoFixture {
  protected:
    stage::ui::Button* addButton(const std::string& name, float x) {
        auto* button = stage::ui::Button::create();
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({60, 30});
        button->setPosition({x, 160});
        button->setName(name);
        button->addClickEventListener([this, name](stage::Ref*) { clicks.push_back(name); });
        scene->addChild(button);
        return button;
    }

    std::vector<std::string> clicks;
};

TEST_F(ButtonFocusTest, TabSkipsWhatAClickCannotReachAndEnterTapsTheFocusedButton) {
    stage::ui::Button* yes = addButton("yes", 100);
    stage::ui::Button* hidden = addButton("hidden", 200);
    stage::ui::Button* no = addButton("no", 300);
    hidden->setVisible(false);
    frames(1);
    ButtonFocus focus;
    focus.setButtons({yes, hidden, no});

    // Before any Tab, Enter presses the first button offered.
    EXPECT_EQ(focus.target(), yes);
    EXPECT_EQ(focus.next(), yes);
    EXPECT_EQ(focus.next(), no);
    EXPECT_EQ(focus.next(), yes);
    EXPECT_EQ(focus.next(), no);
    ASSERT_TRUE(focus.press());
    EXPECT_EQ(clicks, (std::vector<std::string>{"no"}));

    // A button that goes away loses the focus; Enter falls back to the first usable one.
    no->setEnabled(false);
    EXPECT_EQ(focus.focused(), nullptr);
    ASSERT_TRUE(focus.press());
    EXPECT_EQ(clicks, (std::vector<std::string>{"no", "yes"}));

    yes->getParent()->setVisible(false);
    EXPECT_EQ(focus.next(), nullptr);
    EXPECT_FALSE(focus.press());
}

} // namespace
} // namespace drel
