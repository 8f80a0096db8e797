#pragma once

#include "platform/scene/geometry.h"

namespace ludo::platform::media {

// Where things are on the board picture: a 15 × 15 grid, positions in units from the
// board's centre (y up) for a board drawn `kBoardSize` units wide. Quarter 0 is at the
// bottom left and play runs clockwise, so quarters 1, 2, 3 are top left, top right and
// bottom right. Quarter k starts on global cell 13k + 1.
class BoardGrid {
  public:
    static constexpr float kBoardSize = 1000;
    static constexpr int kCells = 15;
    static constexpr float kCellSize = kBoardSize / kCells;

    // Centre of grid cell (column, row), both 0 ... 14 from the bottom left.
    static Vec2 cellCentre(float column, float row);
    // Main-track cell of global number 1 ... 52, as a grid cell.
    static void trackGridCell(int global, int& column, int& row);
    static Vec2 trackCell(int global);
    // Point 0 ... 5 of quarter k's home column; 5 is home, inside the centre triangle.
    static Vec2 homeColumnPoint(int quarter, int index);
    // Place 0 ... 3 of a token in quarter k's yard.
    static Vec2 yardPlace(int quarter, int index);
    // Centre of quarter k's 6 × 6 corner.
    static Vec2 quarterCentre(int quarter);
    // Turns a point of quarter 0 into the matching point of quarter k (k × 90° clockwise).
    static Vec2 toQuarter(Vec2 quarterZeroPoint, int quarter);
};

}  // namespace ludo::platform::media
