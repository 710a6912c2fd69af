#pragma once

#include "platform/stage/Event.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/ui/Widget.hpp"
#include "rules/drel/Card.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace drel {

/// What a key asks of the table or of a dialog. Mouse and keyboard mix freely: the keys only
/// move a focus and then press, lift or tap as a click would.
enum class KeyboardCommand {
    None,
    FocusLeft,  // Left
    FocusRight, // Right
    Lift,       // Space or Up: lifts or lowers the focused card
    Press,      // Enter: the focused button, else the one offered
    NextButton, // Tab
    Draw,       // D
    Capture,    // C
    Sort,       // S
    Hint,       // H
    Legend,     // F1: shows or hides the keys
    Statistics, // R: the player's record
};

KeyboardCommand commandForKey(stage::EventKeyboard::KeyCode code);

/// The focus ring over the human's hand, in the order the cards are shown. It stays on its
/// card while the hand changes around it; when that card leaves, it keeps its place. It is
/// hidden until the first arrow key.
class HandFocus {
  public:
    void setCards(std::vector<engine_kiro::drel::Card> cards);
    /// Moves one card left or right, round the ring; the first press only shows the focus.
    void left();
    void right();
    std::optional<engine_kiro::drel::Card> focused() const;
    std::optional<std::size_t> focusedIndex() const;
    bool isShown() const { return shown_ && !cards_.empty(); }
    void show() { shown_ = true; }
    /// Takes the ring off the hand until the next arrow key (a hint rings a button instead).
    void hide() { shown_ = false; }

  private:
    void step(int direction);

    std::vector<engine_kiro::drel::Card> cards_;
    std::size_t index_ = 0;
    bool shown_ = false;
};

/// Tab and Enter over a row of buttons (a dialog's, or the table's offered actions). Only the
/// buttons a click could reach count: shown, enabled and taking touches, their parents too.
class ButtonFocus {
  public:
    /// The buttons in Tab order; the focus stays on its button when it is still among them.
    void setButtons(const std::vector<stage::ui::Widget*>& buttons);
    /// Tab: the next usable button after the focused one, round the row. Null when none is.
    stage::ui::Widget* next();
    /// The focused button while it is usable.
    stage::ui::Widget* focused() const;
    /// The button Enter presses: the focused one, else the preferred one while usable, else the
    /// first usable one; null when none.
    stage::ui::Widget* target() const;
    /// The button to offer before any Tab (a dialog's main action); null for the first.
    void setPreferred(stage::ui::Widget* widget) { preferred_ = widget; }
    /// Moves the focus onto this button; none when it is not among the buttons.
    void focusOn(const stage::ui::Widget* widget);
    /// Enter: taps the target in its middle, as a click does. False when there is none.
    bool press();

    static bool isUsable(const stage::ui::Widget* widget);
    /// A click in the middle of a node, through the director as the shell sends it.
    static void tapCentreOf(const stage::Node* node);

  private:
    std::vector<stage::RefPtr<stage::ui::Widget>> buttons_;
    std::optional<std::size_t> focus_;
    stage::RefPtr<stage::ui::Widget> preferred_;
};

} // namespace drel
