#pragma once

#include <functional>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// A list filler: rows made from one row template inside a scrolling list container.
class ScrollViewSpawner : public platform::Behaviour {
  public:
    using RowTemplate = std::function<void(platform::SceneObject& row)>;

    // Rows are added to `container` (which gets a scroll list if it has none).
    ScrollViewSpawner(platform::SceneObject& container, RowTemplate rowTemplate);

    platform::SceneObject& container() const { return *container_; }
    // Adds a row at the end of the list and lays the list out again.
    platform::SceneObject& SpawnElement();
    void ClearContainer();
    // The rows in list order (rows being removed are skipped).
    std::vector<platform::SceneObject*> rows() const;

  private:
    platform::SceneObject* container_;
    RowTemplate rowTemplate_;
};

}  // namespace ludo::app
