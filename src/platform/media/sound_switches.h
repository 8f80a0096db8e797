#pragma once

namespace ludo::platform::media {

// The user's sound switches as the sound service reads them (kept in the settings record).
struct SoundSwitches {
    bool isMusicOn = true;
    bool isSfxOn = true;
    bool vibration = false;
};

}  // namespace ludo::platform::media
