/*
 * Checks how a token advances on the board, in classic and in quick mode, and what state a capture
 * leaves it in. A walk is planned once for a dice value and then carried out step by step on the
 * same token, and the positions passed are compared with lists written by hand. Walking changes
 * the token in place, so a second walk in a test starts where the first one ended. In quick mode
 * the seat's capture flag decides whether the token keeps circling or may turn into its home
 * column.
 */
#include "core/rules/movement.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/rules/movability.h"

namespace ludo::core::rules {
namespace {

// The flag acts as the gate to the home column: while it is false a quick-mode token stays on the
// loop of cells 1 to 52.
SeatState QuickSeat(bool gateOpen) {
    SeatState seat;
    seat.exists = true;
    seat.isQick = true;
    seat.isOneTokenKilled = gateOpen;
    return seat;
}

// Walks a planned move step by step and returns the positions passed.
std::vector<int> Walk(TokenState& token, const SeatState& seat, DiceNumber value) {
    // Path and step count are fixed here, before the first step, and hold for the whole walk.
    const WalkPlan plan = PlanWalk(token, seat, value);
    std::vector<int> passed;
    for (int i = 0; i < plan.steps; ++i) {
        // A refused step adds no position, so the length of the list is the number of steps really
        // taken, which can be less than the plan asked for.
        if (StepForward(token, plan.path, seat)) passed.push_back(token.currentPos);
    }
    return passed;
}

struct WalkCase {
    const char* name;
    int from;
    DiceNumber value;
    std::vector<int> passed;
};

class ClassicWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ClassicWalk, StepsAlongTheSeatPath) {
    const WalkCase& c = GetParam();
    SeatState seat;
    seat.exists = true;
    // Position 0 doubles as the yard, so the yard flag follows from the start position. In the
    // yard case a six buys one step, onto 1, not six steps.
    TokenState token{c.from, c.from == 0, false};
    EXPECT_EQ(Walk(token, seat, c.value), c.passed);
    EXPECT_FALSE(token.onYardPlace);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClassicWalk,
    ::testing::Values(
        WalkCase{"YardLeavesInOneStep", 0, DiceNumber::SIX, {1}},
        WalkCase{"Track", 20, DiceNumber::THREE, {21, 22, 23}},
        WalkCase{"IntoTheHomeColumn", 50, DiceNumber::THREE, {51, 52, 53}},
        WalkCase{"FiftyOneWithSixGoesHome", 51, DiceNumber::SIX, {52, 53, 54, 55, 56, 57}},
        WalkCase{"FiftyTwoWithFiveGoesHome", 52, DiceNumber::FIVE, {53, 54, 55, 56, 57}}),
    [](const auto& info) { return std::string(info.param.name); });

// Outside quick mode WalkAll moves in one go; it must end where the steps end.
TEST(ClassicWalk, AWholeWalkEndsWhereItsStepsEnd) {
    SeatState seat;
    seat.exists = true;
    // The range starts below the yard and ends past the last position, so both ways of walking
    // must also agree on positions no token should have and on values that overshoot.
    for (int from = -1; from <= kEndPos + 1; ++from) {
        for (int face = 1; face <= 6; ++face) {
            for (bool onYardPlace : {true, false}) {
                const DiceNumber value = *DiceNumberFromFace(face);
                TokenState walked{from, onYardPlace, false};
                // The copy has to be taken before WalkAll changes the token, or the two walks
                // would start from different states.
                TokenState stepped = walked;
                const int taken = WalkAll(walked, seat, value);
                EXPECT_EQ(taken, static_cast<int>(Walk(stepped, seat, value).size()))
                    << from << " + " << face;
                EXPECT_EQ(walked.currentPos, stepped.currentPos) << from << " + " << face;
                EXPECT_EQ(walked.onYardPlace, stepped.onYardPlace) << from << " + " << face;
            }
        }
    }
}

TEST(QuickModeWalk, BeforeTheFirstCaptureTheTokenCirclesTheLoop) {
    const SeatState seat = QuickSeat(false);
    TokenState token{51, false, true};
    // From 51 the three steps give 52, then 1 and 2: the loop wraps after 52 instead of going on
    // to 53.
    EXPECT_EQ(Walk(token, seat, DiceNumber::THREE), (std::vector<int>{52, 1, 2}));
    EXPECT_TRUE(token.onQuickModePath);

    TokenState fromYard{0, true, false};
    EXPECT_EQ(Walk(fromYard, seat, DiceNumber::SIX), (std::vector<int>{1}));
    EXPECT_TRUE(fromYard.onQuickModePath);
}

TEST(QuickModeWalk, AfterTheFirstCaptureTheTokenEntersTheHomeColumn) {
    const SeatState seat = QuickSeat(true);
    TokenState token{50, false, false};
    EXPECT_EQ(Walk(token, seat, DiceNumber::THREE), (std::vector<int>{51, 52, 53}));
    EXPECT_FALSE(token.onQuickModePath);
}

TEST(QuickModeWalk, ATokenOnTheLastLoopCellWhenTheGateOpensGoesOnAroundOnce) {
    SeatState seat = QuickSeat(false);
    TokenState token{49, false, true};
    EXPECT_EQ(Walk(token, seat, DiceNumber::THREE), (std::vector<int>{50, 51, 52}));
    // The gate opens while the token stands on 52 with its loop flag still set. A six is movable
    // because it stays on the loop; in the home column 52 + 6 = 58 would overshoot 57.
    seat.isOneTokenKilled = true;
    EXPECT_TRUE(CheckMovableToken(token, seat, DiceNumber::SIX));
    EXPECT_EQ(Walk(token, seat, DiceNumber::FOUR), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(token.onQuickModePath);
    // Back on 49 with the loop flag cleared by the previous walk, the same four now passes 52 and
    // enters the column at 53.
    token.currentPos = 49;
    EXPECT_EQ(Walk(token, seat, DiceNumber::FOUR), (std::vector<int>{50, 51, 52, 53}));
}

TEST(QuickModeWalk, AClosedGateLeavesAHomeColumnTokenWithoutAPoint) {
    // The gate may close again (server data) while a token stands in its home column:
    // the loop has no point there and the token stays put.
    const SeatState seat = QuickSeat(false);
    TokenState token{54, false, false};
    EXPECT_TRUE(Walk(token, seat, DiceNumber::TWO).empty());
    EXPECT_EQ(token.currentPos, 54);
}

TEST(CapturedToken, ClassicGoesToTheYardAndNeedsASix) {
    TokenState token{30, false, false};
    ReturnCapturedToken(token, false);
    SeatState seat;
    seat.exists = true;
    EXPECT_EQ(token.currentPos, 0);
    EXPECT_TRUE(token.onYardPlace);
    EXPECT_FALSE(CheckMovableToken(token, seat, DiceNumber::FIVE));
    EXPECT_TRUE(CheckMovableToken(token, seat, DiceNumber::SIX));
}

TEST(CapturedToken, TimerStaysOnItsStartCellAndReentersWithAnyValue) {
    SeatState seat;
    seat.exists = true;
    for (int face = 1; face <= 6; ++face) {
        TokenState token{30, false, false};
        ReturnCapturedToken(token, true);
        EXPECT_EQ(token.currentPos, 0);
        // Position 0 without the yard flag is what frees the token from needing a six; even a six
        // then takes it just one step, to 1.
        EXPECT_FALSE(token.onYardPlace);
        const DiceNumber value = *DiceNumberFromFace(face);
        ASSERT_TRUE(CheckMovableToken(token, seat, value)) << face;
        EXPECT_EQ(Walk(token, seat, value), (std::vector<int>{1})) << face;
    }
}

}  // namespace
}  // namespace ludo::core::rules
