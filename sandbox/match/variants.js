'use strict';
// What each game type changes on top of the board rules: where tokens start,
// how a match is won, whether scores, a match clock or fixed dice lists exist,
// and how scores move.
//
// Scores (Timer and Moves36): one point per cell moved, 56 for a token reaching
// home, 10 per capture; a captured token's owner loses the points that token
// had earned since it last left its start.

const { HOME_POS } = require('./rules');

const GAME_TYPES = ['Classic', 'Timer', 'Moves36', 'LudoEkGoti'];

const HOME_BONUS = 56;
const CAPTURE_BONUS = 10;
const MOVES36_DICE = 36;

const VARIANTS = {
  Classic: { startPos: 0, startCellYard: false, scores: false, clock: false, diceList: false, oneToken: false },
  Timer: { startPos: 1, startCellYard: true, scores: true, clock: true, diceList: false, oneToken: false },
  Moves36: { startPos: 1, startCellYard: true, scores: true, clock: false, diceList: true, oneToken: false },
  LudoEkGoti: { startPos: 0, startCellYard: false, scores: false, clock: false, diceList: false, oneToken: true },
};

function variantOf(gameType) {
  const variant = VARIANTS[gameType];
  if (!variant) throw new Error(`unknown game type ${gameType}`);
  return { name: gameType, ...variant };
}

// Classic, Timer and Moves36: all four tokens home. LudoEkGoti: the first one.
function hasWon(variant, seat) {
  const home = seat.tokens.filter((token) => token.pos === HOME_POS).length;
  return variant.oneToken ? home > 0 : home === seat.tokens.length;
}

function scoreMove(variant, seats, moverIndex, tokenIndex, outcome) {
  if (!variant.scores) return;
  const mover = seats[moverIndex];
  const token = mover.tokens[tokenIndex];
  token.earned = (token.earned || 0) + outcome.steps;
  mover.score += outcome.steps + (outcome.reachedHome ? HOME_BONUS : 0) + CAPTURE_BONUS * outcome.captured.length;
  for (const hit of outcome.captured) {
    const victim = seats[hit.playerIndex];
    const lost = victim.tokens[hit.tokenIndex];
    victim.score = Math.max(0, victim.score - (lost.earned || 0));
    lost.earned = 0;
  }
}

// The best placed of the seats for which `eligible(index)` holds: highest
// score, then most tokens home, then the furthest advanced, then list order.
function leader(seats, eligible) {
  let best = -1;
  let bestKey = null;
  seats.forEach((seat, index) => {
    if (!eligible(index)) return;
    const key = [
      seat.score,
      seat.tokens.filter((token) => token.pos === HOME_POS).length,
      seat.tokens.reduce((sum, token) => sum + token.pos, 0),
    ];
    if (bestKey === null || compareKeys(key, bestKey) > 0) {
      best = index;
      bestKey = key;
    }
  });
  return best;
}

function compareKeys(a, b) {
  for (let i = 0; i < a.length; i += 1) if (a[i] !== b[i]) return a[i] - b[i];
  return 0;
}

module.exports = { GAME_TYPES, HOME_BONUS, CAPTURE_BONUS, MOVES36_DICE, variantOf, hasWon, scoreMove, leader };
