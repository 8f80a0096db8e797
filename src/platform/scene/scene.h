#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_object.h"

namespace ludo::platform {

// The live tree and the input that the renderer (or a test, or a script) feeds into
// it: taps at world positions, the back key and typed text for the focused field.
class Scene {
  public:
    Scene();
    ~Scene();

    SceneObject& root() { return *root_; }
    const SceneObject& root() const { return *root_; }

    // Every object that is active in the hierarchy, in drawing order (last on top).
    std::vector<SceneObject*> drawList() const;

    // The topmost active interactable button, input field, toggle or tagged object
    // whose rectangle holds the point; nullptr when the tap hits nothing.
    SceneObject* hitTest(Vec2 world) const;
    // Hits and acts: a button runs its action, an input field takes the focus, a toggle
    // flips, a tagged object goes to the handler of its tag. Returns the object hit.
    SceneObject* tap(Vec2 world);
    // Acts on one object as a tap on it would (scripts press buttons by path).
    void press(SceneObject& object);

    void setTagHandler(std::string tag, std::function<void(SceneObject&)> handler);
    void clearTagHandler(const std::string& tag);

    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    void pressBack();

    SceneObject* focused() const;
    void focus(SceneObject* field);
    // Typed text goes to the focused field, filtered by its content kind and limit.
    void typeText(std::string_view utf8);
    void backspace();
    // Return pressed: ends editing of the focused field.
    void submit();

  private:
    std::unique_ptr<SceneObject> root_;
    std::map<std::string, std::function<void(SceneObject&)>, std::less<>> tagHandlers_;
    std::function<void()> backHandler_;
    SceneObject* focused_ = nullptr;
    LifeWatch focusedLife_;
};

// Screen-space rectangle of an object (world position, size × world scale).
struct Rect {
    float left, bottom, right, top;
    bool contains(Vec2 p) const {
        return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
    }
};
Rect worldRect(const SceneObject& object);

// Keeps only the characters a field of this kind accepts, appending to `current`
// without passing `characterLimit` code points.
std::string filterInput(const InputFieldComponent& field, std::string_view typed);

// Places the children of a scroll list from its top edge downwards.
void layoutScrollList(SceneObject& list);

}  // namespace ludo::platform
