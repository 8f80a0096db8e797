#pragma once

#include <cstdint>

namespace ludo::core::rules {

// Board geometry: the 52-cell track, the four quarters, the seat table and the
// position scale of a token (0 yard, 1 ... 51 track from the seat's start cell,
// 52 ... 56 home column, 57 home).
inline constexpr int kSeatCount = 4;
inline constexpr int kTotalTokens = 4;
inline constexpr int kTotalGlobalPos = 52;
inline constexpr int kCellsPerQuarter = 13;
inline constexpr int kLastTrackPos = 51;
inline constexpr int kEndPos = 57;
inline constexpr int kSeatPathLength = 57;
inline constexpr int kQuickLoopLength = 52;
inline constexpr int kHomeColumnPoints = 6;

// Quarter of the board that a seat sits in: seats 0, 1, 2, 3 take quarters 0, 3, 2, 1.
int QuarterOfSeat(int seat);
// Start offset (`globalValue`) of a seat: 13 × its quarter.
int StartOffsetOfSeat(int seat);
// A relative position on the main track: 1 ... 51.
constexpr bool IsOnTrack(int currentPos) {
    return static_cast<unsigned>(currentPos - 1) < static_cast<unsigned>(kLastTrackPos);
}
// Global cell 1 ... 52 of a position on the main track.
constexpr int TrackCell(int currentPos, int globalValue) {
    const int sum = currentPos + globalValue;
    return sum > kTotalGlobalPos ? sum - kTotalGlobalPos : sum;
}
// Global cell 1 ... 52 of a relative position, or -1 in the yard, home column and home.
// Inline: every turn asks for it for every token on the board.
constexpr int GlobalPos(int currentPos, int globalValue) {
    return IsOnTrack(currentPos) ? TrackCell(currentPos, globalValue) : -1;
}

// The relative position 1 ... 51 whose global cell is `globalCell` for a seat with
// start offset `globalValue`, -1 when there is none (GlobalPos is one-to-one on the
// track). Its inverse is the difference of the two, or that plus 52 when the
// difference is not a track position; the choice is made without a branch, as the
// search for the tokens on a cell asks it for every seat on every landing.
constexpr int TrackPosOfGlobal(int globalCell, int globalValue) {
    const int difference = globalCell - globalValue;
    const int pos = difference + (difference < 1 ? kTotalGlobalPos : 0);
    return GlobalPos(pos, globalValue) == globalCell ? pos : -1;
}

// One bit per safe cell: 1, 9, 14, 22, 27, 35, 40, 48.
inline constexpr std::uint64_t kSafeCells = (1ULL << 1) | (1ULL << 9) | (1ULL << 14) |
                                            (1ULL << 22) | (1ULL << 27) | (1ULL << 35) |
                                            (1ULL << 40) | (1ULL << 48);

// Safe cells 1, 9, 14, 22, 27, 35, 40, 48. The set is the same counted from any
// start cell, so it holds for global cells and for relative positions alike.
constexpr bool IsSafeCell(int pos) {
    return pos >= 0 && pos < 64 && ((kSafeCells >> pos) & 1U) != 0;
}
// Safe for a relative position: a safe cell, or anything past the main track.
constexpr bool IsOnStopPoint(int pos) {
    return pos > kLastTrackPos || IsSafeCell(pos);
}
// A position where a token can be captured: on the main track, off the safe cells.
// One bit test, as the computer asks it of every opponent token on every throw.
inline constexpr std::uint64_t kCapturablePositions =
    (((1ULL << (kLastTrackPos + 1)) - 1) & ~1ULL) & ~kSafeCells;
constexpr bool IsCapturablePos(int pos) {
    return static_cast<unsigned>(pos) < 64 && ((kCapturablePositions >> pos) & 1U) != 0;
}
// Stacking lane of a main-track cell (global 1 ... 52).
bool IsHorizontalLaneCell(int globalCell);
// Stacking lane of a home column, by the seat's start offset.
bool IsHorizontalHomeColumn(int globalValue);
// Index 0 ... 51 in the board's main-track list of the cell `steps` cells after the
// start cell of `quarter`.
int MainTrackIndex(int quarter, int steps);

}  // namespace ludo::core::rules
