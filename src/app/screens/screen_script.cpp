/*
 * Records which screen an object is and removes the object when it closes. Mark stores the type in
 * the field its category picks, and GetScreenType reads the same field back, so a type number has
 * meaning only together with its category.
 */
#include "app/screens/screen_script.h"

#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

void ScreenScript::Mark(ScreenCategory category, int screenType) {
    screenCategory = category;
    // Only the picked field changes; the other two keep their earlier values.
    switch (category) {
        case ScreenCategory::MainMenu:
            mainMenuScreen = static_cast<MainMenuScreens>(screenType);
            break;
        case ScreenCategory::InGame:
            inGameScreens = static_cast<InGameScreens>(screenType);
            break;
        case ScreenCategory::Registraion:
            registrationScreens = static_cast<RegistrationScreens>(screenType);
            break;
    }
}

void ScreenScript::ToggleScreen(bool isShow) {
    isHidingScreen = false;
    // Showing has nothing to do beyond clearing the flag.
    if (!isShow) DestroyScreen();
}

bool ScreenScript::IsActive() const {
    return object().activeInHierarchy();
}

void ScreenScript::DestroyScreen() {
    object().destroy();
}

int ScreenScript::GetScreenType() const {
    switch (screenCategory) {
        case ScreenCategory::MainMenu:
            return static_cast<int>(mainMenuScreen);
        case ScreenCategory::InGame:
            return static_cast<int>(inGameScreens);
        case ScreenCategory::Registraion:
            return static_cast<int>(registrationScreens);
    }
    // Reached only when the category holds a value outside its enumeration.
    log::info("Scene Name not found.. ");
    return static_cast<int>(mainMenuScreen);
}

ScreenScript* ScreenScript::Of(const platform::SceneObject& object) {
    // A closed screen can stay in the tree until the frame ends, so it is ruled out before its
    // script is looked up.
    return object.destroyed() ? nullptr : object.getBehaviour<ScreenScript>();
}

}  // namespace ludo::app
