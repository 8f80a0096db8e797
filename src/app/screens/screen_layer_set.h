#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "app/screens/screen_category.h"
#include "app/screens/screen_layers.h"
#include "app/screens/screen_opening.h"
#include "app/screens/screen_script.h"
#include "platform/loop/life_token.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The four screen containers of a scene and what both screen managers (the menu's and
// the match's) do with them: find the screens in a layer, close them, pick the top one,
// open a new one from its template and come back for a screen once closed ones are gone.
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
    // Creates the screen as `create` does, shows it and runs `handOver` on it.
    ScreenScript& open(ScreenLayers layer, std::string_view templateName,
                       std::string_view objectName, int screenType, const Fallback& fallback,
                       const ScreenHandOver& handOver) const;

    // Closed screens are gone at the end of their frame: runs `again` after `delay`
    // seconds, unless `owner` is gone by then.
    static void showLater(std::function<void()> again, double delay, platform::LifeWatch owner) {
        platform::MainLoop::current().after(delay, std::move(again), std::move(owner));
    }

  private:
    ScreenCategory category_;
    std::array<platform::SceneObject*, screenLayersCount> layers_{};
};

}  // namespace ludo::app
