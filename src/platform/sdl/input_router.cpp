/*
 * Feeds mouse, touch, wheel and key events into the scene, with positions turned into world
 * coordinates. The left mouse button and the first finger share one gesture: press records where
 * it began, moveTo makes it a drag once it strays past the slop, and release ends it, as a tap if
 * it never became a drag. While a finger is down, mouse motion and button releases leave that
 * gesture alone. The wheel has no gesture and scrolls the list under the last known mouse
 * position.
 */
#include "platform/sdl/input_router.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ludo::platform::sdl {

namespace {
// Further than this between press and release is a drag, not a tap.
constexpr float kTapSlop = 24;
// World units for a wheel delta of 1; a finer wheel reporting 0.5 scrolls 45.
constexpr float kWheelStep = 90;

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

SceneObject* scrollListAt(const Scene& scene, Vec2 world) {
    const auto list = scene.drawList();
    // Walked from the end, because what is drawn last lies on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->scrollList && worldRect(**it).contains(world)) return *it;
    }
    return nullptr;
}

void scrollBy(SceneObject& list, float by) {
    if (!list.scrollList) return;
    float content = 0;
    int shown = 0;
    for (const auto& child : list.children()) {
        if (!child->active() || child->destroyed()) continue;
        content += child->size.y;
        ++shown;
    }
    // Gaps lie only between shown children: three of height 100 with spacing 10 make 320. The max
    // keeps an empty list from counting a gap of minus one.
    content += list.scrollList->spacing * static_cast<float>(std::max(0, shown - 1));
    // Content of 320 in a list 200 high gives a limit of 120; content that fits gives 0, so the
    // list stays at its start.
    const float limit = std::max(0.0f, content - list.size.y);
    list.scrollList->offset = std::clamp(list.scrollList->offset + by, 0.0f, limit);
    layoutScrollList(list);
}

bool InputRouter::handle(const SDL_Event& event, const CanvasTransform& transform,
                         Vec2 pixelsPerPoint) {
    auto fromWindow = [&](float x, float y) {
        return transform.toWorld({x * pixelsPerPoint.x, y * pixelsPerPoint.y});
    };
    // SDL gives touch positions as fractions of the window, so they are scaled by the output size
    // and pixelsPerPoint plays no part: 0.5 across an output 1080 wide is pixel 540.
    auto fromTouch = [&](float x, float y) {
        return transform.toWorld({x * static_cast<float>(transform.outputWidth()),
                                  y * static_cast<float>(transform.outputHeight())});
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; without the check a touch
            // would be handled twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                return false;
            press(
                fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            pointer_ =
                fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (!pressedAt_ || finger_) return false;
            moveTo(pointer_);
            return dragging_;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
                finger_)
                return false;
            return release(
                fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        case SDL_MOUSEWHEEL:
            if (SceneObject* list = scrollListAt(scene_, pointer_)) {
                // SDL's wheel delta is positive when turned away from the user, which must lower
                // the offset, hence the minus.
                scrollBy(*list, -event.wheel.preciseY * kWheelStep);
                return true;
            }
            return false;
        case SDL_FINGERDOWN:
            if (finger_) return false;
            finger_ = event.tfinger.fingerId;
            press(fromTouch(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            // An empty finger_ differs from every id, so this also drops motion when no finger is
            // tracked.
            if (finger_ != event.tfinger.fingerId) return false;
            moveTo(fromTouch(event.tfinger.x, event.tfinger.y));
            return dragging_;
        case SDL_FINGERUP: {
            if (finger_ != event.tfinger.fingerId) return false;
            const bool changed = release(fromTouch(event.tfinger.x, event.tfinger.y));
            finger_.reset();
            return changed;
        }
        case SDL_KEYDOWN:
            switch (event.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    scene_.pressBack();
                    return true;
                case SDLK_BACKSPACE:
                    scene_.backspace();
                    return true;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    scene_.submit();
                    return true;
                case SDLK_v:
                    // A plain v is left alone here, since the letter itself arrives as
                    // SDL_TEXTINPUT.
                    if ((event.key.keysym.mod & KMOD_CTRL) == 0 || !scene_.focused()) return false;
                    if (char* pasted = SDL_GetClipboardText()) {
                        scene_.typeText(pasted);
                        SDL_free(pasted);
                    }
                    return true;
                default:
                    return false;
            }
        case SDL_TEXTINPUT:
            scene_.typeText(event.text.text);
            return true;
        default:
            return false;
    }
}

void InputRouter::press(Vec2 world) {
    pressedAt_ = world;
    lastAt_ = world;
    dragging_ = false;
}

void InputRouter::moveTo(Vec2 world) {
    if (!pressedAt_) return;
    // Once a drag, the gesture stays one, even if it comes back to where it began.
    if (!dragging_ && distance(world, *pressedAt_) > kTapSlop) dragging_ = true;
    if (dragging_) {
        // The list is looked up at the press point, so a drag that leaves the list goes on
        // scrolling it. The step is counted from the last position: moving 20 and then 30 units
        // from the press scrolls by 10, not 30.
        if (SceneObject* list = scrollListAt(scene_, *pressedAt_))
            scrollBy(*list, world.y - lastAt_.y);
    }
    lastAt_ = world;
}

bool InputRouter::release(Vec2 world) {
    if (!pressedAt_) return false;
    // The release point counts as a last move, so a jump past the slop with no motion event before
    // it is still a drag.
    moveTo(world);
    const bool tap = !dragging_;
    pressedAt_.reset();
    dragging_ = false;
    if (tap) scene_.tap(world);
    return true;
}

void InputRouter::followFocus() {
    const bool wanted = scene_.focused() != nullptr;
    // SDL is called only when the wanted state differs from the last one set, so this can run on
    // every pass of the loop.
    if (wanted == textInputOn_) return;
    textInputOn_ = wanted;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace ludo::platform::sdl
