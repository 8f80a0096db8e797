/*
 * Holds the first haptic device that accepts a rumble and plays one fixed short buzz on it; with
 * no such device held, vibrate() does nothing.
 */
#include "platform/media/haptic_vibrator.h"

#include <SDL.h>

#include "platform/log/log.h"

namespace ludo::platform::media {

namespace {
constexpr float kStrength = 0.6f;
constexpr Uint32 kBuzzMilliseconds = 120;
}  // namespace

HapticVibrator::HapticVibrator(bool openDevice) {
    if (!openDevice || SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
    // Kept apart from haptic_, because the subsystem needs its matching quit even when no device
    // can rumble.
    started_ = true;
    for (int i = 0; i < SDL_NumHaptics() && !haptic_; ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            haptic_ = haptic;
        } else {
            SDL_HapticClose(haptic);
        }
    }
    if (haptic_) log::info("vibration through haptic device ");
}

HapticVibrator::~HapticVibrator() {
    // The device has to be closed while its subsystem is still up.
    if (haptic_) SDL_HapticClose(haptic_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void HapticVibrator::vibrate() {
    if (haptic_) SDL_HapticRumblePlay(haptic_, kStrength, kBuzzMilliseconds);
}

}  // namespace ludo::platform::media
