'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { RateLimit, createLimits, LIMITS } = require('../rate_limit');

function fakeClock() {
  const clock = () => clock.now;
  clock.now = 0;
  return clock;
}

test('rate limit: a few per window, the window slides, keys apart, drops logged sparingly', () => {
  const clock = fakeClock();
  const lines = [];
  const limit = new RateLimit('chat', { max: 3, windowMs: 1000 }, { log: { info: (l) => lines.push(l) }, clock });
  const steps = [
    // [at ms, key, allowed]
    [0, 'a', true], [0, 'a', true], [100, 'a', true], [100, 'a', false], [0, 'b', true],
    [999, 'a', false], [1000, 'a', true], [1000, 'a', true], [1000, 'a', false], [1100, 'a', true], [1100, 'a', false],
  ];
  for (const [at, key, allowed] of steps) {
    clock.now = at;
    assert.equal(limit.allow(key, `user ${key}`), allowed, `${key} at ${at}`);
  }
  assert.deepEqual(lines, [
    'chat of user a over 3 per 1000 ms: 1 dropped',
    'chat of user a over 3 per 1000 ms: 3 dropped',
  ]);
});

test('rate limit: 200 a second for two seconds lets through the cap of each window', () => {
  const clock = fakeClock();
  const lines = [];
  const limit = new RateLimit('chat', LIMITS.chat, { log: { info: (l) => lines.push(l) }, clock });
  let allowed = 0;
  for (let at = 0; at < 2000; at += 5) {
    clock.now = at;
    if (limit.allow('seat', 'seat')) allowed += 1;
  }
  assert.equal(allowed, 2 * LIMITS.chat.max);
  assert.equal(lines.length, 2, 'one log line per window');
  assert.equal(lines[1], `chat of seat over ${LIMITS.chat.max} per 1000 ms: ${200 - LIMITS.chat.max} dropped`);
});

test('rate limit: forgotten keys make room; overrides apply per kind', () => {
  const clock = fakeClock();
  const limits = createLimits({ gift: { max: 1 } }, { log: { info() {} }, clock });
  assert.equal(limits.gift.max, 1);
  assert.equal(limits.gift.windowMs, LIMITS.gift.windowMs);
  assert.equal(limits.chat.max, LIMITS.chat.max);
  for (let i = 0; i < 6000; i += 1) limits.chat.allow(`seat-${i}`, 'x');
  clock.now = 5000;
  limits.chat.allow('late', 'x');
  assert.ok(limits.chat.keys.size < 1000, `${limits.chat.keys.size} keys held`);
});
