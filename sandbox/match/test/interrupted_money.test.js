'use strict';
// Money steps cut short by a kill: the table store is left as a server that
// died at that moment would leave it, then the servers start on it. A step
// already made is never made again; a step that was under way is not repeated
// but logged; entries of a start or a shut-down cut short are given back once.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { startMatchServers } = require('..');
const { openTableStore } = require('../table_store');
const { memoryAccounts, startPair, pause } = require('../test_support/phone');

const TIMING = { tickMs: 100, matchmakingWait: 5, turnTime: 50, resumeWindow: 10 };
const PORTS = { classic: 0, moves36: 0, ekGoti: 0, tournament: 0 };
const TAKEN = { mainWallet: '10', winWallet: '0' };

const accounts = memoryAccounts();
const lines = [];
const log = { info: (text) => lines.push(`info ${text}`), error: (text) => lines.push(`error ${text}`) };
let dir;
let saved; // a running two-player table as the store keeps it

// The servers on the data directory; closed at the end of the test whatever happens.
async function start(t) {
  const servers = await startMatchServers({ testMode: true, accounts, log, timing: TIMING, ports: PORTS, dataDir: dir });
  if (t) t.after(() => servers.close());
  return servers;
}

function withStore(fn) {
  const store = openTableStore(dir);
  try {
    return fn(store);
  } finally {
    store.close();
  }
}

// Leaves the store as a server killed at that point would: the saved table,
// its seats given to `users`, in `phase`, and these money steps
// ([step, 'begun'|'done', result]).
function leave(tableId, matchId, phase, users, steps, change = {}) {
  const seats = saved.snapshot.seats.map((seat, index) => ({ ...seat, userId: users[index] }));
  withStore((store) => {
    store.save('classic', tableId, matchId, {
      ...saved.snapshot, config: { ...saved.snapshot.config, id: tableId }, matchId, phase, seats, ...change,
    });
    for (const [step, state, result] of steps) {
      store.beginStep(matchId, step);
      if (state === 'done') store.finishStep(matchId, step, result);
    }
  });
}

const savedRows = () => withStore((store) => store.load('classic').length);
const coins = (...ids) => ids.map((id) => accounts.coins(id));

test.before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'match-money-'));
  for (let id = 201; id <= 211; id += 1) accounts.add(String(id), 100);
  const servers = await start();
  const { phones, tableId } = await startPair(servers.servers.classic.url, ['201', '202'], '101');
  [saved] = withStore((store) => store.load('classic'));
  assert.equal(saved.tableId, tableId);
  assert.equal(saved.snapshot.phase, 'running');
  const steps = withStore((store) => store.steps(saved.matchId));
  assert.deepEqual(steps.map((row) => [row.step, row.state, row.result.ok]), [['entry:201', 'done', true], ['entry:202', 'done', true]]);
  assert.deepEqual(coins('201', '202'), [90, 90]);
  await servers.close();
  for (const phone of phones) phone.close();
  assert.deepEqual(coins('201', '202'), [100, 100], 'a clean close gives the entries back');
  assert.equal(savedRows(), 0);
});

test.after(() => fs.rmSync(dir, { recursive: true, force: true }));

test('a settlement cut short is completed without paying or recording twice', async (t) => {
  leave('55550001', 'match-settle', 'settling', ['201', '202'], [
    ['entry:201', 'done', { ok: true, taken: TAKEN }],
    ['entry:202', 'done', { ok: true, taken: TAKEN }],
    ['prize:201', 'done', { ok: true }],
    ['record:201', 'begun'],
  ], { winner: 0 });
  await start(t);
  const records = accounts.records.filter((game) => game.tableId === '55550001');
  assert.deepEqual(records.map((game) => [game.userId, game.isWin, game.prize]), [['202', 'Loss', '0']]);
  assert.equal(accounts.credits.filter((credit) => credit.reason.includes('55550001')).length, 0, 'the prize is not paid again');
  assert.deepEqual(coins('201', '202'), [100, 100]);
  assert.ok(lines.some((line) => line.startsWith('error') && line.includes('55550001') && line.includes('record of 201') && line.includes('check the account by hand')));
  assert.equal(savedRows(), 0);
});

test('a start cut short gives back the entries that were taken, once', async (t) => {
  leave('55550002', 'match-start', 'starting', ['203', '204'], [
    ['entry:203', 'done', { ok: true, taken: TAKEN }],
    ['entry:204', 'begun'],
  ]);
  let servers = await start(t);
  await servers.close();
  assert.deepEqual(coins('203', '204'), [110, 100], 'the taken entry back; the one under way not guessed at');
  assert.ok(lines.some((line) => line.startsWith('error') && line.includes('entry of 204') && line.includes('check the account by hand')));
  servers = await start(t);
  await pause(50);
  await servers.close();
  assert.deepEqual(coins('203', '204'), [110, 100], 'not given back twice');
});

test('a shut-down cut short finishes its refunds without repeating the ones made', async (t) => {
  leave('55550003', 'match-stop', 'refunding', ['205', '206'], [
    ['entry:205', 'done', { ok: true, taken: TAKEN }],
    ['entry:206', 'done', { ok: true, taken: TAKEN }],
    ['refund:205', 'done', { ok: true }],
  ]);
  const servers = await start(t);
  assert.equal(savedRows(), 0, 'not played on');
  await servers.close();
  assert.deepEqual(coins('205', '206'), [100, 110]);
});

test('a running table whose entry was refused for a player plays on without refunding that player', async (t) => {
  leave('55550004', 'match-run', 'running', ['207', '208'], [
    ['entry:207', 'done', { ok: true, taken: TAKEN }],
    ['entry:208', 'done', { ok: false, error: 'insufficient balance' }],
  ]);
  const servers = await start(t);
  assert.equal(savedRows(), 1, 'taken up again');
  await assert.rejects(start(t), /another match server process keeps its tables in/, 'one process per directory');
  assert.equal(savedRows(), 1, 'the refused start left the table alone');
  assert.deepEqual(coins('207', '208'), [100, 100]);
  await servers.close();
  assert.deepEqual(coins('207', '208'), [110, 100], 'the clean close refunds what was taken and nothing else');
});

test('an unreadable saved table gives back what its money steps say was taken', async (t) => {
  leave('55550005', 'match-broken', 'running', ['209', '210'], [['entry:209', 'done', { ok: true, taken: TAKEN }]], { version: 99 });
  await start(t);
  assert.deepEqual(coins('209', '210'), [110, 100]);
  assert.equal(savedRows(), 0);
  assert.ok(lines.some((line) => line.startsWith('error') && line.includes('55550005') && line.includes('could not be taken up')));
});
