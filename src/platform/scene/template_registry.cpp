/*
 * Keeps one process-wide map from name to builder function and runs a builder on a freshly added
 * child when its name is asked for.
 */
#include "platform/scene/template_registry.h"

namespace ludo::platform {

TemplateRegistry& TemplateRegistry::instance() {
    static TemplateRegistry registry;
    return registry;
}

void TemplateRegistry::add(std::string name, Builder builder) {
    // A second builder under the same name replaces the first.
    builders_[std::move(name)] = std::move(builder);
}

bool TemplateRegistry::has(std::string_view name) const {
    return builders_.contains(name);
}

SceneObject* TemplateRegistry::instantiate(std::string_view name, SceneObject& parent) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) return nullptr;
    SceneObject& object = parent.addChild(std::string(name));
    it->second(object);
    return &object;
}

}  // namespace ludo::platform
