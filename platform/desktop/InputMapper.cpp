/*
 * Translates one SDL event at a time into at most one shell input, and a default ShellInput (kind
 * None) stands for everything that is ignored. map() picks a handler by event type; window and key
 * events are translated from the event alone, while mouse events also depend on touching_, which
 * remembers whether the left button holds a touch. That flag changes on an accepted left press or
 * release and in releaseTouch(), so events must arrive in order. Nothing here clears it when the
 * window goes to the background: the caller does that through releaseTouch().
 */
#include "platform/desktop/InputMapper.hpp"

#include "platform/stage/Event.hpp"

#include <SDL.h>

namespace desktop {

namespace {

bool isArrow(SDL_Keycode key) {
    return key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
}

// The stage key code of a key the game plays with; 0 for the others.
int gameKeyCode(SDL_Keycode key) {
    using Code = stage::EventKeyboard::KeyCode;
    // Keys without a case keep KEY_NONE; mapKey takes a result of 0 to mean that the game has no
    // use for the key.
    Code code = Code::KEY_NONE;
    switch (key) {
    case SDLK_LEFT:
        code = Code::KEY_LEFT_ARROW;
        break;
    case SDLK_RIGHT:
        code = Code::KEY_RIGHT_ARROW;
        break;
    case SDLK_UP:
        code = Code::KEY_UP_ARROW;
        break;
    case SDLK_DOWN:
        code = Code::KEY_DOWN_ARROW;
        break;
    case SDLK_SPACE:
        code = Code::KEY_SPACE;
        break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        code = Code::KEY_ENTER;
        break;
    case SDLK_TAB:
        code = Code::KEY_TAB;
        break;
    case SDLK_F1:
        code = Code::KEY_F1;
        break;
    case SDLK_c:
        code = Code::KEY_C;
        break;
    case SDLK_d:
        code = Code::KEY_D;
        break;
    case SDLK_h:
        code = Code::KEY_H;
        break;
    case SDLK_t:
        code = Code::KEY_T;
        break;
    case SDLK_s:
        code = Code::KEY_S;
        break;
    case SDLK_l:
        code = Code::KEY_L;
        break;
    case SDLK_r:
        code = Code::KEY_R;
        break;
    default:
        break;
    }
    return static_cast<int>(code);
}

} // namespace

ShellInput InputMapper::map(const SDL_Event& event, float pixelsPerPoint) {
    switch (event.type) {
    case SDL_QUIT:
        return {ShellInput::Kind::Quit};
    case SDL_WINDOWEVENT:
        return mapWindow(event);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return mapKey(event);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        return mapMouse(event, pixelsPerPoint);
    default:
        return {};
    }
}

ShellInput InputMapper::mapWindow(const SDL_Event& event) const {
    switch (event.window.event) {
    // SDL can send both events for one resize, so the shell may get Resized twice in a row and
    // must cope with the repeat.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        return {ShellInput::Kind::Resized};
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        return {ShellInput::Kind::Background};
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        return {ShellInput::Kind::Foreground};
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return {ShellInput::Kind::FocusLost};
    case SDL_WINDOWEVENT_EXPOSED:
        return {ShellInput::Kind::Exposed};
    default:
        return {};
    }
}

ShellInput InputMapper::mapKey(const SDL_Event& event) const {
    const bool pressed = event.type == SDL_KEYDOWN;
    const SDL_Keycode key = event.key.keysym.sym;
    const int gameKey = gameKeyCode(key);
    // Repeats are sorted out before the shortcuts below, so holding F11 or Alt+Enter toggles
    // fullscreen once and a held Esc sends a single press.
    if (event.key.repeat != 0) {
        // Only a held arrow walks on; a held Enter must not press a button twice.
        if (pressed && isArrow(key)) {
            ShellInput input{ShellInput::Kind::Key};
            input.pressed = true;
            input.keyCode = gameKey;
            return input;
        }
        return {};
    }
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    // Tested before the game keys because Enter is one of them: with Alt held it must not reach
    // the game as KEY_ENTER as well. The release gives an empty input, so one stroke toggles once.
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
        return pressed ? ShellInput{ShellInput::Kind::ToggleFullscreen} : ShellInput{};
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        ShellInput input{ShellInput::Kind::BackKey};
        input.pressed = pressed;
        return input;
    }
    if (gameKey != 0) {
        ShellInput input{ShellInput::Kind::Key};
        input.pressed = pressed;
        input.keyCode = gameKey;
        return input;
    }
    return {};
}

ShellInput InputMapper::mapMouse(const SDL_Event& event, float pixelsPerPoint) {
    auto touch = [pixelsPerPoint](stage::TouchPhase phase, int x, int y) {
        ShellInput input{ShellInput::Kind::Touch};
        input.phase = phase;
        // Scales window points to drawable pixels: with pixelsPerPoint 2, a click at (100, 50)
        // becomes (200, 100).
        input.windowPixels = {static_cast<float>(x) * pixelsPerPoint,
                              static_cast<float>(y) * pixelsPerPoint};
        return input;
    };
    if (event.type == SDL_MOUSEMOTION) {
        return touching_ ? touch(stage::TouchPhase::Moved, event.motion.x, event.motion.y)
                         : ShellInput{};
    }
    const bool pressed = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_X1) {
        ShellInput input{ShellInput::Kind::BackKey};
        input.pressed = pressed;
        return input;
    }
    // Only the left button touches; a second press or a stray release changes nothing.
    if (event.button.button != SDL_BUTTON_LEFT || pressed == touching_) {
        return {};
    }
    touching_ = pressed;
    return touch(pressed ? stage::TouchPhase::Began : stage::TouchPhase::Ended, event.button.x,
                 event.button.y);
}

} // namespace desktop
