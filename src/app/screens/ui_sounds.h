#pragma once

namespace ludo::app {

// What the screens ask of the application's sound service: the click of every button,
// the music switch for menu or match screens, and the vibration switch. Nothing happens
// while no sound service exists.
class UiSounds {
  public:
    UiSounds() = delete;

    static void PlayClick();
    static void UpdateSounds(bool ingame);
    static void SetVibrate(bool isVibrate);
};

}  // namespace ludo::app
