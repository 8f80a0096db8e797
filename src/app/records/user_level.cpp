#include "app/records/user_level.h"

#include <algorithm>
#include <cstdint>

namespace ludo::app {
namespace {

constexpr float pointsPerLevel = 25;
constexpr int maxLevelUps = 100;

// 64-bit sums: counters read from a stored text can be as large as an int allows,
// and five times that must not overflow.
std::int64_t weighted(const PlayerProgressData& data, GameMode mode, int classicWin, int quickWin,
                      int lose) {
    return classicWin * std::int64_t{data.count(mode, MatchCounters::ClassicWin)} +
           quickWin * std::int64_t{data.count(mode, MatchCounters::QuickWin)} +
           lose * (std::int64_t{data.count(mode, MatchCounters::ClassicLose)} +
                   data.count(mode, MatchCounters::QuickLose));
}

// Games without stakes count little: each counter divided on its own, truncating.
std::int64_t casual(const PlayerProgressData& data, GameMode mode) {
    return std::int64_t{data.count(mode, MatchCounters::ClassicWin) / 2} +
           data.count(mode, MatchCounters::QuickWin) / 2 +
           std::int64_t{data.count(mode, MatchCounters::ClassicLose) / 4} +
           data.count(mode, MatchCounters::QuickLose) / 4;
}

}  // namespace

UserLevel GetUserLevel(const PlayerProgressData& data) {
    float points = static_cast<float>(weighted(data, GameMode::ONLINE, 5, 4, 3));
    points += static_cast<float>(weighted(data, GameMode::TOURNAMENT, 8, 7, 5));
    points += static_cast<float>(weighted(data, GameMode::PlAY_WITH_FRIENDS, 5, 4, 3));
    points += static_cast<float>(casual(data, GameMode::OFFLINE));
    points += static_cast<float>(casual(data, GameMode::LOCAL_PLAYER));
    // Only a damaged record holds negative counters; they never take the progress below 0.
    points = std::max(points, 0.0f);

    UserLevel result;
    for (int pass = 0; pass < maxLevelUps && points >= pointsPerLevel; ++pass) {
        points -= pointsPerLevel;
        ++result.level;
    }
    result.progress = points / pointsPerLevel;
    return result;
}

}  // namespace ludo::app
