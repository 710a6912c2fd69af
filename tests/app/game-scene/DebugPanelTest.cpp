/*
 * Works the table's developer panel through taps and checks what they do to the running game:
 * pause, undo, redo and resume. The fixture opens a new table with the panel switched on and plays
 * the human's seat until there is a move to take back. The tests then click and look at the
 * controller, the buttons and the stored form of the rules state.
 */
#include "Classes/interfaces/game-scene/ControlPanel.hpp"
#include "control/drel/Controller.hpp"
#include "tests/app/game-scene/ScriptedHuman.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;

// Searches depth first, a node before its children; the first panel met is returned, or null when
// the tree holds none.
ControlPanel* findPanel(stage::Node* node) {
    if (auto* panel = dynamic_cast<ControlPanel*>(node)) {
        return panel;
    }
    for (stage::Node* child : node->getChildren()) {
        if (ControlPanel* panel = findPanel(child)) {
            return panel;
        }
    }
    return nullptr;
}

// The table's developer panel as --debug-panel shows it, used by clicks only.
class DebugPanelTest : public testing::TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        context->options.debugPanel = true;
        ASSERT_NE(open(false), nullptr);
        panel = findPanel(gameScene);
        ASSERT_NE(panel, nullptr);
        // Some moves into the game, so that there is one to take back.
        ASSERT_TRUE(runUntil([&] {
            rules::State const* now = state();
            // Seat 0 is the human: play stops with a computer seat next to move and a move that
            // can be undone.
            if (now != nullptr && controller()->canUndo() && now->getNextPlayerIndex() != 0) {
                return true;
            }
            person.act();
            return false;
        }));
    }

    static rules::Controller* controller() { return tableController(); }
    void click(stage::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        // A child of a hidden node is not seen either, hence the walk up to the root before the
        // tap.
        for (const stage::Node* node = button; node != nullptr; node = node->getParent()) {
            ASSERT_TRUE(node->isVisible()) << button->getTitleText() << " cannot be seen";
        }
        tapNode(button);
        frames(2);
    }
    static std::string savedText() {
        rules::State const* now = state();
        return now ? zo::DataTraits<rules::State>::store(*now) : std::string();
    }

    ControlPanel* panel = nullptr;
    testing::ScriptedHuman person{[this] { return human(); }};
};

TEST_F(DebugPanelTest, EnablingDebugShowsPauseAndBehindShowTheUndoThatTakesAMoveBack) {
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->getControlButton()->isVisible()) << "hidden until debugging is enabled";
    click(panel->getDebugButton());
    click(panel->getControlButton()); // Pause
    ASSERT_TRUE(controller()->isPaused());
    EXPECT_EQ(panel->getControlButton()->getTitleText(), "Resume");
    click(panel->getDisplayButton()); // Show
    ASSERT_TRUE(panel->getSubpanel()->isVisible());
    ASSERT_TRUE(panel->getUndoButton()->isEnabled());

    // Taken while the game is paused, so that a later difference comes from Undo or Redo and not
    // from a computer's move.
    const std::string before = savedText();
    click(panel->getUndoButton());
    frames(10);
    EXPECT_NE(savedText(), before) << "undo took a move back";
    EXPECT_TRUE(controller()->isPaused());
    ASSERT_TRUE(panel->getRedoButton()->isEnabled());
    click(panel->getRedoButton());
    frames(10);
    EXPECT_EQ(savedText(), before) << "redo put it again";

    // Disabling debugging hides the buttons and lets the game go on.
    click(panel->getDebugButton());
    EXPECT_FALSE(panel->getControlButton()->isVisible());
    EXPECT_FALSE(panel->getSubpanel()->isVisible());
    EXPECT_FALSE(controller()->isPaused());
}

TEST_F(DebugPanelTest, WhileTheGameRunsUndoRedoAndStepAreDisabled) {
    click(panel->getDebugButton());
    click(panel->getDisplayButton());
    ASSERT_FALSE(controller()->isPaused());
    // SetUp left a move that can be undone, so it is the running game that disables Undo here, not
    // an empty history.
    EXPECT_FALSE(panel->getUndoButton()->isEnabled());
    EXPECT_FALSE(panel->getRedoButton()->isEnabled());
    EXPECT_FALSE(panel->getStepButton()->isEnabled());
}

} // namespace
} // namespace drel
