#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/loop/life_token.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/components.h"
#include "platform/scene/geometry.h"

namespace ludo::platform {

// A node of the retained scene tree. The renderer only reads the tree; game logic
// builds and changes it. Position is relative to the parent, `size` is the untransformed
// rectangle centred on the position (drawn pictures, text boxes and tap areas).
class SceneObject {
  public:
    explicit SceneObject(std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // Active itself and every ancestor active; destroyed objects are never active.
    bool activeInHierarchy() const;

    Vec2 position;
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 size;
    std::string tag;

    // Drawing order: an object without its own order draws at its parent's; among equal
    // orders, tree order decides (later draws on top).
    void setOrder(int order) { order_ = order; }
    void clearOrder() { order_.reset(); }
    std::optional<int> ownOrder() const { return order_; }
    int effectiveOrder() const;

    std::optional<PictureComponent> picture;
    std::optional<TextComponent> text;
    std::optional<ButtonComponent> button;
    std::optional<InputFieldComponent> input;
    std::optional<ToggleComponent> toggle;
    std::optional<ScrollListComponent> scrollList;

    // Tree.
    SceneObject* parent() const { return parent_; }
    SceneObject& addChild(std::string name);
    SceneObject& adopt(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> detach(SceneObject& child);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* child(std::string_view name) const;
    // Walks names separated by '/' from this object ("Profile/Coins").
    SceneObject* find(std::string_view path) const;
    // Depth-first search of the whole subtree for an object with this name.
    SceneObject* findDeep(std::string_view name) const;
    // The names from the root down to this object, joined by '/'.
    std::string path() const;

    Vec2 worldPosition() const;
    Vec2 worldScale() const;
    // Degrees, counter-clockwise: the object's own turn and its ancestors'.
    float worldRotation() const;
    void setWorldPosition(Vec2 world);

    // Behaviours.
    template <typename T, typename... Args>
    T& addBehaviour(Args&&... args) {
        auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *behaviour;
        attach(std::move(behaviour));
        return ref;
    }
    template <typename T>
    T* getBehaviour() const {
        for (const auto& behaviour : behaviours_) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get())) return typed;
        }
        return nullptr;
    }

    // Lifetime: `destroy` hides the object at once and removes it at the end of the
    // frame; its routines and timers stop with it.
    void destroy();
    bool destroyed() const { return destroyed_; }
    LifeWatch life() const { return life_.watch(); }
    RoutineId startRoutine(Routine routine);

    // Text of a text component on this object, or "" if there is none.
    std::string_view label() const;
    void setLabel(std::string text);

  private:
    void attach(std::unique_ptr<Behaviour> behaviour);
    void markDestroyed();

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    std::optional<int> order_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    LifeToken life_;
};

}  // namespace ludo::platform
