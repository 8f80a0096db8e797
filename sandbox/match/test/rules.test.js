'use strict';
// The board rules, scores and the Moves36 dice-list scrambling, without sockets.

const test = require('node:test');
const assert = require('node:assert/strict');
const rules = require('../rules');
const { variantOf, hasWon, scoreMove, leader } = require('../variants');
const { encodeDiceList, decodeDiceList } = require('../dice_list');
const { publicMobile, readInt, readTableId } = require('../protocol');
const { prizeOf } = require('../money');

const player = (offset, positions, extra = {}) => ({
  offset,
  onBoard: true,
  tokens: positions.map((pos) => ({ pos, onLoop: false })),
  score: 0,
  ...extra,
});

test('start offsets follow the seating of every phone', () => {
  const offsets = (count) => Array.from({ length: count }, (_, i) => rules.startOffset(i, count));
  assert.deepEqual(offsets(2), [0, 26]);
  assert.deepEqual(offsets(3), [0, 39, 26]);
  assert.deepEqual(offsets(4), [0, 39, 26, 13]);
});

test('global cells', () => {
  const cases = [[51, 39, 38], [52, 39, -1], [0, 13, -1], [1, 0, 1], [26, 26, 52], [27, 26, 1]];
  for (const [pos, offset, cell] of cases) assert.equal(rules.globalCell(pos, offset), cell, `${pos}+${offset}`);
});

test('which tokens may move', () => {
  const cases = [
    // [pos, face, options, expected]
    [0, 5, {}, false],
    [0, 6, {}, true],
    [52, 5, {}, true],
    [52, 6, {}, false],
    [51, 6, {}, true],
    [57, 1, {}, false],
    [0, 3, { startCellYard: true }, true],
  ];
  for (const [pos, face, options, expected] of cases) {
    assert.equal(rules.canMove({ pos, onLoop: false }, face, options), expected, `${pos} with ${face}`);
  }
  assert.equal(rules.canMove({ pos: 52, onLoop: true }, 6, { quick: true }), true, 'the quick loop takes a six at 52');
});

test('walks, including the quick-mode loop', () => {
  const cases = [
    // [token, face, options, end position]
    [{ pos: 0, onLoop: false }, 6, {}, 1],
    [{ pos: 0, onLoop: false }, 3, {}, 1],
    [{ pos: 52, onLoop: false }, 5, {}, 57],
    [{ pos: 51, onLoop: true }, 3, { quick: true, gateOpen: false }, 2],
    [{ pos: 50, onLoop: true }, 3, { quick: true, gateOpen: true }, 53],
    [{ pos: 52, onLoop: true }, 3, { quick: true, gateOpen: true }, 3],
  ];
  for (const [token, face, options, end] of cases) assert.equal(rules.walk(token, face, options).pos, end, JSON.stringify([token, face, options]));
});

test('captures: one or three opponents lose the first, two block, safe cells protect', () => {
  // Mover at offset 0 lands on position 5 (cell 5); opponents at offset 26 stand on cell 5 at position 31.
  const landing = (others) => {
    const players = [player(0, [4, 0, 0, 0]), ...others];
    return rules.applyMove(players, 0, 0, 1).captured.map((hit) => [hit.playerIndex, hit.tokenIndex]);
  };
  assert.deepEqual(landing([player(26, [31, 0, 0, 0])]), [[1, 0]]);
  assert.deepEqual(landing([player(26, [31, 31, 0, 0])]), []);
  assert.deepEqual(landing([player(39, [18, 0, 0, 0]), player(26, [31, 0, 0, 0])]), []);
  assert.deepEqual(landing([player(39, [18, 18, 0, 0]), player(26, [31, 0, 0, 0])]), [[1, 0]]);
  const safe = [player(0, [8, 0, 0, 0]), player(26, [35, 0, 0, 0])];
  assert.deepEqual(rules.applyMove(safe, 0, 0, 1).captured, [], 'cell 9 is safe');
  const left = [player(0, [4, 0, 0, 0]), player(26, [31, 0, 0, 0], { onBoard: false })];
  assert.deepEqual(rules.applyMove(left, 0, 0, 1).captured, [], 'a player who left is off the board');
});

test('extra turns: six, capture or home, but not when the player has just finished', () => {
  const cases = [
    [[player(0, [10, 0, 0, 0])], 6, true],
    [[player(0, [10, 0, 0, 0])], 3, false],
    [[player(0, [54, 0, 0, 0])], 3, true],
    [[player(0, [54, 57, 57, 57])], 3, false],
    [[player(0, [4, 0, 0, 0]), player(26, [31, 0, 0, 0])], 1, true],
  ];
  for (const [players, face, extra] of cases) assert.equal(rules.applyMove(players, 0, 0, face).extraTurn, extra);
});

test('turn order runs down the list and skips players who cannot play', () => {
  const order = [];
  let current = 0;
  for (let i = 0; i < 4; i += 1) {
    current = rules.nextTurn(4, current, (index) => index !== 2);
    order.push(current);
  }
  assert.deepEqual(order, [3, 1, 0, 3]);
  assert.equal(rules.nextTurn(2, 0, () => false), -1);
});

test('winning by game type', () => {
  const oneHome = player(0, [57, 3, 0, 0]);
  assert.equal(hasWon(variantOf('LudoEkGoti'), oneHome), true);
  assert.equal(hasWon(variantOf('Classic'), oneHome), false);
  assert.equal(hasWon(variantOf('Classic'), player(0, [57, 57, 57, 57])), true);
});

test('scores: steps, home bonus, captures cost the victim what the token earned', () => {
  const timer = variantOf('Timer');
  const seats = [player(0, [1, 1, 1, 1]), player(26, [1, 1, 1, 1])];
  seats[1].tokens[0] = { pos: 31, onLoop: false, earned: 30 };
  seats[1].score = 40;
  seats[0].tokens[0].pos = 4;
  const outcome = rules.applyMove(seats, 0, 0, 1);
  scoreMove(timer, seats, 0, 0, outcome);
  assert.equal(seats[0].score, 1 + 10);
  assert.equal(seats[1].score, 10);
  assert.equal(seats[1].tokens[0].pos, 0);
  assert.equal(leader(seats, () => true), 0);
});

test('dice lists: the scrambling is reversed with the same user id', () => {
  // "6,1" XOR "121" gives the bytes 07 1e 00.
  assert.equal(encodeDiceList([6, 1], '12'), Buffer.from([0x07, 0x1e, 0x00]).toString('base64'));
  assert.deepEqual(decodeDiceList(encodeDiceList([6, 1], '12'), '12'), [6, 1]);
  const list = [3, 6, 1, 2, 5, 4, 4, 6];
  assert.deepEqual(decodeDiceList(encodeDiceList(list, '90817'), '90817'), list);
  assert.notDeepEqual(decodeDiceList(encodeDiceList(list, '90817'), '90818'), list);
});

test('wire helpers', () => {
  assert.equal(publicMobile('9876543210'), '98******10');
  assert.equal(publicMobile('1111111111'), '1111111111');
  assert.equal(readInt('6'), 6);
  assert.equal(readInt('6.5'), null);
  assert.equal(readInt(true), null);
  assert.equal(readTableId('00123'), '123');
  assert.equal(readTableId('12a'), null);
  assert.equal(prizeOf(1000, 3, 10), 2700);
  assert.equal(prizeOf(1000, 4, 10), 3600);
});
