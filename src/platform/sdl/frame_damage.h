#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/scene_object.h"

namespace ludo::platform::sdl {

// One object as a frame draws it: what it looks like, the output pixels its drawing
// may touch, and whether a part of it drawn alone (clipped to a smaller rectangle) gives
// exactly the pixels of the whole. Stretched or turned copies are not exact in SDL's
// software renderer: a clipped stretch samples its source a little differently.
struct DrawnItem {
    const SceneObject* object = nullptr;
    std::uint64_t signature = 0;
    SDL_Rect bounds{};
    bool exact = true;
    bool layered = false;  // a partial redraw copies it from a layer holding it whole (then exact)
    std::optional<SDL_Rect> listClip;  // the scroll lists' clip, if the object is in one
};

// The rectangles of the output to draw again when the frame `now` follows `before`: the
// old and new places of every object that appeared, vanished or changed, and of objects
// whose drawing order changed. The rectangles are disjoint, and each one that would cut
// an inexact item of `now` is grown to cover that item whole, so that drawing every item
// that meets a rectangle, clipped to it, over the old picture gives the picture a full
// redraw would.
std::vector<SDL_Rect> damagedAreas(const std::vector<DrawnItem>& before,
                                   const std::vector<DrawnItem>& now);

// Pixels covered by the rectangles (which must be disjoint).
long long areaOf(const std::vector<SDL_Rect>& rects);

}  // namespace ludo::platform::sdl
