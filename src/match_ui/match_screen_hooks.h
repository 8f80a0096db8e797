#pragma once

#include "core/match/match_hooks.h"

namespace ludo::match_ui {

// Connects the board's requests for screens to the match's screen controller: the
// cover, the leave-room button, the result screen, token taps, the dice glow, chat and
// gifts. Each hook reaches the screen controller that lives when it is called.
class MatchScreenHooks {
  public:
    MatchScreenHooks() = delete;
    static void Fill(core::MatchHooks& hooks);
};

}  // namespace ludo::match_ui
