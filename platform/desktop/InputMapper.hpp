#pragma once

#include "platform/stage/Touch.hpp"
#include "platform/stage/Vec2.hpp"

union SDL_Event;

namespace desktop {

/// What one window event means to the shell.
struct ShellInput {
    enum class Kind {
        None,
        Quit,
        Resized,
        Background, // minimised or hidden: nothing can be seen
        Foreground, // restored or shown again
        FocusLost,  // still seen, and still drawn
        Exposed,    // uncovered: the window's pixels must be drawn again
        ToggleFullscreen,
        BackKey, // `pressed` tells down or up
        Touch,   // `phase` and `windowPixels`
        Key,     // another key of the game: `keyCode` (a stage key code) and `pressed`
    };
    ShellInput() = default;
    ShellInput(Kind what) : kind(what) {}

    Kind kind = Kind::None;
    bool pressed = false;
    stage::TouchPhase phase = stage::TouchPhase::Began;
    stage::Vec2 windowPixels;
    int keyCode = 0;
};

/// Turns SDL events into the shell's inputs: Esc, the system back key and the mouse's back
/// button are the back key; the left button is the single touch (moves only while pressed);
/// F11 and Alt+Enter toggle fullscreen; minimising or hiding the window is the background (a
/// window that only lost the focus is still seen, and an uncovered one is exposed). The keys
/// of keyboard play (arrows, Space, Enter, Tab, F1, C, D, H, S) pass on as stage key codes; held
/// arrows repeat.
class InputMapper {
  public:
    /// `pixelsPerPoint` converts mouse positions (window points) to drawable pixels.
    ShellInput map(const SDL_Event& event, float pixelsPerPoint);
    bool isTouching() const { return touching_; }
    /// Forgets a held touch (the shell cancels it), e.g. when the window goes away.
    void releaseTouch() { touching_ = false; }

  private:
    ShellInput mapWindow(const SDL_Event& event) const;
    ShellInput mapKey(const SDL_Event& event) const;
    ShellInput mapMouse(const SDL_Event& event, float pixelsPerPoint);

    bool touching_ = false;
};

} // namespace desktop
