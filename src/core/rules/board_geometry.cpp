/*
 * Maps seats to quarters and start offsets, and track cells to stacking lanes and list indices.
 */
#include "core/rules/board_geometry.h"

#include <array>

namespace ludo::core::rules {

namespace {

constexpr std::array<int, kSeatCount> kSeatQuarter = {0, 3, 2, 1};

}  // namespace

int QuarterOfSeat(int seat) {
    // A seat outside 0 ... 3 falls back to quarter 0.
    if (seat < 0 || seat >= kSeatCount) return 0;
    return kSeatQuarter[static_cast<std::size_t>(seat)];
}

int StartOffsetOfSeat(int seat) {
    return kCellsPerQuarter * QuarterOfSeat(seat);
}

bool IsHorizontalLaneCell(int g) {
    return (g >= 1 && g <= 5) || (g >= 11 && g <= 13) || (g >= 19 && g <= 24) ||
           (g >= 26 && g <= 31) || (g >= 37 && g <= 39) || (g >= 45 && g <= 50) || g == 52;
}

bool IsHorizontalHomeColumn(int globalValue) {
    return globalValue == 0 || globalValue == 26;
}

// Quarter 3 with 20 steps gives 59 % 52 = 7. A negative sum keeps its sign under %, so -1 becomes
// 51.
int MainTrackIndex(int quarter, int steps) {
    const int index = (kCellsPerQuarter * quarter + steps) % kTotalGlobalPos;
    return index < 0 ? index + kTotalGlobalPos : index;
}

}  // namespace ludo::core::rules
