/*
 * Mixes effects and looping music in SDL's audio callback. The public calls make the samples first
 * and take the device lock only to change voices or music state, so synthesis never holds up the
 * callback. Voices point into the clip store rather than copying it.
 */
#include "platform/media/mixer_audio.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/log/log.h"
#include "platform/media/sound_synth.h"

namespace ludo::platform::media {

namespace {
constexpr Uint16 kBufferFrames = 1024;
// The music plays at three fifths of the effects' loudness.
constexpr int kFullVolume = 128;
// Whole-number arithmetic: 128 * 3 / 5 gives 76.
constexpr int kMusicVolume = kFullVolume * 3 / 5;

// Holds the audio thread off while the voices change.
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};
}  // namespace

MixerAudio::MixerAudio(bool openDevice) {
    if (openDevice) open();
}

bool MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("no audio, sounds are silent: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = PcmClip::kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = PcmClip::kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &MixerAudio::fill;
    wanted.userdata = this;
    // With no changes allowed, SDL converts for the hardware itself, so mix() can rely on the
    // format asked for.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        log::info(std::string("no audio device, sounds are silent: ") + SDL_GetError());
        // Undone here because the destructor returns early when there is no device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; the callback starts running only now.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

MixerAudio::~MixerAudio() {
    if (device_ == 0) return;
    // Closing ends the callback before the vectors it reads are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::vector<std::int16_t>& MixerAudio::clip(std::size_t index) {
    std::vector<std::int16_t>& samples = clips_[index];
    // Filled once; the array never moves its vectors, so voices can keep pointers to them.
    if (samples.empty()) samples = SoundSynth::effect(static_cast<Sounds>(index)).samples;
    return samples;
}

double MixerAudio::clipLength(Sounds sound) const {
    const int index = static_cast<int>(sound);
    return index >= 0 && index < kSoundsCount ? SoundSynth::effectSeconds(sound) : 0;
}

int MixerAudio::startEffect(Sounds sound) {
    const int index = static_cast<int>(sound);
    if (device_ == 0 || index < 0 || index >= kSoundsCount) return -1;
    const std::vector<std::int16_t>& samples = clip(static_cast<std::size_t>(index));
    // Ids start at 1, so the -1 of a failed start can never match a voice in stopEffect().
    const int voice = nextVoice_++;
    const DeviceLock lock(device_);
    voices_.push_back({voice, &samples, 0});
    return voice;
}

void MixerAudio::stopEffect(int voice) {
    if (device_ == 0 || voice <= 0) return;
    const DeviceLock lock(device_);
    std::erase_if(voices_, [voice](const Voice& sounding) { return sounding.id == voice; });
}

void MixerAudio::playMusic() {
    // Set before the device check, so isMusicPlaying() answers alike without a device.
    musicOn_ = true;
    if (device_ == 0) return;
    // The callback does not touch music_ until musicSounding_ is set, so it can be filled
    // unlocked.
    if (music_.empty()) music_ = SoundSynth::musicLoop().samples;
    const DeviceLock lock(device_);
    musicSounding_ = true;
    musicAt_ = 0;
}

void MixerAudio::stopMusic() {
    musicOn_ = false;
    if (device_ == 0) return;
    const DeviceLock lock(device_);
    musicSounding_ = false;
}

void MixerAudio::fill(void* self, Uint8* stream, int bytes) {
    static_cast<MixerAudio*>(self)->mix(reinterpret_cast<std::int16_t*>(stream),
                                        static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
}

// Runs on the audio thread with the device locked.
void MixerAudio::mix(std::int16_t* out, std::size_t count) {
    // count is in single samples, not frames: 4096 bytes make 2048 steps.
    for (std::size_t i = 0; i < count; ++i) {
        int sum = 0;
        for (Voice& voice : voices_) {
            if (voice.at < voice.samples->size()) sum += (*voice.samples)[voice.at++];
        }
        if (musicSounding_ && !music_.empty()) {
            // Multiplied before dividing to keep precision: 10000 becomes 5937.
            sum += music_[musicAt_] * kMusicVolume / kFullVolume;
            musicAt_ = (musicAt_ + 1) % music_.size();
        }
        // Loud sums are capped instead of wrapping: 20000 + 20000 gives 32767.
        out[i] = static_cast<std::int16_t>(
            std::clamp(sum, static_cast<int>(std::numeric_limits<std::int16_t>::min()),
                       static_cast<int>(std::numeric_limits<std::int16_t>::max())));
    }
    // Finished voices go after the loop, so nothing is erased while it iterates.
    std::erase_if(voices_, [](const Voice& voice) { return voice.at >= voice.samples->size(); });
}

}  // namespace ludo::platform::media
