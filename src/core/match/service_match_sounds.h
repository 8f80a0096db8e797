#pragma once

#include <array>

#include "core/match/match_sounds.h"

namespace ludo::core {

// The match's sounds through the application's sound service (when one exists). The
// seat panels' warning tick has no clip of its own yet: its state is kept so that the
// countdown starts it once.
class ServiceMatchSounds final : public MatchSounds {
  public:
    void PlaySound(Sounds sound) override;
    void StopbgSound() override;
    void StartWarningTick(int seat) override;
    void StopWarningTick(int seat) override;
    bool IsWarningTickPlaying(int seat) const override;

  private:
    std::array<bool, 4> ticking_{};
};

}  // namespace ludo::core
