#include "core/match/board_layout.h"

#include <cmath>

namespace ludo::core {

namespace {

using platform::Vec2;

struct GridCell {
    float column;
    float row;
};

// Global cells 1 ... 52 in the direction of travel, from quarter 0's start cell.
constexpr std::array<GridCell, rules::kTotalGlobalPos> kTrack = {{
    {6, 1},  {6, 2},  {6, 3},  {6, 4},  {6, 5},                                      // 1-5
    {5, 6},  {4, 6},  {3, 6},  {2, 6},  {1, 6},  {0, 6},                            // 6-11
    {0, 7},  {0, 8},                                                                 // 12-13
    {1, 8},  {2, 8},  {3, 8},  {4, 8},  {5, 8},                                      // 14-18
    {6, 9},  {6, 10}, {6, 11}, {6, 12}, {6, 13}, {6, 14},                           // 19-24
    {7, 14}, {8, 14},                                                                // 25-26
    {8, 13}, {8, 12}, {8, 11}, {8, 10}, {8, 9},                                      // 27-31
    {9, 8},  {10, 8}, {11, 8}, {12, 8}, {13, 8}, {14, 8},                           // 32-37
    {14, 7}, {14, 6},                                                                // 38-39
    {13, 6}, {12, 6}, {11, 6}, {10, 6}, {9, 6},                                      // 40-44
    {8, 5},  {8, 4},  {8, 3},  {8, 2},  {8, 1},  {8, 0},                            // 45-50
    {7, 0},  {6, 0},                                                                 // 51-52
}};

// Home columns from the lane entrance to the home triangle in the centre.
constexpr std::array<std::array<GridCell, rules::kHomeColumnPoints>, rules::kSeatCount> kHomeColumns = {{
    {{{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6.35f}}},
    {{{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}, {6.35f, 7}}},
    {{{7, 13}, {7, 12}, {7, 11}, {7, 10}, {7, 9}, {7, 7.65f}}},
    {{{13, 7}, {12, 7}, {11, 7}, {10, 7}, {9, 7}, {7.65f, 7}}},
}};

constexpr std::array<GridCell, rules::kSeatCount> kYardCentres = {{{2.5f, 2.5f}, {2.5f, 11.5f}, {11.5f, 11.5f}, {11.5f, 2.5f}}};

// Lower rows draw later, so that a token in front overlaps the one behind it.
int LayerOfRow(float row) { return 20 + static_cast<int>(std::lround(14.0f - row)); }

BoardPoint PointOf(GridCell cell) { return {BoardLayout::CellCentre(cell.column, cell.row), LayerOfRow(cell.row)}; }

int ClampQuarter(int quarter) { return quarter < 0 || quarter >= rules::kSeatCount ? 0 : quarter; }

}  // namespace

Vec2 BoardLayout::CellCentre(float column, float row) {
    return {kCentre.x + (column - 7.0f) * kCell, kCentre.y + (row - 7.0f) * kCell};
}

const std::array<BoardPoint, rules::kTotalGlobalPos>& BoardLayout::MainTrack() {
    static const std::array<BoardPoint, rules::kTotalGlobalPos> track = [] {
        std::array<BoardPoint, rules::kTotalGlobalPos> points{};
        for (std::size_t i = 0; i < points.size(); ++i) points[i] = PointOf(kTrack[i]);
        return points;
    }();
    return track;
}

const std::array<BoardPoint, rules::kHomeColumnPoints>& BoardLayout::HomeColumn(int quarter) {
    static const std::array<std::array<BoardPoint, rules::kHomeColumnPoints>, rules::kSeatCount> columns = [] {
        std::array<std::array<BoardPoint, rules::kHomeColumnPoints>, rules::kSeatCount> all{};
        for (std::size_t q = 0; q < all.size(); ++q) {
            for (std::size_t i = 0; i < all[q].size(); ++i) all[q][i] = PointOf(kHomeColumns[q][i]);
        }
        return all;
    }();
    return columns[static_cast<std::size_t>(ClampQuarter(quarter))];
}

Vec2 BoardLayout::YardCentre(int quarter) {
    const GridCell centre = kYardCentres[static_cast<std::size_t>(ClampQuarter(quarter))];
    return CellCentre(centre.column, centre.row);
}

Vec2 BoardLayout::YardPlace(int quarter, int tokenId) {
    const float dx = (tokenId % 2 == 0) ? -1.0f : 1.0f;
    const float dy = (tokenId / 2 == 0) ? 1.0f : -1.0f;
    return YardCentre(quarter) + Vec2{dx * kCell, dy * kCell};
}

}  // namespace ludo::core
