#pragma once

#include <SDL.h>

#include <optional>

#include "platform/scene/scene.h"
#include "platform/sdl/canvas_transform.h"

namespace ludo::platform::sdl {

// Turns SDL input into scene input: a press and release in one place is a tap at that
// world point, a drag or the wheel scrolls the list under it, Escape and the phone's back
// key press back, typed text goes to the focused field (SDL's text input runs only while
// a field has the focus), Backspace deletes, Return ends editing, Ctrl+V pastes.
class InputRouter {
  public:
    explicit InputRouter(Scene& scene) : scene_(scene) {}

    // `pixelsPerPoint`: output pixels per window coordinate (2 on a high-DPI screen).
    // True when the event may have changed the scene.
    bool handle(const SDL_Event& event, const CanvasTransform& transform, Vec2 pixelsPerPoint);
    // Starts or stops SDL's text input to match the scene's focus.
    void followFocus();

  private:
    void press(Vec2 world);
    void moveTo(Vec2 world);
    bool release(Vec2 world);
    bool scroll(Vec2 world, float by);

    Scene& scene_;
    std::optional<Vec2> pressedAt_;
    Vec2 lastAt_;
    Vec2 pointer_;
    bool dragging_ = false;
    std::optional<SDL_FingerID> finger_;
    bool textInputOn_ = false;
};

// The scroll list under a world point, if any (the topmost active one).
SceneObject* scrollListAt(const Scene& scene, Vec2 world);
// Scrolls a list by `by` units (positive shows what is further down), kept in range.
void scrollBy(SceneObject& list, float by);

}  // namespace ludo::platform::sdl
