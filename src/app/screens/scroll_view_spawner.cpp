/*
 * Fills a scrolling list one row at a time: a new child of the container goes through the row
 * template and the list is then laid out, with the container's own children as the sole record of
 * rows.
 */
#include "app/screens/scroll_view_spawner.h"

#include <string>

#include "platform/scene/scene.h"

namespace ludo::app {

ScrollViewSpawner::ScrollViewSpawner(platform::SceneObject& container, RowTemplate rowTemplate)
    : container_(&container), rowTemplate_(std::move(rowTemplate)) {
    if (!container_->scrollList) container_->scrollList.emplace();
}

platform::SceneObject& ScrollViewSpawner::SpawnElement() {
    // The row is numbered by the live rows before it, so with three of them the new one is "Row3".
    platform::SceneObject& row = container_->addChild("Row" + std::to_string(rows().size()));
    rowTemplate_(row);
    platform::layoutScrollList(*container_);
    return row;
}

void ScrollViewSpawner::ClearContainer() {
    for (platform::SceneObject* row : rows()) row->destroy();
}

std::vector<platform::SceneObject*> ScrollViewSpawner::rows() const {
    std::vector<platform::SceneObject*> result;
    for (const auto& child : container_->children()) {
        if (!child->destroyed()) result.push_back(child.get());
    }
    return result;
}

}  // namespace ludo::app
