#include "platform/desktop/InputMapper.hpp"

#include <SDL.h>

namespace desktop {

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
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        return {ShellInput::Kind::Resized};
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return {ShellInput::Kind::Background};
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        return {ShellInput::Kind::Foreground};
    default:
        return {};
    }
}

ShellInput InputMapper::mapKey(const SDL_Event& event) const {
    const bool pressed = event.type == SDL_KEYDOWN;
    if (event.key.repeat != 0) {
        return {};
    }
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt)) {
        return pressed ? ShellInput{ShellInput::Kind::ToggleFullscreen} : ShellInput{};
    }
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        ShellInput input{ShellInput::Kind::BackKey};
        input.pressed = pressed;
        return input;
    }
    return {};
}

ShellInput InputMapper::mapMouse(const SDL_Event& event, float pixelsPerPoint) {
    auto touch = [pixelsPerPoint](stage::TouchPhase phase, int x, int y) {
        ShellInput input{ShellInput::Kind::Touch};
        input.phase = phase;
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
