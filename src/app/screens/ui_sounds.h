#pragma once

#include <functional>

namespace ludo::app {

// What the screens ask of the sound service: the click of every button, the music
// switch for menu or match screens, and the vibration switch. The sound service
// installs itself when it starts; before that (and in tests that do not listen) the
// calls do nothing.
class UiSounds {
public:
    struct Service {
        std::function<void()> playClick;
        std::function<void(bool ingame)> updateSounds;
        std::function<void(bool isVibrate)> setVibrate;
    };

    UiSounds() = delete;

    static void Install(Service service) { service_ = std::move(service); }
    static void PlayClick();
    static void UpdateSounds(bool ingame);
    static void SetVibrate(bool isVibrate);

private:
    static inline Service service_;
};

}  // namespace ludo::app
