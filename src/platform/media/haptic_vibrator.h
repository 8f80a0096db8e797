#pragma once

#include "platform/media/vibrator.h"

struct _SDL_Haptic;

namespace ludo::platform::media {

// Vibration through SDL's haptic support (a phone's motor or a rumble pad). Without such a
// device, or when asked not to look for one, a buzz does nothing.
class HapticVibrator : public Vibrator {
  public:
    explicit HapticVibrator(bool openDevice);
    ~HapticVibrator() override;
    HapticVibrator(const HapticVibrator&) = delete;
    HapticVibrator& operator=(const HapticVibrator&) = delete;

    bool available() const { return haptic_ != nullptr; }
    void vibrate() override;

  private:
    _SDL_Haptic* haptic_ = nullptr;
    bool started_ = false;
};

}  // namespace ludo::platform::media
