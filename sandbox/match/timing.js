'use strict';
// Waits and countdowns of the match servers. Countdowns are counted in ticks
// and sent to the phones as "seconds"; a tick is one second normally and
// 200 ms in test mode, so test matches run five times faster while the
// numbers on the wire stay the same. Any value can be overridden through the
// `timing` option.

const NORMAL = {
  tickMs: 1000,
  matchmakingWait: 30, // ticks before server bots fill a public table
  privateWait: 600, // ticks a private table waits for its players
  turnTime: 16, // ticks per turn (throw and move)
  resumeWindow: 60, // ticks a dropped player may reconnect within
  lives: 4, // "totalLifes" at the start; the phone shows one less
  botRollDelayMs: [1000, 2000],
  botMoveDelayMs: [600, 1200],
  noMoveDelayMs: 1000, // pause before the turn passes when nothing can move
  tournamentJoinWindowMs: 120000, // a round can be entered this long after its start
  tournamentRegistrationCloseMs: 600000, // registration closes this long before round 1
  tournamentRoundGapMs: 300000, // next round starts this long after the previous ended
};

const TEST = {
  ...NORMAL,
  tickMs: 200,
  matchmakingWait: 5,
  privateWait: 50,
  resumeWindow: 10,
  botRollDelayMs: [20, 40],
  botMoveDelayMs: [20, 40],
  noMoveDelayMs: 0,
  tournamentJoinWindowMs: 20000,
  tournamentRegistrationCloseMs: 0,
  tournamentRoundGapMs: 1000,
};

function resolveTiming(testMode, overrides = {}) {
  const timing = { ...(testMode ? TEST : NORMAL) };
  for (const [key, value] of Object.entries(overrides || {})) {
    if (!(key in timing)) throw new Error(`unknown timing option ${key}`);
    timing[key] = value;
  }
  return timing;
}

function randomBetween([low, high], random) {
  return low + Math.floor(random() * (high - low + 1));
}

module.exports = { resolveTiming, randomBetween, NORMAL, TEST };
