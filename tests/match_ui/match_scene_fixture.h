/*
 * Supplies the fakes and the base fixture for tests of the match screens. SetUp registers the
 * scene templates and installs the fakes before the controller starts, enterMatch loads a match,
 * and tests then read what the fakes recorded. The installed hooks are process-wide and point at
 * members of the fixture, so TearDown has to clear them before the fixture goes.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/controller/global_game_manager.h"
#include "app/screens/analytics_hook.h"
#include "app/screens/back_button_handller.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/recording_sound_service.h"
#include "match_ui/in_game_screen_templates.h"
#include "match_ui/in_game_ui_manager.h"
#include "match_ui/match_control.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_registry.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::match_ui::testing {

// The match as the screens see it: seats by user id, and what was asked of it.
class FakeMatch : public MatchControl {
  public:
    // Only notes the request, in call order. The scene is left alone, so a test can go on in the
    // same match.
    void LoadMainMenu(app::MainMenuScreens screen) override { leftFor.push_back(screen); }
    void ShowWinnerScreen() override { ++winnerScreenRequests; }
    void StopGame() override { ++stops; }
    // An unknown id gives nullopt, which is how a test presents a finisher without a seat. The
    // view is copied into a string because this map cannot be searched by string_view.
    std::optional<Seat> GetPlayerObject(std::string_view userId) const override {
        auto it = seats.find(std::string(userId));
        if (it == seats.end()) return std::nullopt;
        return it->second;
    }

    std::map<std::string, Seat> seats;
    std::vector<app::MainMenuScreens> leftFor;
    int winnerScreenRequests = 0;
    int stops = 0;
};

struct RecordedEvent {
    std::string event;
    std::string parameter;
    std::vector<std::string> params;
};

class RecordingAnalytics : public app::AnalyticsHook {
  public:
    void LogEvent(const std::string& event, const std::string& parameter,
                  const std::vector<std::string>& params) override {
        events.push_back({event, parameter, params});
    }
    std::vector<RecordedEvent> events;
};

// A headless match scene on the manual clock: the controller, the match's screen
// controller with every in-game template, a fake match and the sound service over a
// recorder.
class MatchSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        log::setLevel(log::Level::Off);
        auto& registry = platform::TemplateRegistry::instance();
        registry.add("MainMenuScene", [](platform::SceneObject& menuScene) {
            menuScene.addBehaviour<app::MainMenuController>(menuScene);
        });
        registry.add("InGameScene", [](platform::SceneObject& matchScene) {
            matchScene.addBehaviour<InGameUiManager>(matchScene);
        });
        // SetUp runs after construction, so this virtual call reaches the derived fixture's
        // choice, which it would not do from the base constructor.
        InGameScreenTemplates::Register(winnerScreenForm());
        MatchControl::Install(&match);
        app::AnalyticsHook::Install(&analytics);
        app::ControllerHooks hooks;
        hooks.uploadPlayerProgress = [this](const std::string& body) { uploads.push_back(body); };
        controller = std::make_unique<app::GlobalGameManager>(scene, store, std::move(hooks));
        controller->Start();
        // The switches are read from the live settings on each call, so a change made by a test
        // takes effect without rebuilding the service.
        sounds = std::make_unique<app::testing::RecordingSoundService>(loop, [this] {
            const app::SettingsData& settings = controller->settingsData;
            return platform::media::SoundSwitches{settings.isMusicOn, settings.isSfxOn,
                                                  settings.vibration};
        });
        back = std::make_unique<app::BackButtonHandller>(scene);
    }

    void TearDown() override {
        back.reset();
        controller.reset();
        // Gives the loop time after the controller is gone, so work still pending runs while the
        // sounds and the installed fakes exist.
        loop.runFor(0.1);
        sounds.reset();
        MatchControl::Install(nullptr);
        app::AnalyticsHook::Install(nullptr);
        // Static, so a value set by one test would otherwise change the start of the next.
        app::GlobalGameManager::isPreviousMatchTableFound = false;
    }

    virtual WinnerScreenForm winnerScreenForm() const { return WinnerScreenForm::RankedList; }

    // Loads the match scene for the current match record and runs its start.
    InGameUiManager& enterMatch() {
        controller->LoadScene(app::GameScenes::InGame);
        // The loop runs before instance is read, so the new scene's start is done by then.
        loop.runFor(0.02);
        return *InGameUiManager::instance;
    }
    // Dereferences instance unchecked, so a match must have been entered first.
    InGameUiManager& ui() { return *InGameUiManager::instance; }
    platform::SceneObject* canvas() { return scene.root().find("InGameScene/InGameCanvas"); }
    // The path is relative to the canvas; null means that no match scene is loaded or nothing has
    // that path.
    platform::SceneObject* at(const std::string& path) {
        return canvas() ? canvas()->find(path) : nullptr;
    }
    // Layers count from 1 as in the scene: 3 and "Message" look up "Layer3/Message".
    platform::SceneObject* screenAt(int layerNumber, const std::string& path) {
        return at("Layer" + std::to_string(layerNumber) + "/" + path);
    }
    void press(platform::SceneObject* object) {
        // A failed ASSERT returns only from this helper; the calling test carries on.
        ASSERT_NE(object, nullptr);
        scene.press(*object);
    }
    void press(const std::string& path) { press(at(path)); }

    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    FakeMatch match;
    RecordingAnalytics analytics;
    std::unique_ptr<app::GlobalGameManager> controller;
    std::unique_ptr<app::BackButtonHandller> back;
    std::unique_ptr<app::testing::RecordingSoundService> sounds;
    std::vector<std::string> uploads;
};

}  // namespace ludo::match_ui::testing
