/*
 * Checks who throws next and when a seat keeps the dice. The next seat is worked out from the
 * board and the current seat alone, so the tests build a board, ask for one turn after another and
 * compare the resulting order. Seats that are missing, finished or gone are passed over. The rule
 * for playing again is a separate function of the dice value and the outcome of the move.
 */
#include "core/rules/turn_order.h"

#include <gtest/gtest.h>

#include <vector>

#include "board_builder.h"

namespace ludo::core::rules {
namespace {

using test::MakeBoard;

// The seats that get the next `count` turns, starting with the first turn of a match.
std::vector<int> Order(const BoardState& board, int count) {
    bool isfirstgame = true;
    // No current seat means that the match has not begun. The answer is seat 0 or, when that seat
    // is finished, the next one in turn order, which is 3.
    std::optional<int> current = GetNextTurn(board, std::nullopt, isfirstgame);
    std::vector<int> order;
    // Ends early once no seat can play, so the list can be shorter than count.
    for (int i = 0; i < count && current; ++i) {
        order.push_back(*current);
        current = GetNextTurn(board, current, isfirstgame);
    }
    return order;
}

TEST(TurnOrder, GoesZeroThreeTwoOne) {
    EXPECT_EQ(Order(MakeBoard(), 6), (std::vector<int>{0, 3, 2, 1, 0, 3}));
}

TEST(TurnOrder, SkipsMissingFinishedAndLeftSeats) {
    struct Case {
        const char* name;
        std::vector<int> seats;
        int passed;
        int left;
        std::vector<int> order;
    };
    // A -1 means that no seat has finished or left. With seats 0 and 2 the search from 0 passes
    // the missing 3 and stops at 2, then passes the missing 1 and returns to 0.
    for (const Case& c : {Case{"TwoPlayers", {0, 2}, -1, -1, {0, 2, 0, 2}},
                          Case{"ThreePlayers", {0, 1, 2}, -1, -1, {0, 2, 1, 0}},
                          Case{"SeatThreeFinished", {0, 1, 2, 3}, 3, -1, {0, 2, 1, 0}},
                          Case{"SeatTwoLeft", {0, 1, 2, 3}, -1, 2, {0, 3, 1, 0}},
                          Case{"SeatZeroFinished", {0, 1, 2, 3}, 0, -1, {3, 2, 1, 3}}}) {
        BoardState board;
        for (int s : c.seats) {
            board.seats[static_cast<std::size_t>(s)].exists = true;
        }
        // A finished or left seat still exists on the board, so existence alone does not earn it a
        // turn.
        if (c.passed >= 0) board.seats[static_cast<std::size_t>(c.passed)].isPass = true;
        if (c.left >= 0) board.seats[static_cast<std::size_t>(c.left)].isLeft = true;
        EXPECT_EQ(Order(board, 4), c.order) << c.name;
    }
}

TEST(TurnOrder, TheCurrentSeatIsReachedLastAndNoneWhenAllAreDone) {
    BoardState board = MakeBoard();
    bool isfirstgame = false;
    board.seats[0].isPass = true;
    board.seats[1].isPass = true;
    board.seats[3].isLeft = true;
    // From 2 the search passes 1 and 0, which are finished, and 3, which has left, and so comes
    // back to 2 itself.
    EXPECT_EQ(GetNextTurn(board, 2, isfirstgame), std::optional<int>(2));
    board.seats[2].isPass = true;
    EXPECT_EQ(GetNextTurn(board, 2, isfirstgame), std::nullopt);
}

TEST(TurnOrder, PlaysAgainOnSixCaptureOrHome) {
    struct Case {
        DiceNumber value;
        bool killed, passed, nothing, finished, again;
    };
    // The last two rows fix the priority: a six does not help when nothing could move, and neither
    // a six nor a token reaching home helps a seat that has just finished.
    for (const Case& c : {Case{DiceNumber::THREE, false, false, false, false, false},
                          Case{DiceNumber::SIX, false, false, false, false, true},
                          Case{DiceNumber::TWO, true, false, false, false, true},
                          Case{DiceNumber::FOUR, false, true, false, false, true},
                          Case{DiceNumber::SIX, false, false, true, false, false},
                          Case{DiceNumber::SIX, false, true, false, true, false}}) {
        EXPECT_EQ(PlaysAgain(c.value, c.killed, c.passed, c.nothing, c.finished), c.again)
            << FaceValue(c.value) << c.killed << c.passed << c.nothing << c.finished;
    }
}

}  // namespace
}  // namespace ludo::core::rules
