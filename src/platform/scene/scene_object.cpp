/*
 * Keeps the scene tree: ownership runs down through children_, while parent_ points back up and is
 * set and cleared by adopt and detach. World position, scale and rotation are not stored but
 * worked out along the parent chain at each call, so a moved parent needs no update of its
 * children. Destroying has two phases: the subtree is marked dead at once, and the object is
 * deleted at the end of the frame, so code still running in that frame does not lose it underfoot.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ludo::platform {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children first, so that a behaviour's onDestroy still sees its parent alive.
    children_.clear();
    // Also ends the life of objects deleted without destroy(). Watchers see the object as dead
    // before the first onDestroy runs.
    life_.end();
    // The behaviours are freed only after the last onDestroy, so one can still reach another on
    // the same object.
    for (auto& behaviour : behaviours_) behaviour->onDestroy();
    behaviours_.clear();
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (!object->active_ || object->destroyed_) return false;
    }
    return true;
}

int SceneObject::effectiveOrder() const {
    for (const SceneObject* object = this; object; object = object->parent_) {
        if (object->order_) return *object->order_;
    }
    return 0;
}

SceneObject& SceneObject::addChild(std::string name) {
    return adopt(std::make_unique<SceneObject>(std::move(name)));
}

// Takes a non-null object. The returned reference stays valid when children_ grows, because the
// vector moves the pointers and not the objects.
SceneObject& SceneObject::adopt(std::unique_ptr<SceneObject> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

// Hands ownership to the caller, so dropping the result deletes the object. Only direct children
// are found; for others the result is null.
std::unique_ptr<SceneObject> SceneObject::detach(SceneObject& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&child](const auto& owned) { return owned.get() == &child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (const auto& owned : children_) {
        // Skipping destroyed children lets a replacement of the same name be found while the old
        // one still waits for the end of the frame. Among live duplicates the first wins.
        if (!owned->destroyed_ && owned->name_ == name) return owned.get();
    }
    return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* current = this;
    while (current && !path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "/Profile//Coins" finds the same object as "Profile/Coins",
        // and an empty path gives this object.
        current = part.empty() ? current : current->child(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::findDeep(std::string_view name) const {
    for (const auto& owned : children_) {
        if (owned->destroyed_) continue;
        if (owned->name_ == name) return owned.get();
        // A branch is searched to its end before the next sibling, so a deep match in an earlier
        // branch wins over a later direct child.
        if (SceneObject* found = owned->findDeep(name)) return found;
    }
    return nullptr;
}

std::string SceneObject::path() const {
    std::string result = name_;
    for (const SceneObject* object = parent_; object; object = object->parent_) {
        result = object->name_ + "/" + result;
    }
    return result;
}

namespace {
Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

float SceneObject::worldRotation() const {
    float total = 0;
    for (const SceneObject* object = this; object; object = object->parent_)
        total += object->rotation;
    return total;
}

Vec2 SceneObject::worldPosition() const {
    if (!parent_) return position;
    // Scale first, then turn, then shift: under a parent at (100, 0) with scale 2 and a turn of 90
    // degrees, the position (10, 0) becomes (20, 0), then (0, 20), then (100, 20).
    const Vec2 local = rotate(position * parent_->worldScale(), parent_->worldRotation());
    return parent_->worldPosition() + local;
}

Vec2 SceneObject::worldScale() const {
    return parent_ ? parent_->worldScale() * scale : scale;
}

void SceneObject::setWorldPosition(Vec2 world) {
    if (!parent_) {
        position = world;
        return;
    }
    const Vec2 parentScale = parent_->worldScale();
    // Undoes the steps of worldPosition in reverse order: (100, 20) in that example becomes (0,
    // 20), then (20, 0), then (10, 0).
    const Vec2 local = rotate(world - parent_->worldPosition(), -parent_->worldRotation());
    // An axis scaled to zero cannot be undone, so it gets 0 in place of a division by zero.
    position = {parentScale.x != 0 ? local.x / parentScale.x : 0,
                parentScale.y != 0 ? local.y / parentScale.y : 0};
}

void SceneObject::attach(std::unique_ptr<Behaviour> behaviour) {
    behaviour->object_ = this;
    behaviours_.push_back(std::move(behaviour));
}

// Marks the whole subtree, so that the descendants' routines stop now too and not only when they
// are deleted.
void SceneObject::markDestroyed() {
    destroyed_ = true;
    life_.end();
    for (auto& owned : children_) owned->markDestroyed();
}

void SceneObject::destroy() {
    // A second call must not queue a second removal.
    if (destroyed_) return;
    markDestroyed();
    if (!parent_) return;  // a root is removed by whoever owns it
    // If the parent is destroyed in the same frame, it takes this object with it.
    MainLoop::current().atEndOfFrame([self = this, parent = parent_, parentLife = parent_->life()] {
        // The pointer that detach returns is dropped, and that deletes the object.
        if (parentLife.alive()) parent->detach(*self);
    });
}

RoutineId SceneObject::startRoutine(Routine routine) {
    return MainLoop::current().start(std::move(routine), life_.watch());
}

std::string_view SceneObject::label() const {
    // The view points into the component's string and is valid only until the text changes or the
    // component goes.
    return text ? std::string_view(text->text) : "";
}

void SceneObject::setLabel(std::string value) {
    if (!text) text.emplace();
    text->text = std::move(value);
}

}  // namespace ludo::platform
