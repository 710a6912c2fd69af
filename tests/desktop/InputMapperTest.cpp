/*
 * Feeds hand-built SDL events to InputMapper::map and compares the ShellInput that comes back,
 * with no window opened. Keys and window events run as tables through one mapper, where a row
 * passes whatever the rows before it did. The mouse test differs: the mapper remembers whether the
 * left button is held, so its calls form one sequence of press, move and release, and their order
 * matters. The second argument of map is the scale from window points to drawable pixels, which
 * shows only in touch positions.
 */
#include "platform/desktop/InputMapper.hpp"
#include "platform/stage/Event.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <utility>

namespace desktop {
namespace {

using Kind = ShellInput::Kind;

// Fills the key member of the SDL_Event union, so type must be SDL_KEYDOWN or SDL_KEYUP. A repeat
// of 1 imitates the event the system sends again while a key stays down.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

// The which argument is an SDL button number such as SDL_BUTTON_LEFT, and x and y are window
// points before any scaling.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event window(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// Back and fullscreen must act once for each stroke: a repeated Escape maps to None, and F11
// toggles on the press while its release maps to None. Return depends on its modifier: with left
// Alt it toggles fullscreen, alone it is an ordinary key. A letter that the game does not use,
// here "a", gives None.
TEST(InputMapperTest, KeysTable) {
    struct Case {
        SDL_Event event;
        Kind kind;
        // Compared just for BackKey and Key; in the other rows false is a filler.
        bool pressed;
    };
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_ESCAPE), Kind::BackKey, true},
        {key(SDL_KEYUP, SDLK_ESCAPE), Kind::BackKey, false},
        {key(SDL_KEYDOWN, SDLK_AC_BACK), Kind::BackKey, true},
        {key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_NONE, 1), Kind::None, false},
        {key(SDL_KEYDOWN, SDLK_F11), Kind::ToggleFullscreen, false},
        {key(SDL_KEYUP, SDLK_F11), Kind::None, false},
        {key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), Kind::ToggleFullscreen, false},
        {key(SDL_KEYDOWN, SDLK_RETURN), Kind::Key, true},
        {key(SDL_KEYDOWN, SDLK_a), Kind::None, false},
    };
    InputMapper mapper;
    for (const Case& c : cases) {
        const ShellInput input = mapper.map(c.event, 1.0f);
        // The key name in the message tells which row failed, since the loop reports the same
        // source line for all of them.
        EXPECT_EQ(input.kind, c.kind) << SDL_GetKeyName(c.event.key.keysym.sym);
        if (c.kind == Kind::BackKey || c.kind == Kind::Key) {
            EXPECT_EQ(input.pressed, c.pressed);
        }
    }
}

// Checks the translation from SDL key symbols to the stage's own key codes, for presses, one
// release and two held keys. The keypad's Enter shares KEY_ENTER, and a repeat passes for an arrow
// but not for Return.
TEST(InputMapperTest, TheKeysOfKeyboardPlayPassOnAsStageCodes) {
    using Code = stage::EventKeyboard::KeyCode;
    struct Case {
        SDL_Event event;
        Kind kind;
        // Read just when kind is Key, so KEY_NONE in the last row is a filler.
        Code code;
    };
    const Case cases[] = {
        {key(SDL_KEYDOWN, SDLK_LEFT), Kind::Key, Code::KEY_LEFT_ARROW},
        {key(SDL_KEYUP, SDLK_RIGHT), Kind::Key, Code::KEY_RIGHT_ARROW},
        {key(SDL_KEYDOWN, SDLK_UP), Kind::Key, Code::KEY_UP_ARROW},
        {key(SDL_KEYDOWN, SDLK_SPACE), Kind::Key, Code::KEY_SPACE},
        {key(SDL_KEYDOWN, SDLK_KP_ENTER), Kind::Key, Code::KEY_ENTER},
        {key(SDL_KEYDOWN, SDLK_TAB), Kind::Key, Code::KEY_TAB},
        {key(SDL_KEYDOWN, SDLK_F1), Kind::Key, Code::KEY_F1},
        {key(SDL_KEYDOWN, SDLK_d), Kind::Key, Code::KEY_D},
        {key(SDL_KEYDOWN, SDLK_c), Kind::Key, Code::KEY_C},
        {key(SDL_KEYDOWN, SDLK_s), Kind::Key, Code::KEY_S},
        {key(SDL_KEYDOWN, SDLK_h), Kind::Key, Code::KEY_H},
        // A held arrow walks on; a held Enter presses once.
        {key(SDL_KEYDOWN, SDLK_LEFT, KMOD_NONE, 1), Kind::Key, Code::KEY_LEFT_ARROW},
        {key(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE, 1), Kind::None, Code::KEY_NONE},
    };
    InputMapper mapper;
    for (const Case& c : cases) {
        const ShellInput input = mapper.map(c.event, 1.0f);
        EXPECT_EQ(input.kind, c.kind) << SDL_GetKeyName(c.event.key.keysym.sym);
        if (c.kind == Kind::Key) {
            // ShellInput carries the code as a plain int, hence the cast from the enum.
            EXPECT_EQ(input.keyCode, static_cast<int>(c.code))
                << SDL_GetKeyName(c.event.key.keysym.sym);
            // The expected state comes from the event type, so the repeated Left arrow, being a
            // SDL_KEYDOWN, must count as pressed too.
            EXPECT_EQ(input.pressed, c.event.type == SDL_KEYDOWN);
        }
    }
}

// Runs one whole touch at scale 2 with events that must not disturb it in between. The press at
// (10, 20) becomes (20, 40) in pixels, and the move to x 15 becomes 30.
TEST(InputMapperTest, LeftButtonIsTheSingleTouchInDrawablePixels) {
    InputMapper mapper;
    EXPECT_EQ(mapper.map(motion(5, 5), 2.0f).kind, Kind::None) << "hover is not a touch";

    ShellInput began = mapper.map(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), 2.0f);
    EXPECT_EQ(began.kind, Kind::Touch);
    EXPECT_EQ(began.phase, stage::TouchPhase::Began);
    EXPECT_FLOAT_EQ(began.windowPixels.x, 20);
    EXPECT_FLOAT_EQ(began.windowPixels.y, 40);
    EXPECT_TRUE(mapper.isTouching());

    // Neither the right button nor a second left press may start another touch or end the current
    // one. The move that follows proves it: it is still reported as Moved.
    EXPECT_EQ(mapper.map(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 0), 2.0f).kind,
              Kind::None);
    EXPECT_EQ(mapper.map(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0), 2.0f).kind, Kind::None)
        << "a second press while held";
    ShellInput moved = mapper.map(motion(15, 25), 2.0f);
    EXPECT_EQ(moved.phase, stage::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(moved.windowPixels.x, 30);

    // The release clears the held state, so the next left release has no touch to end and maps to
    // None.
    ShellInput ended = mapper.map(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 16, 26), 2.0f);
    EXPECT_EQ(ended.phase, stage::TouchPhase::Ended);
    EXPECT_FALSE(mapper.isTouching());
    EXPECT_EQ(mapper.map(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 0, 0), 2.0f).kind, Kind::None)
        << "a stray release";
}

// The side button must reach the app by the same route as Escape, as a press and a release, and
// must leave the touch state alone.
TEST(InputMapperTest, MouseBackButtonIsTheBackKey) {
    InputMapper mapper;
    ShellInput down = mapper.map(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0), 1.0f);
    EXPECT_EQ(down.kind, Kind::BackKey);
    EXPECT_TRUE(down.pressed);
    EXPECT_FALSE(mapper.map(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X1, 0, 0), 1.0f).pressed);
    EXPECT_FALSE(mapper.isTouching());
}

TEST(InputMapperTest, WindowEventsTable) {
    // Only a window that cannot be seen is away; a covered or unfocused one keeps drawing, and
    // one that was uncovered or shown must be drawn again.
    const std::pair<SDL_WindowEventID, Kind> cases[] = {
        {SDL_WINDOWEVENT_MINIMIZED, Kind::Background},
        {SDL_WINDOWEVENT_HIDDEN, Kind::Background},
        {SDL_WINDOWEVENT_RESTORED, Kind::Foreground},
        {SDL_WINDOWEVENT_SHOWN, Kind::Foreground},
        {SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost},
        {SDL_WINDOWEVENT_FOCUS_GAINED, Kind::None},
        {SDL_WINDOWEVENT_EXPOSED, Kind::Exposed},
        {SDL_WINDOWEVENT_SIZE_CHANGED, Kind::Resized},
        {SDL_WINDOWEVENT_MOVED, Kind::None},
    };
    InputMapper mapper;
    for (const auto& [event, kind] : cases) {
        EXPECT_EQ(mapper.map(window(event), 1).kind, kind) << "window event " << int(event);
    }
    // SDL_QUIT is an event type of its own and not a window event, so it cannot go through the
    // window() helper or the table.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper.map(quit, 1).kind, Kind::Quit);
}

} // namespace
} // namespace desktop
