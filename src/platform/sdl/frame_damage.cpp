/*
 * Compares the items drawn last time with those to draw now and returns the rectangles that must
 * be redrawn. Items are matched by object address; changed, new, vanished and reordered ones add
 * their bounds. The areas are then merged and grown until they neither overlap nor cut through an
 * inexact item.
 */
#include "platform/sdl/frame_damage.h"

#include <unordered_map>

namespace ludo::platform::sdl {

namespace {

bool empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void add(std::vector<SDL_Rect>& areas, const SDL_Rect& rect) {
    if (!empty(rect)) areas.push_back(rect);
}

// Joins overlapping rectangles into their bounding rectangles until none overlap.
void mergeOverlapping(std::vector<SDL_Rect>& areas) {
    // A joined rectangle can reach others that were already passed over, so the search starts
    // again after each join. It ends because each join shortens the list.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                if (SDL_HasIntersection(&areas[i], &areas[j]) != SDL_TRUE) continue;
                SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
                break;
            }
        }
    }
}

// Grows every area that cuts an inexact item to cover the item; true if any grew.
bool coverInexact(std::vector<SDL_Rect>& areas, const std::vector<DrawnItem>& items) {
    bool grew = false;
    for (SDL_Rect& area : areas) {
        for (const DrawnItem& item : items) {
            // Skipping items that are already covered is what lets the caller's loop come to rest.
            if (item.exact || empty(item.bounds) || contains(area, item.bounds)) continue;
            if (SDL_HasIntersection(&area, &item.bounds) != SDL_TRUE) continue;
            SDL_UnionRect(&area, &item.bounds, &area);
            grew = true;
        }
    }
    return grew;
}

}  // namespace

std::vector<SDL_Rect> damagedAreas(const std::vector<DrawnItem>& before,
                                   const std::vector<DrawnItem>& now) {
    std::unordered_map<const SceneObject*, std::size_t> earlier;
    earlier.reserve(before.size());
    // Should an object appear twice, `emplace` keeps its first index.
    for (std::size_t i = 0; i < before.size(); ++i) earlier.emplace(before[i].object, i);

    std::vector<SDL_Rect> areas;
    std::vector<bool> kept(before.size(), false);
    // An item drawn now before an item it was drawn after last time changed places with
    // it; redrawing either one covers the pixels where they overlap.
    std::size_t latestEarlierIndex = 0;
    bool anyEarlier = false;
    for (const DrawnItem& item : now) {
        const auto found = earlier.find(item.object);
        if (found == earlier.end()) {
            add(areas, item.bounds);
            continue;
        }
        const DrawnItem& old = before[found->second];
        kept[found->second] = true;
        if (old.signature != item.signature || !same(old.bounds, item.bounds)) {
            // The old place needs redrawing to remove the item, the new one to show it.
            add(areas, old.bounds);
            add(areas, item.bounds);
        } else if (anyEarlier && found->second < latestEarlierIndex) {
            // Drawn A, B before and B, A now: B sets the latest index to 1, then A is found at 0,
            // so A's bounds are added.
            add(areas, item.bounds);
        }
        if (!anyEarlier || found->second > latestEarlierIndex) latestEarlierIndex = found->second;
        anyEarlier = true;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Objects that are no longer drawn leave their old pixels to be painted over.
        if (!kept[i]) add(areas, before[i].bounds);
    }
    // Growing an area can make it overlap another, and merging can make it cut a further inexact
    // item, so the two steps alternate until nothing grows.
    mergeOverlapping(areas);
    while (coverInexact(areas, now)) mergeOverlapping(areas);
    return areas;
}

long long areaOf(const std::vector<SDL_Rect>& rects) {
    long long total = 0;
    // Widened before multiplying, so that the product cannot overflow an int. Overlaps would count
    // twice, but the result of `damagedAreas` has none.
    for (const SDL_Rect& rect : rects) total += static_cast<long long>(rect.w) * rect.h;
    return total;
}

}  // namespace ludo::platform::sdl
