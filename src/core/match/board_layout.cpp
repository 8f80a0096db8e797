/*
 * Converts the grid of the board picture into world positions and drawing orders. Points of the
 * track and the home columns go through PointAt(), while the yards need a position only. The track
 * and the columns are computed once, on first use, and the returned references stay valid until
 * the program ends. A quarter outside the range is treated as quarter 0.
 */
#include "core/match/board_layout.h"

#include <cmath>

#include "platform/media/board_grid.h"

namespace ludo::core {

namespace {

using platform::Vec2;
using platform::media::BoardGrid;

// Lower rows draw later, so that a token in front overlaps the one behind it.
BoardPoint PointAt(Vec2 boardPoint) {
    // The point is relative to the board's centre: y 0 gives row 7 and layer 27, and one cell
    // lower gives row 6 and layer 28. Rounding absorbs the small error of the division.
    const float row = boardPoint.y / BoardLayout::kCell + 7.0f;
    return {BoardLayout::kCentre + boardPoint, 20 + static_cast<int>(std::lround(14.0f - row))};
}

int ClampQuarter(int quarter) {
    return quarter < 0 || quarter >= rules::kSeatCount ? 0 : quarter;
}

}  // namespace

// PointAt() divides by kCell, which is derived from kSize, so a picture of another size would get
// wrong rows and layers.
static_assert(BoardLayout::kSize == BoardGrid::kBoardSize,
              "the board data follows the board picture");

const std::array<BoardPoint, rules::kTotalGlobalPos>& BoardLayout::MainTrack() {
    static const std::array<BoardPoint, rules::kTotalGlobalPos> track = [] {
        std::array<BoardPoint, rules::kTotalGlobalPos> points{};
        for (std::size_t i = 0; i < points.size(); ++i)
            points[i] = PointAt(BoardGrid::trackCell(static_cast<int>(i) + 1));
        return points;
    }();
    return track;
}

const std::array<BoardPoint, rules::kHomeColumnPoints>& BoardLayout::HomeColumn(int quarter) {
    static const std::array<std::array<BoardPoint, rules::kHomeColumnPoints>, rules::kSeatCount>
        columns = [] {
            std::array<std::array<BoardPoint, rules::kHomeColumnPoints>, rules::kSeatCount> all{};
            for (std::size_t q = 0; q < all.size(); ++q) {
                for (std::size_t i = 0; i < all[q].size(); ++i) {
                    all[q][i] = PointAt(
                        BoardGrid::homeColumnPoint(static_cast<int>(q), static_cast<int>(i)));
                }
            }
            return all;
        }();
    return columns[static_cast<std::size_t>(ClampQuarter(quarter))];
}

Vec2 BoardLayout::YardCentre(int quarter) {
    return kCentre + BoardGrid::quarterCentre(ClampQuarter(quarter));
}

Vec2 BoardLayout::YardPlace(int quarter, int tokenId) {
    // Only the quarter is clamped; tokenId goes to the grid as it is.
    return kCentre + BoardGrid::yardPlace(ClampQuarter(quarter), tokenId);
}

}  // namespace ludo::core
