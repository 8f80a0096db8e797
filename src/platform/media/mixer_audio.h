#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/media/audio_output.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ludo::platform::media {

// The synthesized clips and music played through SDL_mixer, each made when first played. Without an audio device (or
// when asked not to open one, as in headless runs) it stays silent and keeps the same
// bookkeeping, so the sound rules run alike everywhere.
class MixerAudio : public AudioOutput {
public:
    explicit MixerAudio(bool openDevice);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool audible() const { return opened_; }

    double clipLength(Sounds sound) const override;
    int startEffect(Sounds sound) override;
    void stopEffect(int voice) override;
    bool isMusicPlaying() const override { return musicOn_; }
    void playMusic() override;
    void stopMusic() override;

private:
    bool open();
    Mix_Chunk* chunk(std::size_t index);
    Mix_Music* music();

    bool opened_ = false;
    bool musicOn_ = false;
    std::array<std::vector<std::uint8_t>, kSoundsCount> wavs_;
    std::array<Mix_Chunk*, kSoundsCount> chunks_{};
    std::vector<std::uint8_t> musicWav_;
    Mix_Music* music_ = nullptr;
    // The voice each mixer channel plays now, so a late stop never cuts a newer sound.
    std::vector<int> channelVoice_;
    int nextVoice_ = 1;
};

}  // namespace ludo::platform::media
