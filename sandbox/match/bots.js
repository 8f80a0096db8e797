'use strict';
// Server bots: their identities (marked by the mobile number "1111111111") and
// their choice of token. A bot prefers a capture, then bringing a token home,
// then leaving the yard, then a safe cell, then the furthest advance.

const rules = require('./rules');
const { BOT_MOBILE } = require('./protocol');

const BOT_NAMES = ['Aarav', 'Vihaan', 'Ishaan', 'Kabir', 'Ananya', 'Diya', 'Saanvi', 'Myra', 'Arjun', 'Riya', 'Kavya', 'Rohan'];
const FIRST_BOT_ID = 900000001;
const MAX_ID_ATTEMPTS = 100;

class BotRoster {
  // `isAccount(id)` tells whether a real account already uses an id.
  constructor(random, isAccount) {
    this.random = random;
    this.isAccount = isAccount;
    this.nextId = FIRST_BOT_ID;
  }

  // A bot id already in use (a table taken up after a restart): new bots get later ids.
  reserve(userId) {
    const id = Number(userId);
    if (Number.isSafeInteger(id) && id >= this.nextId) this.nextId = id + 1;
  }

  next(takenNames) {
    let userId = '';
    for (let attempt = 0; attempt < MAX_ID_ATTEMPTS && userId === ''; attempt += 1) {
      const candidate = String(this.nextId);
      this.nextId += 1;
      if (!this.isAccount(candidate)) userId = candidate;
    }
    if (userId === '') throw new Error('no free user id for a bot');
    const free = BOT_NAMES.filter((name) => !takenNames.includes(name));
    const names = free.length > 0 ? free : BOT_NAMES;
    const userName = names[Math.floor(this.random() * names.length)];
    return { userId, userName, mobile: BOT_MOBILE, image: '', isBot: true };
  }
}

function copyPlayers(players) {
  return players.map((player) => ({
    offset: player.offset,
    onBoard: player.onBoard,
    tokens: player.tokens.map((token) => ({ ...token })),
  }));
}

function valueOf(outcome, players, index) {
  const cell = rules.globalCell(outcome.to, players[index].offset);
  let value = outcome.to;
  if (outcome.captured.length > 0) value += 1000;
  if (outcome.reachedHome) value += 800;
  if (outcome.from === 0) value += 600;
  if (cell > 0 && rules.isSafeCell(cell)) value += 200;
  return value;
}

// `players`: the rules' view of the table; `movable`: the token indexes that may move.
function chooseToken(players, index, face, movable, moveOptions) {
  let best = movable[0];
  let bestValue = -Infinity;
  for (const tokenIndex of movable) {
    const trial = copyPlayers(players);
    const outcome = rules.applyMove(trial, index, tokenIndex, face, moveOptions);
    const value = valueOf(outcome, trial, index);
    if (value > bestValue) {
      best = tokenIndex;
      bestValue = value;
    }
  }
  return best;
}

module.exports = { BotRoster, chooseToken };
