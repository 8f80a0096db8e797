/*
 * Moves clipboard text through SDL, copying both ways: SDL takes a null-terminated string and
 * returns a buffer the caller must free.
 */
#include <SDL.h>

#include "platform/device/clipboard.h"

namespace ludo::platform {

bool SdlClipboard::setText(std::string_view text) {
    return SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

std::string SdlClipboard::text() const {
    char* raw = SDL_GetClipboardText();
    std::string result = raw ? raw : "";
    SDL_free(raw);
    return result;
}

}  // namespace ludo::platform
