#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/scene_object.h"

namespace ludo::platform {

// Named builders of subtrees: screens, pop-ups, scenes. Higher layers register their
// templates; lower layers open them by name without including them.
class TemplateRegistry {
  public:
    using Builder = std::function<void(SceneObject&)>;

    static TemplateRegistry& instance();

    void add(std::string name, Builder builder);
    bool has(std::string_view name) const;
    // Creates a child of `parent` named after the template and builds it; nullptr when
    // no template has that name.
    SceneObject* instantiate(std::string_view name, SceneObject& parent) const;

  private:
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace ludo::platform
