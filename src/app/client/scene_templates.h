#pragma once

#include "api/web_services.h"
#include "app/controller/controller_hooks.h"
#include "app/settings/deployment_settings.h"
#include "core/rules/random_source.h"
#include "platform/net/http/reachability.h"
#include "platform/scene/scene.h"

namespace ludo::app::client {

// What the scene templates are built with; everything outlives the scenes.
struct SceneContext {
    platform::Scene& scene;
    const DeploymentSettings& settings;
    api::WebServices& web;
    const platform::Reachability& reachability;
    bool autoplay = false;
    // Dice and computer choices of every match; empty: seeded by the device.
    core::rules::RandomSource* random = nullptr;
};

// Registers the two scenes ("MainMenuScene", "InGameScene") and every screen template of
// the menu and the match.
void registerSceneTemplates(SceneContext& context);

// The menu's and the match connection's parts of the controller's hooks.
void installMenuHooks(ControllerHooks& hooks);

}  // namespace ludo::app::client
