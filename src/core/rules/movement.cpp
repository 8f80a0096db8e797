/*
 * Moves tokens by changing `currentPos` and the two path flags. `WalkAll` plans once, then either
 * jumps along the seat path or, for a quick-mode seat, repeats `StepForward` on the planned path.
 */
#include "core/rules/movement.h"

namespace ludo::core::rules {

namespace {

// Outside quick mode a walk is the steps of StepForward on the seat path in one go:
// forward up to the path's end, leaving the yard place once a step is taken.
int WalkSeatPath(TokenState& token, int steps) {
    if (token.currentPos < 0) return 0;
    // The target is capped at the path's end: from 54 with 5 steps it is 57, so 3 steps are taken.
    const int target =
        token.currentPos + steps < kSeatPathLength ? token.currentPos + steps : kSeatPathLength;
    const int taken = target > token.currentPos ? target - token.currentPos : 0;
    token.currentPos += taken;
    if (taken > 0) token.onYardPlace = false;
    return taken;
}

}  // namespace

int PathLength(PathKind path) {
    return path == PathKind::Seat ? kSeatPathLength : kQuickLoopLength;
}

PathKind CurrentPathKind(const SeatState& seat) {
    return seat.IsStillOnQuickModePath() ? PathKind::QuickLoop : PathKind::Seat;
}

WalkPlan PlanWalk(const TokenState& token, const SeatState& seat, DiceNumber value) {
    WalkPlan plan;
    plan.leavesYard = token.currentPos == 0;
    plan.steps = plan.leavesYard ? 1 : FaceValue(value);
    // A token on loop cell 52 with its flag still set stays on the loop for this walk, even if the
    // seat's gate has opened since.
    const bool continuesOnLoop =
        seat.isQick && token.currentPos == kQuickLoopLength && token.onQuickModePath;
    plan.path = continuesOnLoop ? PathKind::QuickLoop : CurrentPathKind(seat);
    return plan;
}

bool StepForward(TokenState& token, PathKind path, const SeatState& seat) {
    const int length = PathLength(path);
    // Position 0 here is only passed through: the increment below makes it 1, so two steps from 51
    // give 52, then 1.
    if (seat.isQick && token.currentPos == length && token.onQuickModePath) token.currentPos = 0;
    bool moved = false;
    if (token.currentPos >= 0 && token.currentPos < length) {
        ++token.currentPos;
        token.onYardPlace = false;
        moved = true;
    }
    if (seat.isQick) token.onQuickModePath = seat.IsStillOnQuickModePath();
    return moved;
}

int WalkAll(TokenState& token, const SeatState& seat, DiceNumber value) {
    // Planned before the first step, because stepping changes the position and flag that the plan
    // reads.
    const WalkPlan plan = PlanWalk(token, seat, value);
    if (!seat.isQick) return WalkSeatPath(token, plan.steps);
    int taken = 0;
    for (int i = 0; i < plan.steps; ++i) {
        if (StepForward(token, plan.path, seat)) ++taken;
    }
    return taken;
}

void ReturnCapturedToken(TokenState& token, bool staysOnStartCell) {
    token.currentPos = 0;
    token.onYardPlace = !staysOnStartCell;
}

}  // namespace ludo::core::rules
