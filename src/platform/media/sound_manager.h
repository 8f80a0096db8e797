#pragma once

#include <array>
#include <functional>

#include "platform/loop/life_token.h"
#include "platform/loop/main_loop.h"
#include "platform/media/audio_output.h"
#include "platform/media/sound_switches.h"
#include "platform/media/sounds.h"
#include "platform/media/vibrator.h"

namespace ludo::platform::media {

// The sound service, one for the whole application: effects as short-lived copies of
// their clips, the background music and vibration, each obeying the user's switches
// (read through `switches` whenever they matter, so a change applies at once).
class SoundManager {
  public:
    static inline SoundManager* instance = nullptr;

    SoundManager(MainLoop& loop, AudioOutput& audio, Vibrator& vibrator,
                 std::function<SoundSwitches()> switches);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Measures every clip into `soundLength` and, if music is on, restarts the music
    // from its beginning.
    void Start();

    // Plays a copy of the effect when effects are on, discarded after its clip's length;
    // TokenKill, Dice and Turn also vibrate (when vibration is set), whether or not
    // effects are on.
    void PlaySound(Sounds name);
    // Plays the music when music is on and it is not playing.
    void PlaybgSound();
    // Stops the music if it is playing.
    void StopbgSound();
    // Menu screens (ingame false) play the music when music is on; match screens, and
    // any screen with music off, stop it.
    void UpdateSounds(bool ingame);
    void Vibrate();
    void SetVibrate(bool b) { isVibrate = b; }

    // Effect copies started and not yet discarded.
    int liveCopies() const { return liveCopies_; }

    std::array<float, kSoundsCount> soundLength{};
    bool isVibrate = false;

  private:
    MainLoop& loop_;
    AudioOutput& audio_;
    Vibrator& vibrator_;
    std::function<SoundSwitches()> switches_;
    int liveCopies_ = 0;
    LifeToken life_;
};

}  // namespace ludo::platform::media
