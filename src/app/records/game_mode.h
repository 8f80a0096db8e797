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

// Matches played through a match server (the others run entirely on this device).
constexpr bool isNetworked(GameMode mode) {
    return mode == GameMode::ONLINE || mode == GameMode::PlAY_WITH_FRIENDS ||
           mode == GameMode::TOURNAMENT;
}

}  // namespace ludo::app
