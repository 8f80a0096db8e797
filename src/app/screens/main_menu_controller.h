#pragma once

#include <array>
#include <string>

#include "app/screens/button_lock.h"
#include "app/screens/main_menu_screens.h"
#include "app/screens/registration_screens.h"
#include "app/screens/screen_context.h"
#include "app/screens/screen_layer_set.h"
#include "app/screens/screen_opening.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The menu scene's screen stack: four layers of screens, one screen per layer at a
// time, a pop-up above every ordinary screen and below the loading screen, and the
// half-second button lock that every menu button and the back key obey.
class MainMenuController : public platform::Behaviour {
  public:
    static MainMenuController* instance;
    static constexpr double kNextScreenDelay = 0.2;
    static constexpr ButtonLock::TapClick kTapClick = ButtonLock::TapClick::WhenActing;

    // Builds the menu's drawing surface ("Canvas" with "Layer1" … "Layer4") in `menuScene`.
    explicit MainMenuController(platform::SceneObject& menuScene);
    ~MainMenuController() override;
    MainMenuController(const MainMenuController&) = delete;
    MainMenuController& operator=(const MainMenuController&) = delete;

    // The template opened for each screen, indexed by `MainMenuScreens`; the screen's
    // own name unless a form of it is chosen. A screen without a registered template
    // opens as a plain screen with its title and a back button.
    std::array<std::string, mainMenuScreensCount> screens;
    platform::SceneObject& canvas;

    void ShowScreen(MainMenuScreens screenName) { showScreen(screenName, {}); }
    // Opens a screen that takes an opening (`MessageOpening`, `RegistrationOpening`).
    template <typename Opening>
    void ShowScreen(MainMenuScreens screenName, Opening opening) {
        showScreen(screenName, HandOver(std::move(opening)));
    }
    // Closes every screen in the layer of `screenName`.
    void DestroyScreen(MainMenuScreens screenName);
    platform::SceneObject* GetScreen(MainMenuScreens screenName) const;
    bool IsScreenActive(MainMenuScreens screenName) const {
        return GetScreen(screenName) != nullptr;
    }
    static ScreenLayers GetScreenLayer(MainMenuScreens screenName);
    // The first screen of the highest non-empty layer; MainMenu when nothing is open.
    MainMenuScreens GetDestroyableScreen() const;

    void ShowMessage(std::string messageToShow, ScreenAction callBackMethod,
                     std::string okButtonText);
    void ShowMessage(std::string messageToShow, ScreenAction onClickOnYes, ScreenAction onClickOnNo,
                     std::string yesButtonText, std::string noButtontext);
    void ShowRegistrionSubScreen(RegistrationScreens registrationScreen);

    void ToggleButtonLock(bool isLockButtons) { lock_.Toggle(isLockButtons); }
    void UnlockButtonEvents() { lock_.Unlock(); }
    bool ISButtonLock() const { return lock_.IsLocked(); }
    ButtonLock& buttonLock() { return lock_; }

    // What the menu's screens are built with.
    ScreenContext<MainMenuController> screenContext();

    // At the end of the frame: the loading screen, then the match scene.
    void LoadInGameScene();

  private:
    void showScreen(MainMenuScreens screenName, ScreenHandOver handOver);
    void buildPlainScreen(platform::SceneObject& screen, MainMenuScreens screenName);
    void onPlainScreenBack(MainMenuScreens screenName);

    platform::LifeWatch life_;
    ScreenLayerSet layers_;
    ButtonLock lock_;
};

}  // namespace ludo::app
