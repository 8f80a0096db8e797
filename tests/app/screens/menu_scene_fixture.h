/*
 * Registers the scene templates, starts the game controller over them and gives tests short ways
 * to reach and press objects in the menu. The order in `SetUp` matters: starting the controller
 * builds the menu scene from its template, and that creates the `MainMenuController` which `menu`
 * returns.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/controller/global_game_manager.h"
#include "app/screens/back_button_handller.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/menu_screen_templates.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_registry.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::app::testing {

// A headless run on the manual clock: the controller with a memory store, the menu scene
// carrying the menu's screen stack, and the back key.
class MenuSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setLevel(log::Level::Off);
        auto& registry = platform::TemplateRegistry::instance();
        // The registry is shared by the whole process and keeps these templates after the test, so
        // they capture nothing of the fixture.
        registry.add("MainMenuScene", [](platform::SceneObject& menuScene) {
            menuScene.addBehaviour<MainMenuController>(menuScene);
        });
        registry.add("InGameScene",
                     [](platform::SceneObject& matchScene) { matchScene.addChild("Board"); });
        MenuScreenTemplates::Register();
        ControllerHooks hooks;
        hooks.quit = [this] { ++quits; };
        controller = std::make_unique<GlobalGameManager>(scene, store, std::move(hooks));
        controller->Start();
        back = std::make_unique<BackButtonHandller>(scene);
    }

    void TearDown() override {
        back.reset();
        controller.reset();
        // Lets the loop finish work that was put off, such as removing closed objects, while the
        // scene and the store still exist.
        loop.runFor(0.1);
    }

    // Not checked for null: call it while the menu scene is loaded.
    MainMenuController& menu() { return *MainMenuController::instance; }
    platform::SceneObject* layer(int number) {
        return scene.root().find("MainMenuScene/Canvas/Layer" + std::to_string(number));
    }
    platform::SceneObject* screenAt(int layerNumber, const std::string& path) {
        platform::SceneObject* container = layer(layerNumber);
        return container ? container->find(path) : nullptr;
    }
    void press(platform::SceneObject* object) {
        // A fatal assertion in a helper ends the helper, not the test, so the lines after a failed
        // `press` still run.
        ASSERT_NE(object, nullptr);
        scene.press(*object);
    }

    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    std::unique_ptr<GlobalGameManager> controller;
    std::unique_ptr<BackButtonHandller> back;
    int quits = 0;
};

}  // namespace ludo::app::testing
