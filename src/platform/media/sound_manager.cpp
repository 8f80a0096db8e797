/*
 * Turns requests for sounds into calls on the audio output and the vibrator, asking the switch
 * callback for the music and effect settings at the moment of use. Start should run before effects
 * are played, because the clip lengths it measures decide when each effect copy is stopped; until
 * then they are all 0.
 */
#include "platform/media/sound_manager.h"

#include <string>

#include "platform/log/log.h"

namespace ludo::platform::media {

SoundManager::SoundManager(MainLoop& loop, AudioOutput& audio, Vibrator& vibrator,
                           std::function<SoundSwitches()> switches)
    : loop_(loop), audio_(audio), vibrator_(vibrator), switches_(std::move(switches)) {
    if (!switches_) switches_ = [] { return SoundSwitches{}; };
    // Vibration is read from the switches once, here; after that Vibrate goes by isVibrate alone.
    isVibrate = switches_().vibration;
    instance = this;
}

SoundManager::~SoundManager() {
    // A newer manager may have registered itself since, and its pointer must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

void SoundManager::Start() {
    for (int i = 0; i < kSoundsCount; ++i) {
        soundLength[static_cast<std::size_t>(i)] =
            static_cast<float>(audio_.clipLength(static_cast<Sounds>(i)));
    }
    if (switches_().isMusicOn) {
        audio_.stopMusic();
        audio_.playMusic();
    }
}

void SoundManager::PlaySound(Sounds name) {
    const int index = static_cast<int>(name);
    if (index < 0 || index >= kSoundsCount) return;
    log::info("play sound name = " + std::string(soundName(name)));
    if (switches_().isSfxOn) {
        // The timer captures this voice, so overlapping copies of one effect each stop their own
        // playback.
        const int voice = audio_.startEffect(name);
        ++liveCopies_;
        loop_.after(
            soundLength[static_cast<std::size_t>(index)],
            [this, voice] {
                audio_.stopEffect(voice);
                --liveCopies_;
            },
            life_.watch(), TimeKind::Realtime);
    }
    if (name == Sounds::TokenKill || name == Sounds::Dice || name == Sounds::Turn) Vibrate();
}

void SoundManager::PlaybgSound() {
    if (switches_().isMusicOn && !audio_.isMusicPlaying()) audio_.playMusic();
}

void SoundManager::StopbgSound() {
    if (audio_.isMusicPlaying()) audio_.stopMusic();
}

void SoundManager::UpdateSounds(bool ingame) {
    if (switches_().isMusicOn && !ingame) {
        if (!audio_.isMusicPlaying()) {
            log::info("bg music should play");
            audio_.playMusic();
        }
    } else {
        StopbgSound();
    }
}

void SoundManager::Vibrate() {
    if (isVibrate) vibrator_.vibrate();
}

}  // namespace ludo::platform::media
