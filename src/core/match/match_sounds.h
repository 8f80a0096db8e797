#pragma once

#include "platform/media/sounds.h"

namespace ludo::core {

using platform::media::Sounds;

// What the match asks of the sound service: effects, the background music switch and
// each seat panel's warning tick.
class MatchSounds {
  public:
    virtual ~MatchSounds() = default;
    virtual void PlaySound(Sounds sound) = 0;
    virtual void StopbgSound() = 0;
    virtual void StartWarningTick(int seat) = 0;
    virtual void StopWarningTick(int seat) = 0;
    virtual bool IsWarningTickPlaying(int seat) const = 0;
};

}  // namespace ludo::core
