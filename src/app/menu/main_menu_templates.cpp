/*
 * Fills the shared template registry with builders for the menu scene and its screens. Registering
 * builds nothing; each builder runs later, when its name is asked for, and fills the scene object
 * it is handed. The scene builder adds the controller and the start-up, the splash is laid out
 * here, and the other screens get a script of their own.
 */
#include "app/menu/main_menu_templates.h"

#include <string>

#include "account/registration_pages.h"
#include "app/menu/hot_to_play_script.h"
#include "app/menu/main_menu_startup.h"
#include "app/menu/menu_handller.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_base.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {

namespace {

// Purely visual: it adds no script, so nothing here closes the splash.
void buildSplash(platform::SceneObject& screen, const DeploymentSettings& settings) {
    ScreenLayout::FullScreen(screen);
    ScreenLayout::Label(screen, "Logo", "LUDO", {0, 300}, {UiStyle::contentWidth, 200},
                        2 * UiStyle::heading)
        .text->color = UiStyle::primaryButton;
    ScreenLayout::Label(screen, "Tagline", "Play. Win. Withdraw.", {0, 140},
                        {UiStyle::contentWidth, 80}, UiStyle::title);
    ScreenLayout::TurningDice(screen, {0, -200});
    // The 40 is half the label's height of 80, so its lower edge sits one margin above the bottom
    // of the canvas.
    ScreenLayout::Label(screen, "Version", "Version " + settings.clientVersion,
                        {0, -UiStyle::canvasHeight / 2 + UiStyle::margin + 40},
                        {UiStyle::contentWidth, 80}, UiStyle::small)
        .text->color = UiStyle::secondaryText;
}

}  // namespace

void MainMenuTemplates::Register(const DeploymentSettings& settings) {
    auto& registry = platform::TemplateRegistry::instance();
    // The builders hold `settings` by reference and read it when they run, long after this call
    // has returned.
    registry.add("MainMenuScene", [&settings](platform::SceneObject& menuScene) {
        menuScene.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
        menuScene.addBehaviour<MainMenuController>(menuScene);
        menuScene.addBehaviour<MainMenuStartup>(menuScene, settings);
    });
    // Names come from `MainMenuScreensName`, so key and enum value cannot drift apart.
    registry.add(std::string(MainMenuScreensName(MainMenuScreens::Splash)),
                 [&settings](platform::SceneObject& screen) { buildSplash(screen, settings); });
    registry.add(std::string(MainMenuScreensName(MainMenuScreens::MainMenu)),
                 ScreenTemplate<MainMenuController, MenuHandller>());
    registry.add(std::string(MainMenuScreensName(MainMenuScreens::HowToPlay)),
                 ScreenTemplate<MainMenuController, HotToPlayScript>());
    account::RegistrationPages::Register();
}

}  // namespace ludo::app
