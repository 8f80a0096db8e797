#pragma once

#include "app/screens/in_game_screens.h"
#include "app/screens/main_menu_screens.h"
#include "app/screens/registration_screens.h"
#include "app/screens/screen_category.h"
#include "platform/scene/behaviour.h"

namespace ludo::platform {
class SceneObject;
}

namespace ludo::app {

// The base every screen root carries: which screen it is, and its show and hide steps.
// A screen exists only while it is open; closing destroys it at the end of the frame.
class ScreenScript : public platform::Behaviour {
  public:
    // Names the screen: `screenType` is a value of the enumeration `category` picks.
    void Mark(ScreenCategory category, int screenType);

    ScreenCategory screenCategory = ScreenCategory::MainMenu;
    MainMenuScreens mainMenuScreen = MainMenuScreens::MainMenu;
    InGameScreens inGameScreens = InGameScreens::SocketMessage;
    RegistrationScreens registrationScreens = RegistrationScreens::Registration;
    bool isHidingScreen = false;
    bool isAnimatingScreen = false;

    // Showing needs no animation (a screen is visible from its creation on); hiding
    // destroys the screen.
    void ToggleScreen(bool isShow);
    bool IsHiding() const { return isHidingScreen; }
    bool IsActive() const;
    void DestroyScreen();
    // The value of the enumeration that `screenCategory` picks.
    int GetScreenType() const;

    // The screen script of a screen root, or null for anything else (a flying gift).
    static ScreenScript* Of(const platform::SceneObject& object);
};

}  // namespace ludo::app
