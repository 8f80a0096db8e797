#pragma once

#include "core/match/sounds.h"

namespace ludo::core {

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

// Plays nothing.
class NullMatchSounds final : public MatchSounds {
public:
    void PlaySound(Sounds) override {}
    void StopbgSound() override {}
    void StartWarningTick(int) override {}
    void StopWarningTick(int) override {}
    bool IsWarningTickPlaying(int) const override { return false; }
};

}  // namespace ludo::core
