/*
 * Lets unique_ptr own SDL handles: the pointer's type selects the matching release call, skipped
 * when null.
 */
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace ludo::platform::sdl {

// Frees SDL objects held in `SdlPtr`.
struct SdlDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    // Also frees the renderer's textures, so any SdlPtr holding one must be released earlier.
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    // Must run before TTF_Quit, which invalidates open fonts.
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace ludo::platform::sdl
