/*
 * Hands text to SDL's clipboard call and turns its nonzero status into a log line and false.
 */
#include "platform/desktop/SdlClipboard.hpp"

#include "platform/stage/Log.hpp"

#include <SDL.h>

namespace desktop {

bool SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        STAGE_LOG_INFO("clipboard: %s", SDL_GetError());
        return false;
    }
    return true;
}

} // namespace desktop
