#pragma once

#include "core/rules/dice_number.h"
#include "core/rules/seat_state.h"

namespace ludo::core::rules {

// Which list of points a token walks: the seat path (57 points, into the home column)
// or the quick-mode loop (52 points around the board).
enum class PathKind { Seat, QuickLoop };

int PathLength(PathKind path);
// The seat's current path: the loop while its home entrance is closed.
PathKind CurrentPathKind(const SeatState& seat);

// How a forward walk goes: which path, how many steps, whether it leaves the yard
// (a token in the yard comes out with one step whatever the value).
struct WalkPlan {
    PathKind path = PathKind::Seat;
    int steps = 0;
    bool leavesYard = false;
};

WalkPlan PlanWalk(const TokenState& token, const SeatState& seat, DiceNumber value);

// One step forward along `path`. The token's point afterwards is path entry
// `currentPos` - 1. Returns false (and leaves the token) when the path has no next
// point. In quick mode the loop closes behind its last cell and the token's on-loop
// flag follows the seat's gate after every step.
bool StepForward(TokenState& token, PathKind path, const SeatState& seat);

// Walks a whole planned move without animation; returns the steps taken.
int WalkAll(TokenState& token, const SeatState& seat, DiceNumber value);

// A captured token after its walk back: position 0, on its yard place, or (Timer,
// Moves36) standing on its start cell while counting as in the yard.
void ReturnCapturedToken(TokenState& token, bool staysOnStartCell);

}  // namespace ludo::core::rules
