/*
 * Finds points on the board by laying out quarter 0 alone and turning the result clockwise for the
 * others. Track cells are turned as whole grid numbers about cell (7, 7); home columns and quarter
 * centres are turned as points about the origin. Both apply the same step, (x, y) to (y, -x), so
 * they must change together or the track and the quarters would no longer line up.
 */
#include "platform/media/board_grid.h"

#include <array>

namespace ludo::platform::media {

namespace {
// Quarter 0's thirteen cells from its start cell: up the bottom arm, out along the left
// arm and round its end.
constexpr std::array<std::array<int, 2>, 13> kQuarterZeroTrack = {{{6, 1},
                                                                   {6, 2},
                                                                   {6, 3},
                                                                   {6, 4},
                                                                   {6, 5},
                                                                   {5, 6},
                                                                   {4, 6},
                                                                   {3, 6},
                                                                   {2, 6},
                                                                   {1, 6},
                                                                   {0, 6},
                                                                   {0, 7},
                                                                   {0, 8}}};

int wrapQuarter(int quarter) {
    // The remainder of a negative number is negative in C++, so 4 is added: -1 becomes 3.
    return ((quarter % 4) + 4) % 4;
}
}  // namespace

Vec2 BoardGrid::cellCentre(float column, float row) {
    return {(column - 7.0f) * kCellSize, (row - 7.0f) * kCellSize};
}

Vec2 BoardGrid::toQuarter(Vec2 p, int quarter) {
    // Quarter 0's centre, (-300, -300), becomes (-300, 300) after one step: the top left.
    for (int i = 0; i < wrapQuarter(quarter); ++i) p = {p.y, -p.x};
    return p;
}

void BoardGrid::trackGridCell(int global, int& column, int& row) {
    // Wraps numbers outside the track: 53 is cell 1 again, and 0 is cell 52.
    const int index = (((global - 1) % 52) + 52) % 52;
    const auto& cell = kQuarterZeroTrack[static_cast<std::size_t>(index % 13)];
    // Turn about the grid centre (7, 7) in whole cells.
    int x = cell[0] - 7;
    int y = cell[1] - 7;
    // Cell 14 has index 13, so quarter 0's first cell (6, 1) is turned once: offset (-1, -6)
    // becomes (-6, 1), which is grid cell (1, 8), next to cell 13 at (0, 8).
    for (int i = 0; i < index / 13; ++i) {
        const int turned = y;
        y = -x;
        x = turned;
    }
    column = x + 7;
    row = y + 7;
}

Vec2 BoardGrid::trackCell(int global) {
    int column = 0;
    int row = 0;
    trackGridCell(global, column, row);
    return cellCentre(static_cast<float>(column), static_cast<float>(row));
}

Vec2 BoardGrid::homeColumnPoint(int quarter, int index) {
    // Up the middle of the bottom arm; home sits at the centroid of the bottom triangle.
    const float row = index >= 5 ? 6.0f : 1.0f + static_cast<float>(index);
    // Row 6 is 66.67 units below the centre, two thirds of the triangle's height of 100 from its
    // tip, which is the centroid.
    return toQuarter(cellCentre(7, row), quarter);
}

Vec2 BoardGrid::yardPlace(int quarter, int index) {
    // Places 0 and 1 are the upper pair, 2 and 3 the lower, left before right. The offset is added
    // after the turn, so this order is the same in each quarter.
    const float dx = (index % 2 == 0 ? -1.1f : 1.1f) * kCellSize;
    const float dy = (index < 2 ? 1.1f : -1.1f) * kCellSize;
    return quarterCentre(quarter) + Vec2{dx, dy};
}

Vec2 BoardGrid::quarterCentre(int quarter) {
    return toQuarter(cellCentre(2.5f, 2.5f), quarter);
}

}  // namespace ludo::platform::media
