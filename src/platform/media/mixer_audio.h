#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/media/audio_output.h"

namespace ludo::platform::media {

// The synthesized clips and music, each made when first played, mixed on SDL's audio
// thread into one stereo stream. Without an audio device (or when asked not to open one,
// as in headless runs) it stays silent and keeps the same bookkeeping, so the sound
// rules run alike everywhere.
class MixerAudio : public AudioOutput {
  public:
    explicit MixerAudio(bool openDevice);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool audible() const { return device_ != 0; }

    double clipLength(Sounds sound) const override;
    int startEffect(Sounds sound) override;
    void stopEffect(int voice) override;
    bool isMusicPlaying() const override { return musicOn_; }
    void playMusic() override;
    void stopMusic() override;

  private:
    // One sounding copy of a clip.
    struct Voice {
        int id = 0;
        const std::vector<std::int16_t>* samples = nullptr;
        std::size_t at = 0;
    };

    bool open();
    const std::vector<std::int16_t>& clip(std::size_t index);
    static void fill(void* self, Uint8* stream, int bytes);
    void mix(std::int16_t* out, std::size_t count);

    SDL_AudioDeviceID device_ = 0;
    bool musicOn_ = false;
    // Made on the main thread before the audio thread may see them, never changed after.
    std::array<std::vector<std::int16_t>, kSoundsCount> clips_;
    std::vector<std::int16_t> music_;
    // Shared with the audio thread, under the device's lock.
    std::vector<Voice> voices_;
    bool musicSounding_ = false;
    std::size_t musicAt_ = 0;
    int nextVoice_ = 1;
};

}  // namespace ludo::platform::media
