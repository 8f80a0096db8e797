#include "platform/media/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/log/log.h"
#include "platform/media/sound_synth.h"

namespace ludo::platform::media {

namespace {
constexpr int kFirstChannels = 16;
}

MixerAudio::MixerAudio(bool openDevice) {
    if (openDevice) opened_ = open();
}

bool MixerAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info(std::string("no audio, sounds are silent: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(PcmClip::kRate, AUDIO_S16SYS, PcmClip::kChannels, 1024) != 0) {
        log::info(std::string("no audio device, sounds are silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
    Mix_VolumeMusic(MIX_MAX_VOLUME * 3 / 5);
    return true;
}

// Sounds are made the first time they are played, so that start-up makes none.
Mix_Chunk* MixerAudio::chunk(std::size_t index) {
    if (!chunks_[index]) {
        wavs_[index] = SoundSynth::effect(static_cast<Sounds>(index)).wav();
        chunks_[index] =
            Mix_LoadWAV_RW(SDL_RWFromConstMem(wavs_[index].data(), static_cast<int>(wavs_[index].size())), 1);
    }
    return chunks_[index];
}

Mix_Music* MixerAudio::music() {
    if (!music_) {
        musicWav_ = SoundSynth::musicLoop().wav();
        music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicWav_.data(), static_cast<int>(musicWav_.size())), 1);
    }
    return music_;
}

MixerAudio::~MixerAudio() {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (Mix_Chunk* chunk : chunks_) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double MixerAudio::clipLength(Sounds sound) const {
    const int index = static_cast<int>(sound);
    return index >= 0 && index < kSoundsCount ? SoundSynth::effectSeconds(sound) : 0;
}

int MixerAudio::startEffect(Sounds sound) {
    const int index = static_cast<int>(sound);
    if (!opened_ || index < 0 || index >= kSoundsCount) return -1;
    Mix_Chunk* chunk = this->chunk(static_cast<std::size_t>(index));
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel is busy: add more rather than drop the sound.
        channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) + 8)), 0);
        channel = Mix_PlayChannel(-1, chunk, 0);
    }
    if (channel < 0 || static_cast<std::size_t>(channel) >= channelVoice_.size()) return -1;
    const int voice = nextVoice_++;
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void MixerAudio::stopEffect(int voice) {
    if (!opened_ || voice <= 0) return;
    for (std::size_t channel = 0; channel < channelVoice_.size(); ++channel) {
        if (channelVoice_[channel] != voice) continue;
        channelVoice_[channel] = 0;
        if (Mix_Playing(static_cast<int>(channel))) Mix_HaltChannel(static_cast<int>(channel));
        return;
    }
}

void MixerAudio::playMusic() {
    musicOn_ = true;
    if (!opened_ || !music()) return;
    Mix_HaltMusic();
    Mix_PlayMusic(music_, -1);
}

void MixerAudio::stopMusic() {
    musicOn_ = false;
    if (opened_) Mix_HaltMusic();
}

}  // namespace ludo::platform::media
