#include "platform/media/board_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace ludo::platform::media {
namespace {

struct TrackCase {
    int global;
    int column;
    int row;
};

class TrackCells : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackCells, LieOnTheGridCellsOfTheClassicBoard) {
    const TrackCase& c = GetParam();
    int column = -1;
    int row = -1;
    BoardGrid::trackGridCell(c.global, column, row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Board, TrackCells,
    ::testing::Values(TrackCase{1, 6, 1},                          // quarter 0's start, bottom arm
                      TrackCase{9, 2, 6},                          // its star
                      TrackCase{13, 0, 8}, TrackCase{14, 1, 8},    // quarter 1's start, top left
                      TrackCase{22, 6, 12}, TrackCase{27, 8, 13},  // quarter 2's start, top right
                      TrackCase{40, 13, 6},  // quarter 3's start, bottom right
                      TrackCase{51, 7, 0},   // quarter 0's last cell, below its column
                      TrackCase{52, 6, 0}));

float distance(Vec2 a, Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(BoardGrid, TheTrackIsOneClosedLoopOfNeighbouringCells) {
    // Each quarter's track turns the corner by the centre diagonally, from its fifth cell
    // to its sixth; every other step is to the next cell.
    std::set<std::pair<int, int>> seen;
    for (int global = 1; global <= 52; ++global) {
        int column = 0;
        int row = 0;
        BoardGrid::trackGridCell(global, column, row);
        seen.insert({column, row});
        const int next = global % 52 + 1;
        const float step = (global - 1) % 13 == 4 ? std::sqrt(2.0f) : 1.0f;
        EXPECT_NEAR(distance(BoardGrid::trackCell(global), BoardGrid::trackCell(next)),
                    step * BoardGrid::kCellSize, 0.01f)
            << global << " to " << next;
    }
    EXPECT_EQ(seen.size(), 52u);
}

TEST(BoardGrid, HomeColumnsRunFromTheLastTrackCellIntoTheCentre) {
    for (int quarter = 0; quarter < 4; ++quarter) {
        const int lastCell =
            (13 * quarter + 50) % 52 + 1;  // the cell before the start cell's neighbour
        EXPECT_NEAR(
            distance(BoardGrid::trackCell(lastCell), BoardGrid::homeColumnPoint(quarter, 0)),
            BoardGrid::kCellSize, 0.01f);
        for (int i = 0; i + 1 < 5; ++i) {
            EXPECT_NEAR(distance(BoardGrid::homeColumnPoint(quarter, i),
                                 BoardGrid::homeColumnPoint(quarter, i + 1)),
                        BoardGrid::kCellSize, 0.01f);
        }
        const Vec2 home = BoardGrid::homeColumnPoint(quarter, 5);
        EXPECT_LT(std::max(std::abs(home.x), std::abs(home.y)), 1.5f * BoardGrid::kCellSize)
            << "inside the centre";
        // Quarter k's yard is its corner: 6 × 6 cells.
        for (int place = 0; place < 4; ++place) {
            EXPECT_LT(
                distance(BoardGrid::yardPlace(quarter, place), BoardGrid::quarterCentre(quarter)),
                2 * BoardGrid::kCellSize);
        }
    }
    EXPECT_LT(BoardGrid::quarterCentre(0).x, 0);
    EXPECT_LT(BoardGrid::quarterCentre(0).y, 0);
    EXPECT_LT(BoardGrid::quarterCentre(1).x, 0);
    EXPECT_GT(BoardGrid::quarterCentre(1).y, 0);
    EXPECT_GT(BoardGrid::quarterCentre(2).x, 0);
    EXPECT_GT(BoardGrid::quarterCentre(3).y * -1, 0);
}

}  // namespace
}  // namespace ludo::platform::media
