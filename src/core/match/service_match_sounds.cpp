/*
 * Passes match sounds on to the application's sound manager and drops them when there is none.
 * Warning ticks make no sound here: they are only remembered per seat, and a seat outside 0 to 3
 * is ignored and reads as not ticking.
 */
#include "core/match/service_match_sounds.h"

#include "platform/media/sound_manager.h"

namespace ludo::core {

namespace {

bool ValidSeat(int seat) {
    return seat >= 0 && seat < 4;
}

}  // namespace

void ServiceMatchSounds::PlaySound(Sounds sound) {
    if (platform::media::SoundManager::instance)
        platform::media::SoundManager::instance->PlaySound(sound);
}

void ServiceMatchSounds::StopbgSound() {
    if (platform::media::SoundManager::instance)
        platform::media::SoundManager::instance->StopbgSound();
}

void ServiceMatchSounds::StartWarningTick(int seat) {
    if (ValidSeat(seat)) ticking_[static_cast<std::size_t>(seat)] = true;
}

void ServiceMatchSounds::StopWarningTick(int seat) {
    if (ValidSeat(seat)) ticking_[static_cast<std::size_t>(seat)] = false;
}

bool ServiceMatchSounds::IsWarningTickPlaying(int seat) const {
    return ValidSeat(seat) && ticking_[static_cast<std::size_t>(seat)];
}

}  // namespace ludo::core
