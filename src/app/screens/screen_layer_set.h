#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "app/screens/screen_category.h"
#include "app/screens/screen_layers.h"
#include "app/screens/screen_script.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The four screen containers of a scene and what both screen managers (the menu's and
// the match's) do with them: find the screens in a layer, close them, pick the top one
// and create a new one from its template.
class ScreenLayerSet {
  public:
    // Orders are spaced so that whatever a screen draws stays inside its layer.
    static constexpr int kLayerOrderStep = 100;

    // Builds "Layer1" … "Layer4" under `canvas`, drawn from `baseOrder` upwards.
    ScreenLayerSet(platform::SceneObject& canvas, ScreenCategory category, int baseOrder);

    platform::SceneObject& layer(ScreenLayers layer) const {
        return *layers_[static_cast<int>(layer)];
    }
    // The screens open in a layer, oldest first (screens being removed are skipped).
    std::vector<ScreenScript*> screensIn(ScreenLayers layer) const;
    ScreenScript* find(ScreenLayers layer, int screenType) const;
    // The first screen of the highest layer that holds one, or null.
    ScreenScript* top() const;
    void closeAll(ScreenLayers layer) const;
    void closeNamed(ScreenLayers layer, int screenType) const;
    // Creates the screen from the template `templateName` in `layer` (or, when no such
    // template is registered, from `fallback`), names it `objectName` and marks it.
    using Fallback = std::function<void(platform::SceneObject&)>;
    ScreenScript& create(ScreenLayers layer, std::string_view templateName,
                         std::string_view objectName, int screenType,
                         const Fallback& fallback) const;

  private:
    ScreenCategory category_;
    std::array<platform::SceneObject*, screenLayersCount> layers_{};
};

}  // namespace ludo::app
