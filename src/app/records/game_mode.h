#pragma once

namespace ludo::app {

enum class GameMode : int {
    OFFLINE = 0,
    ONLINE = 1,
    PlAY_WITH_FRIENDS = 2,
    LOCAL_PLAYER = 3,
    TOURNAMENT = 4
};

inline constexpr int gameModeCount = 5;

}  // namespace ludo::app
