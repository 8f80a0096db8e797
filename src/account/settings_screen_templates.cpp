/*
 * Ties the settings and support scripts to their menu screen names in the shared template
 * registry, so this has to run before either screen is created from it.
 */
#include "account/settings_screen_templates.h"

#include "account/settings_manager.h"
#include "account/support_ui_manager.h"
#include "app/screens/main_menu_screens.h"
#include "app/screens/screen_base.h"
#include "platform/scene/template_registry.h"

namespace ludo::account {

void SettingsScreenTemplates::Register(const std::string& clientVersion) {
    auto& registry = platform::TemplateRegistry::instance();
    // The client version goes to the settings script alone, which shows it below its links.
    registry.add(std::string(app::MainMenuScreensName(app::MainMenuScreens::Settings)),
                 app::ScreenTemplate<app::MainMenuController, SettingsManager>(clientVersion));
    registry.add(std::string(app::MainMenuScreensName(app::MainMenuScreens::Support)),
                 app::ScreenTemplate<app::MainMenuController, SupportUiManager>());
}

}  // namespace ludo::account
