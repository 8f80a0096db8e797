/*
 * Adds the builders of the pop-up and the waiting screens to the template registry, each under the
 * name its enum value gives, which is the name the menu controller asks for.
 */
#include "app/screens/menu_screen_templates.h"

#include <string>

#include "app/screens/main_menu_controller.h"
#include "app/screens/message_script.h"
#include "app/screens/screen_layout.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {

void MenuScreenTemplates::Register() {
    auto& registry = platform::TemplateRegistry::instance();
    registry.add(std::string(MainMenuScreensName(MainMenuScreens::Message)),
                 [](platform::SceneObject& screen) {
                     // The controller is looked up when the pop-up closes, not when the template
                     // is registered, so the menu in place at that moment does the closing.
                     MessageScript::Build(screen, [] {
                         if (MainMenuController::instance)
                             MainMenuController::instance->DestroyScreen(MainMenuScreens::Message);
                     });
                 });
    for (MainMenuScreens waiting :
         {MainMenuScreens::LoadingScreen, MainMenuScreens::FetchingData}) {
        registry.add(std::string(MainMenuScreensName(waiting)), ScreenLayout::WaitingScreen);
    }
}

}  // namespace ludo::app
