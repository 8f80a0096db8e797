/*
 * Checks how GetUserLevel turns the grid of match counters into a level and the progress towards
 * the next one. Each counter is weighted by mode and outcome, every 25 points raise the level by
 * one from 1, and the points left over divided by 25 are the progress. After 100 level-ups the
 * level stays at 101 and the progress may exceed 1. The cases list only the counters they need,
 * and gridOf builds the full grid from them.
 */
#include "app/records/user_level.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ludo::app {
namespace {

struct Cell {
    GameMode mode;
    MatchCounters counter;
    int count;
};

struct LevelCase {
    const char* name;
    std::vector<Cell> cells;
    int level;
    float progress;
};

// Counters not listed stay zero. count returns a reference into the grid, so a cell listed twice
// would keep its last value and not the sum.
PlayerProgressData gridOf(const std::vector<Cell>& cells) {
    PlayerProgressData data;
    for (const Cell& cell : cells) data.count(cell.mode, cell.counter) = cell.count;
    return data;
}

using M = GameMode;
using C = MatchCounters;

TEST(UserLevel, Levels) {
    // Offline counts are halved with the fraction dropped, each on its own: 3 wins give 1 point,
    // and two counters of 1 give 0, where halving their sum would give 1. At the cap, 400 x 8 =
    // 3200 points less 100 x 25 leave 700. In the damaged record 15 points stand against -11820 /
    // 4 = -2955, and the negative total must still give level 1 with zero progress.
    const std::vector<LevelCase> cases = {
        {"empty grid", {}, 1, 0.0f},
        {"online and offline wins: 15 + 1 points",
         {{M::ONLINE, C::ClassicWin, 3}, {M::OFFLINE, C::ClassicWin, 3}},
         1,
         16 / 25.0f},
        {"60 points", {{M::ONLINE, C::ClassicWin, 12}}, 3, 10 / 25.0f},
        {"25 points reach level 2", {{M::ONLINE, C::ClassicWin, 5}}, 2, 0.0f},
        {"24 points stay at level 1", {{M::ONLINE, C::ClassicLose, 8}}, 1, 24 / 25.0f},
        {"offline counters are halved one by one",
         {{M::OFFLINE, C::ClassicWin, 1}, {M::OFFLINE, C::QuickWin, 1}},
         1,
         0.0f},
        {"capped after 100 level-ups", {{M::TOURNAMENT, C::ClassicWin, 400}}, 101, 700 / 25.0f},
        {"negative counters of a damaged record give no progress",
         {{M::ONLINE, C::ClassicWin, 3}, {M::LOCAL_PLAYER, C::QuickLose, -11820}},
         1,
         0.0f},
    };
    for (const LevelCase& levelCase : cases) {
        // Adds the case name to a failure, since all cases share the same two checks.
        SCOPED_TRACE(levelCase.name);
        const UserLevel level = GetUserLevel(gridOf(levelCase.cells));
        EXPECT_EQ(level.level, levelCase.level);
        EXPECT_FLOAT_EQ(level.progress, levelCase.progress);
    }
}

TEST(UserLevel, CountersAtTheIntLimitDoNotWrapAround) {
    constexpr int kMax = std::numeric_limits<int>::max();
    struct LimitCase {
        const char* name;
        std::vector<Cell> cells;
        float progressAbove;
    };
    // The limits are lower bounds just under the true values of about 4.29e8 and 1.29e8. A wrapped
    // first sum would give only about 8.6e7, and a wrapped second sum would be negative.
    const std::vector<LimitCase> cases = {
        // 5 x (2^31 - 1) points, about 1.07e10, leave over 4e8 levels of progress; a
        // 32-bit sum would wrap to about 2.1e9 points.
        {"one weighted counter", {{M::ONLINE, C::ClassicWin, kMax}}, 4e8f},
        // Halves and quarters of four counters add up to about 3.2e9 points, beyond an int.
        {"every casual counter",
         {{M::OFFLINE, C::ClassicWin, kMax},
          {M::OFFLINE, C::QuickWin, kMax},
          {M::OFFLINE, C::ClassicLose, kMax},
          {M::OFFLINE, C::QuickLose, kMax}},
         1.2e8f},
    };
    for (const LimitCase& limitCase : cases) {
        SCOPED_TRACE(limitCase.name);
        const UserLevel level = GetUserLevel(gridOf(limitCase.cells));
        EXPECT_EQ(level.level, 101);
        EXPECT_GT(level.progress, limitCase.progressAbove);
    }
}

TEST(UserLevel, WeightOfEveryCell) {
    struct Weight {
        Cell cell;
        int points;
    };
    // Covers all 20 cells. Offline and local counters need more than one match to show, because a
    // single one rounds down to nothing: 5 / 2 gives 2, 7 / 4 gives 1 and 8 / 4 gives 2.
    const std::vector<Weight> weights = {
        {{M::ONLINE, C::ClassicWin, 1}, 5},
        {{M::ONLINE, C::QuickWin, 1}, 4},
        {{M::ONLINE, C::ClassicLose, 1}, 3},
        {{M::ONLINE, C::QuickLose, 1}, 3},
        {{M::TOURNAMENT, C::ClassicWin, 1}, 8},
        {{M::TOURNAMENT, C::QuickWin, 1}, 7},
        {{M::TOURNAMENT, C::ClassicLose, 1}, 5},
        {{M::TOURNAMENT, C::QuickLose, 1}, 5},
        {{M::PlAY_WITH_FRIENDS, C::ClassicWin, 1}, 5},
        {{M::PlAY_WITH_FRIENDS, C::QuickWin, 1}, 4},
        {{M::PlAY_WITH_FRIENDS, C::ClassicLose, 1}, 3},
        {{M::PlAY_WITH_FRIENDS, C::QuickLose, 1}, 3},
        {{M::OFFLINE, C::ClassicWin, 5}, 2},
        {{M::OFFLINE, C::QuickWin, 5}, 2},
        {{M::OFFLINE, C::ClassicLose, 7}, 1},
        {{M::OFFLINE, C::QuickLose, 8}, 2},
        {{M::LOCAL_PLAYER, C::ClassicWin, 5}, 2},
        {{M::LOCAL_PLAYER, C::QuickWin, 5}, 2},
        {{M::LOCAL_PLAYER, C::ClassicLose, 7}, 1},
        {{M::LOCAL_PLAYER, C::QuickLose, 8}, 2},
    };
    for (const Weight& weight : weights) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(weight.cell.mode)
                                        << " counter " << static_cast<int>(weight.cell.counter));
        const UserLevel level = GetUserLevel(gridOf({weight.cell}));
        // Each row stays below 25 points, so no level-up hides any of them and the progress gives
        // back the exact weight.
        EXPECT_EQ(level.level, 1);
        EXPECT_FLOAT_EQ(level.progress, weight.points / 25.0f);
    }
}

}  // namespace
}  // namespace ludo::app
