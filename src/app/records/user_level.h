#pragma once

#include "app/records/player_progress_data.h"

namespace ludo::app {

// The user's level from the win counters, and the progress towards the next level
// (a fraction below 1, except when the level cap of 101 is reached).
struct UserLevel {
    int level = 1;
    float progress = 0;
};

UserLevel GetUserLevel(const PlayerProgressData& data);

}  // namespace ludo::app
