#pragma once

#include "app/settings/deployment_settings.h"

namespace ludo::app {

// Registers the menu scene ("MainMenuScene": the screen stack and the start-up) and the
// menu screens built here: "Splash", "MainMenu", "HowToPlay" and "Registration".
// `settings` must outlive every menu scene.
class MainMenuTemplates {
  public:
    MainMenuTemplates() = delete;
    static void Register(const DeploymentSettings& settings);
};

}  // namespace ludo::app
