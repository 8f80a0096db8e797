/*
 * Checks the arithmetic that maps a seat's own positions onto the shared track of 52 cells and
 * back, along with safe cells, lanes and the seats in play. Position 0 is the yard, 1 to 51 lie on
 * the track, and 52 to 57 lead home. A global cell is the position plus the seat's offset, folded
 * into 1 to 52, or -1 off the track. Tables pin single values, while loops compare the functions
 * with each other over whole ranges.
 */
#include "core/rules/board_geometry.h"

#include <gtest/gtest.h>

#include "core/rules/board_state.h"

namespace ludo::core::rules {
namespace {

TEST(BoardGeometry, SeatTableGivesQuarterOffsetAndStartCell) {
    struct Case {
        int seat, quarter, offset, startCell;
    };
    // The offset is 13 cells per quarter and the start cell is one more. Seat 1 has quarter 3, so
    // 3 * 13 = 39 and its start is 40. Quarters run against the seat numbers.
    for (const Case& c :
         {Case{0, 0, 0, 1}, Case{1, 3, 39, 40}, Case{2, 2, 26, 27}, Case{3, 1, 13, 14}}) {
        EXPECT_EQ(QuarterOfSeat(c.seat), c.quarter) << c.seat;
        EXPECT_EQ(StartOffsetOfSeat(c.seat), c.offset) << c.seat;
        EXPECT_EQ(GlobalPos(1, StartOffsetOfSeat(c.seat)), c.startCell) << c.seat;
        EXPECT_TRUE(IsSafeCell(c.startCell));
    }
}

TEST(BoardGeometry, GlobalPosFoldsIntoTheTrackAndIsAbsentOffIt) {
    struct Case {
        int pos, offset, global;
    };
    // 51 + 39 = 90 folds to 90 - 52 = 38. A sum of exactly 52 stays 52, and 53 becomes 1. Position
    // 52 gives -1 although its sum could be folded, because it is already in the home column.
    for (const Case& c :
         {Case{51, 39, 38}, Case{52, 39, -1}, Case{0, 13, -1}, Case{57, 0, -1}, Case{26, 26, 52},
          Case{27, 26, 1}, Case{51, 0, 51}, Case{13, 39, 52}, Case{14, 39, 1}}) {
        EXPECT_EQ(GlobalPos(c.pos, c.offset), c.global) << c.pos << " + " << c.offset;
    }
}

TEST(BoardGeometry, TrackPosOfGlobalFindsThePositionOnEveryCell) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const int offset = StartOffsetOfSeat(seat);
        for (int cell = 1; cell <= kTotalGlobalPos; ++cell) {
            // Finds the inverse by trying each position. It stays -1 for the one cell a seat
            // skips, as 51 track positions cover 51 of the 52 cells.
            int expected = -1;
            for (int pos = 0; pos <= kEndPos; ++pos) {
                if (GlobalPos(pos, offset) == cell) expected = pos;
            }
            EXPECT_EQ(TrackPosOfGlobal(cell, offset), expected)
                << "seat " << seat << " cell " << cell;
        }
    }
    // A seat's tokens never stand on the cell behind its start cell: they turn into
    // the home column before it.
    EXPECT_EQ(TrackPosOfGlobal(13, 13), -1);
    // 14 + 39 = 53, which folds to cell 1.
    EXPECT_EQ(TrackPosOfGlobal(1, 39), 14);
}

TEST(BoardGeometry, SafeCellsAreTheSameFromEveryStartCell) {
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // Ends at the last track position, since GlobalPos has no cell to compare beyond it. Safe
        // cells must repeat every 13 cells for this to hold: position 9 with offset 13 is cell 22.
        for (int pos = 1; pos <= kLastTrackPos; ++pos) {
            EXPECT_EQ(IsSafeCell(pos), IsSafeCell(GlobalPos(pos, StartOffsetOfSeat(seat))))
                << "seat " << seat << " pos " << pos;
        }
    }
    int safe = 0;
    for (int g = 1; g <= kTotalGlobalPos; ++g) safe += IsSafeCell(g) ? 1 : 0;
    EXPECT_EQ(safe, 8);
}

TEST(BoardGeometry, StopPointsIncludeEverythingPastTheTrack) {
    struct Case {
        int pos;
        bool safe;
    };
    // The yard at 0 is not a stop point, but everything from 52 on is.
    for (const Case& c :
         {Case{0, false}, Case{1, true}, Case{9, true}, Case{10, false}, Case{48, true},
          Case{49, false}, Case{51, false}, Case{52, true}, Case{57, true}}) {
        EXPECT_EQ(IsOnStopPoint(c.pos), c.safe) << c.pos;
    }
}

TEST(BoardGeometry, CapturablePositionsAreTheTrackOffTheSafeCells) {
    // Runs past both ends of the valid positions, so that values below 0 or beyond 57 are also
    // refused.
    for (int pos = -2; pos <= 70; ++pos)
        EXPECT_EQ(IsCapturablePos(pos), pos >= 1 && !IsOnStopPoint(pos)) << pos;
}

TEST(BoardGeometry, LanesFollowTheTable) {
    int horizontal = 0;
    for (int g = 1; g <= kTotalGlobalPos; ++g) horizontal += IsHorizontalLaneCell(g) ? 1 : 0;
    // One term per unbroken run, 30 cells in all. The final 1 is cell 52, which continues the run
    // starting at cell 1 across the seam.
    EXPECT_EQ(horizontal, 5 + 3 + 6 + 6 + 3 + 6 + 1);
    struct Case {
        int cell;
        bool horizontal;
    };
    for (const Case& c : {Case{1, true}, Case{6, false}, Case{11, true}, Case{25, false},
                          Case{26, true}, Case{51, false}, Case{52, true}}) {
        EXPECT_EQ(IsHorizontalLaneCell(c.cell), c.horizontal) << c.cell;
    }
    // The argument is a seat's start offset, not its number. Seats facing each other share a
    // direction.
    EXPECT_TRUE(IsHorizontalHomeColumn(0));
    EXPECT_TRUE(IsHorizontalHomeColumn(26));
    EXPECT_FALSE(IsHorizontalHomeColumn(13));
    EXPECT_FALSE(IsHorizontalHomeColumn(39));
}

TEST(BoardGeometry, MainTrackIndexWrapsFromTheQuarterStart) {
    // Counts from 0, unlike the global cells: 3 * 13 + 12 = 51, one more wraps to 0, and 2 * 13 +
    // 50 = 76 gives 24.
    EXPECT_EQ(MainTrackIndex(0, 0), 0);
    EXPECT_EQ(MainTrackIndex(3, 12), 51);
    EXPECT_EQ(MainTrackIndex(3, 13), 0);
    EXPECT_EQ(MainTrackIndex(2, 50), 24);
}

TEST(BoardGeometry, SeatsInPlayByPlayerCount) {
    using Seats = std::array<bool, kSeatCount>;
    struct Case {
        int players, userIndex;
        Seats seats;
    };
    // Two players sit opposite each other. With three, the empty seat is 3 minus the user's index,
    // and -1 gives the same seats as index 0.
    for (const Case& c :
         {Case{2, -1, {true, false, true, false}}, Case{3, -1, {true, true, true, false}},
          Case{3, 0, {true, true, true, false}}, Case{3, 1, {true, true, false, true}},
          Case{3, 2, {true, false, true, true}}, Case{4, -1, {true, true, true, true}}}) {
        EXPECT_EQ(SeatsInPlay(c.players, c.userIndex), c.seats) << c.players << "/" << c.userIndex;
    }
}

}  // namespace
}  // namespace ludo::core::rules
