'use strict';
// Board and movement rules, the same as the phone applies when it replays a
// move: positions, start offsets, which tokens may move with a throw, where a
// walk ends (including the quick-mode loop), captures, extra turns and the turn
// order. Nothing here knows about sockets or timers.
//
// A token position is relative to its player: 0 in the yard, 1 … 51 on the main
// track (1 is the player's start cell), 52 … 56 in the home column, 57 home.
// In quick mode a token whose home entrance is still closed walks a loop of 52
// cells; its position 52 is the cell just before the start cell.

const TRACK_CELLS = 52;
const LAST_TRACK_POS = 51;
const LOOP_LENGTH = 52;
const HOME_POS = 57;
const SIX = 6;
const SAFE_CELLS = new Set([1, 9, 14, 22, 27, 35, 40, 48]);

// Start offset of the player at position `index` of the player list. The list
// order is the order every phone seats the players in: with two players they
// face each other, with three or four each next player starts 13 cells behind.
function startOffset(index, playerCount) {
  if (playerCount === 2) return index === 0 ? 0 : 26;
  return (TRACK_CELLS - 13 * index) % TRACK_CELLS;
}

// Global cell 1 … 52 of a relative position, or -1 off the main track.
function globalCell(pos, offset) {
  if (pos < 1 || pos > LAST_TRACK_POS) return -1;
  const sum = pos + offset;
  return sum > TRACK_CELLS ? sum - TRACK_CELLS : sum;
}

function isSafeCell(cell) {
  return SAFE_CELLS.has(cell);
}

function newToken(pos = 0) {
  return { pos, onLoop: false };
}

// `startCellYard`: captured tokens wait on their start cell (Timer, Moves36)
// and leave it with any throw; otherwise only a six brings a token out.
function canMove(token, face, { startCellYard = false, quick = false } = {}) {
  if (face !== SIX) {
    const inYardPlace = token.pos === 0 && !startCellYard;
    return !inYardPlace && token.pos + face <= HOME_POS;
  }
  return token.pos <= LAST_TRACK_POS || (quick && token.onLoop && token.pos < LOOP_LENGTH + 1);
}

function movableTokens(player, face, options) {
  const result = [];
  player.tokens.forEach((token, index) => {
    if (canMove(token, face, options)) result.push(index);
  });
  return result;
}

// Where a walk of `face` ends. A token in the yard leaves it in one step.
function walk(token, face, { quick = false, gateOpen = true } = {}) {
  let { pos, onLoop } = token;
  const steps = pos === 0 ? 1 : face;
  if (!quick) return { pos: pos + steps, onLoop, steps };
  const onLoopPath = !gateOpen || (pos === LOOP_LENGTH && onLoop);
  const pathLength = onLoopPath ? LOOP_LENGTH : HOME_POS;
  for (let i = 0; i < steps; i += 1) {
    if (pos === pathLength && onLoop) pos = 0;
    if (pos < pathLength) pos += 1;
    onLoop = !gateOpen;
  }
  return { pos, onLoop, steps };
}

// Opponent tokens captured by a token landing on `pos` of player `moverIndex`.
// Opponents are searched in list order after the mover, token by token, as the
// mover's phone does. One or three tokens on the cell: the first is captured;
// two block; four or more are all captured.
function capturesAt(players, moverIndex, pos) {
  if (pos < 1 || pos > LAST_TRACK_POS) return [];
  const cell = globalCell(pos, players[moverIndex].offset);
  if (isSafeCell(cell)) return [];
  const found = [];
  for (let step = 1; step < players.length; step += 1) {
    const playerIndex = (moverIndex + step) % players.length;
    const player = players[playerIndex];
    if (!player.onBoard) continue;
    player.tokens.forEach((token, tokenIndex) => {
      if (globalCell(token.pos, player.offset) === cell) found.push({ playerIndex, tokenIndex, pos: token.pos });
    });
  }
  if (found.length === 2) return [];
  if (found.length === 1 || found.length === 3) return [found[0]];
  return found;
}

function hasFinished(player) {
  return player.tokens.every((token) => token.pos === HOME_POS);
}

// Moves token `tokenIndex` of player `moverIndex` by `face`, sends captured
// tokens back to position 0, and reports what happened. The caller has checked
// that the token may move. `gateOpen` is the mover's quick-mode gate.
function applyMove(players, moverIndex, tokenIndex, face, { quick = false, gateOpen = true } = {}) {
  const mover = players[moverIndex];
  const token = mover.tokens[tokenIndex];
  const from = token.pos;
  const end = walk(token, face, { quick, gateOpen });
  token.pos = end.pos;
  token.onLoop = end.onLoop;
  const reachedHome = token.pos === HOME_POS;
  const captured = reachedHome || token.pos > LAST_TRACK_POS ? [] : capturesAt(players, moverIndex, token.pos);
  for (const hit of captured) players[hit.playerIndex].tokens[hit.tokenIndex].pos = 0;
  const finished = hasFinished(mover);
  const extraTurn = !finished && (face === SIX || captured.length > 0 || reachedHome);
  return { from, to: token.pos, steps: end.steps, captured, reachedHome, finished, extraTurn };
}

// Next player in the direction of travel (down the list, wrapping), among those
// for whom `canPlay(index)` holds; the current player comes last. -1 if none.
function nextTurn(playerCount, current, canPlay) {
  for (let step = 1; step <= playerCount; step += 1) {
    const index = (current - step + playerCount * 2) % playerCount;
    if (canPlay(index)) return index;
  }
  return -1;
}

module.exports = {
  TRACK_CELLS,
  LAST_TRACK_POS,
  LOOP_LENGTH,
  HOME_POS,
  SIX,
  startOffset,
  globalCell,
  isSafeCell,
  newToken,
  canMove,
  movableTokens,
  walk,
  capturesAt,
  hasFinished,
  applyMove,
  nextTurn,
};
