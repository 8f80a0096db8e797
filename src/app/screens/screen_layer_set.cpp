/*
 * Keeps a scene's screens in stacked containers under a canvas and learns what is open by reading
 * the containers' children, so no second list has to be kept in step. Opening runs through create,
 * which builds and marks the screen, then shows it and hands over its opening. Closing calls
 * ToggleScreen(false), which destroys the screen, and lookups go through screensIn, which leaves
 * destroyed ones out.
 */
#include "app/screens/screen_layer_set.h"

#include <string>

#include "platform/log/log.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {

ScreenLayerSet::ScreenLayerSet(platform::SceneObject& canvas, ScreenCategory category,
                               int baseOrder)
    : category_(category) {
    for (int i = 0; i < screenLayersCount; ++i) {
        platform::SceneObject& layer = canvas.addChild("Layer" + std::to_string(i + 1));
        // With a base order of 0 the layers get 100, 200, 300 and 400.
        layer.setOrder(baseOrder + kLayerOrderStep * (i + 1));
        layers_[i] = &layer;
    }
}

std::vector<ScreenScript*> ScreenLayerSet::screensIn(ScreenLayers layer) const {
    std::vector<ScreenScript*> screens;
    for (const auto& child : this->layer(layer).children()) {
        if (ScreenScript* screen = ScreenScript::Of(*child)) screens.push_back(screen);
    }
    return screens;
}

ScreenScript* ScreenLayerSet::find(ScreenLayers layer, int screenType) const {
    for (ScreenScript* screen : screensIn(layer)) {
        if (screen->GetScreenType() == screenType) return screen;
    }
    return nullptr;
}

ScreenScript* ScreenLayerSet::top() const {
    for (int i = screenLayersCount - 1; i >= 0; --i) {
        const auto screens = screensIn(static_cast<ScreenLayers>(i));
        // Within one layer the oldest screen wins, not the newest.
        if (!screens.empty()) return screens.front();
    }
    return nullptr;
}

void ScreenLayerSet::closeAll(ScreenLayers layer) const {
    for (ScreenScript* screen : screensIn(layer)) screen->ToggleScreen(false);
}

void ScreenLayerSet::closeNamed(ScreenLayers layer, int screenType) const {
    for (ScreenScript* screen : screensIn(layer)) {
        if (screen->GetScreenType() == screenType) screen->ToggleScreen(false);
    }
}

ScreenScript& ScreenLayerSet::create(ScreenLayers layer, std::string_view templateName,
                                     std::string_view objectName, int screenType,
                                     const Fallback& fallback) const {
    platform::SceneObject& parent = this->layer(layer);
    platform::SceneObject* screen =
        platform::TemplateRegistry::instance().instantiate(templateName, parent);
    if (!screen) {
        log::error("Screen template missing = " + std::string(templateName));
        screen = &parent.addChild(std::string(objectName));
        // Runs on a bare object, so `fallback` must hold a function whenever the template can be
        // missing; calling an empty one throws.
        fallback(*screen);
    }
    screen->setName(std::string(objectName));
    ScreenScript* script = screen->getBehaviour<ScreenScript>();
    // A template may bring its own script; one is added only when none is there.
    if (!script) script = &screen->addBehaviour<ScreenScript>();
    // Until it is marked, a new script reports its default type, and find and closeNamed would
    // match it wrongly.
    script->Mark(category_, screenType);
    return *script;
}

ScreenScript& ScreenLayerSet::open(ScreenLayers layer, std::string_view templateName,
                                   std::string_view objectName, int screenType,
                                   const Fallback& fallback, const ScreenHandOver& handOver) const {
    ScreenScript& screen = create(layer, templateName, objectName, screenType, fallback);
    screen.ToggleScreen(true);
    // An empty hand-over is allowed and means the screen opens without data.
    if (handOver) handOver(screen.object());
    return screen;
}

}  // namespace ludo::app
