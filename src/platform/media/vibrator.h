#pragma once

namespace ludo::platform::media {

// The device's vibration motor (a short buzz per call).
class Vibrator {
  public:
    virtual ~Vibrator() = default;
    virtual void vibrate() = 0;
};

}  // namespace ludo::platform::media
