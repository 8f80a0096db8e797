#pragma once

#include <vector>

#include "platform/media/sound_manager.h"

namespace ludo::app::testing {

// The application's sound service over a recorder: which effects started, whether the
// music plays and how often the phone buzzed. The switches are read from `switches`.
class RecordingSoundService {
  public:
    struct Audio : platform::media::AudioOutput {
        std::vector<platform::media::Sounds> started;
        bool playing = false;
        double clipLength(platform::media::Sounds) const override { return 0.2; }
        int startEffect(platform::media::Sounds sound) override {
            started.push_back(sound);
            return static_cast<int>(started.size());
        }
        void stopEffect(int) override {}
        bool isMusicPlaying() const override { return playing; }
        void playMusic() override { playing = true; }
        void stopMusic() override { playing = false; }
    };
    struct Buzzer : platform::media::Vibrator {
        int buzzes = 0;
        void vibrate() override { ++buzzes; }
    };

    RecordingSoundService(platform::MainLoop& loop,
                          std::function<platform::media::SoundSwitches()> switches)
        : sound(loop, audio, buzzer, std::move(switches)) {
        sound.Start();
    }

    int clicks() const {
        int count = 0;
        for (auto effect : audio.started) count += effect == platform::media::Sounds::Click ? 1 : 0;
        return count;
    }

    Audio audio;
    Buzzer buzzer;
    platform::media::SoundManager sound;
};

}  // namespace ludo::app::testing
