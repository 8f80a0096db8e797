'use strict';
// The match servers killed in the middle of matches (SIGKILL: no clean close)
// and started again on the same data directory and ports: the phones come
// back with "userReconnect", the tables are as they were and play goes on;
// a seat nobody comes back to is lost when the window (counted from the
// restart) ends; money is settled once. The servers run in a child process on
// the sandbox's real account service.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const Database = require('better-sqlite3');
const { MatchProcess } = require('../test_support/match_process');
const { Phone, entryOf, positionOf, turnOf, winnerOf, joinBody, pause } = require('../test_support/phone');
const { decodeDiceList } = require('../dice_list');
const { FILE_NAME } = require('../table_store');

// 100 ms ticks: matchmaking 0.3 s, a turn 8 s, the resume window 3 s.
const TIMING = { tickMs: 100, matchmakingWait: 3, turnTime: 80, resumeWindow: 30 };
const WINDOW_MS = TIMING.resumeWindow * TIMING.tickMs;
const RECONNECTED = 'Reconnect Success';
const NOT_RECONNECTED = 'Reconnect Failed: table not found';

function dataDir(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'match-restart-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  return dir;
}

// Every run is killed at the end of its test, whatever happened.
async function start(t, dir, ports) {
  const run = await MatchProcess.start({ dataDir: dir, timing: TIMING, ports });
  t.after(() => run.kill());
  return run;
}

// The saved tables of each server, read from the file itself.
function savedTables(dir) {
  const db = new Database(path.join(dir, FILE_NAME), { fileMustExist: true });
  try {
    const rows = db.prepare('SELECT server, COUNT(*) AS n FROM live_tables GROUP BY server').all();
    const steps = db.prepare('SELECT COUNT(*) AS n FROM money_steps').get().n;
    return { ...Object.fromEntries(rows.map((row) => [row.server, row.n])), steps };
  } finally {
    db.close();
  }
}

const phones = [];
test.after(() => { for (const phone of phones) phone.close(); });

async function phone(url, userId) {
  const p = await Phone.connect(url, userId);
  phones.push(p);
  return p;
}

async function join(url, userId, roomId) {
  const p = await phone(url, userId);
  p.emit('joinRoom', joinBody(userId, roomId));
  const startList = await p.table((list) => list[0].isStart === 1);
  return { phone: p, tableId: startList[0].tableId, start: startList };
}

// A phone coming back: the user announced, then "userReconnect" with its table.
async function comeBack(url, userId, tableId) {
  const p = await phone(url, userId);
  p.emit('userReconnect', { userId, tableId, playerType: 'Real' });
  return { phone: p, message: await p.next('userReconnectMsg') };
}

// The table when the turn is the user's: the start itself, or a later one.
const atOwnTurn = (match, userId) => (turnOf(match.start)[0] === userId ? match.start : match.phone.myTurn());

const withoutStart = (list) => list.map(({ isStart, ...entry }) => entry);

test('killed in mid-match, the servers come back with the tables as they were and play goes on', async (t) => {
  const dir = dataDir(t);
  const first = await start(t, dir);
  const [x, timerUser, movesUser] = await Promise.all(['9000000001', '9000000002', '9000000003']
    .map((mobile) => first.call('addUser', { mobile, rupees: 100 })));
  const classic = first.servers.classic.url;
  const moves36 = first.servers.moves36.url;

  // Classic against a bot: a six brings token 0 out, a three takes it on; the
  // bot plays; the kill comes when the turn is back with the phone.
  const match = await join(classic, x, '101');
  const bot = match.start.find((entry) => entry.userId !== x).userId;
  let list = match.start;
  let moves = 0;
  let botSinceMyMove = false;
  for (let steps = 0; !(turnOf(list)[0] === x && moves >= 2 && botSinceMyMove); steps += 1) {
    assert.ok(steps < 60, 'the match got going');
    if (turnOf(list)[0] === x) {
      list = await match.phone.play(match.tableId, [6, 3][moves] ?? 1, 0);
      moves += 1;
      botSinceMyMove = false;
    } else {
      list = await match.phone.table();
      botSinceMyMove = true;
    }
  }
  const beforeClassic = list;

  // A Timer match and a Moves36 match, each at its player's turn.
  const timer = await join(classic, timerUser, '201');
  const beforeTimer = await atOwnTurn(timer, timerUser);
  const moves36Match = await join(moves36, movesUser, '301');
  const beforeMoves = await atOwnTurn(moves36Match, movesUser);
  await pause(1500); // the Timer clock runs on
  const clockBefore = timer.phone.latest('roomRoundWaiting');
  assert.ok(clockBefore < 300 - 10, `clock ran (${clockBefore})`);
  assert.equal(savedTables(dir).classic, 2);

  const ended = await first.kill();
  assert.equal(ended.signal, 'SIGKILL');
  const second = await start(t, dir, first.samePorts);
  assert.equal(second.servers.classic.url, classic);

  // Each phone comes back to its table as it stood.
  const back = await comeBack(classic, x, match.tableId);
  assert.match(back.message, /Reconnect Success/);
  const afterClassic = await back.phone.table();
  assert.equal(afterClassic[0].tableId, match.tableId);
  assert.deepEqual(withoutStart(afterClassic), withoutStart(beforeClassic));

  const timerBack = await comeBack(classic, timerUser, timer.tableId);
  assert.equal(timerBack.message, RECONNECTED);
  assert.deepEqual(withoutStart(await timerBack.phone.table()), withoutStart(beforeTimer));
  const clockAfter = await timerBack.phone.next('roomRoundWaiting');
  assert.ok(clockAfter <= clockBefore && clockAfter > clockBefore - 20, `the clock goes on from ${clockBefore}, not afresh (${clockAfter})`);

  const movesBack = await comeBack(moves36, movesUser, moves36Match.tableId);
  assert.equal(movesBack.message, RECONNECTED);
  assert.deepEqual(withoutStart(await movesBack.phone.table()), withoutStart(beforeMoves));

  // Play goes on: the same user's throws, then the bot's.
  const token0 = positionOf(afterClassic, x, 0);
  list = await back.phone.play(match.tableId, 6, 0);
  assert.equal(positionOf(list, x, 0), token0 > 0 ? token0 + 6 : 1, 'a six moves token 0 on (or out, if it was captured)');
  assert.deepEqual(turnOf(list), [x], 'a six throws again');
  list = await back.phone.play(match.tableId, 1, 0);
  if (turnOf(list)[0] === x) list = await back.phone.play(match.tableId, 1, 0); // a capture throws again
  assert.equal(turnOf(list)[0], bot);
  assert.equal((await back.phone.next('diceResult')).userId, bot, 'the bot plays after the restart');

  // The Moves36 list is the one from before the kill.
  const ownBefore = entryOf(beforeMoves, movesUser);
  const listBefore = decodeDiceList(ownBefore.dv, movesUser);
  movesBack.phone.roll(moves36Match.tableId, 6);
  movesBack.phone.move(moves36Match.tableId, 0);
  const movesAfter = await movesBack.phone.table();
  assert.equal(positionOf(movesAfter, movesUser, 0), positionOf(beforeMoves, movesUser, 0) + listBefore[0]);
  assert.deepEqual(decodeDiceList(entryOf(movesAfter, movesUser).dv, movesUser), listBefore.slice(1));

  // Nothing was charged twice: one entry each.
  for (const userId of [x, timerUser, movesUser]) {
    const entries = (await second.call('ledger', { userId })).filter((row) => row.reason.startsWith('entry fee'));
    assert.equal(entries.length, 1, `one entry fee for ${userId}`);
  }
});

test('the resume window starts at the restart; after it the seat is lost and the match ends once', async (t) => {
  const dir = dataDir(t);
  const first = await start(t, dir);
  const [y, z] = await Promise.all(['9000000011', '9000000012'].map((mobile) => first.call('addUser', { mobile, rupees: 100 })));
  const classic = first.servers.classic.url;
  const ekGoti = first.servers.ekGoti.url;
  const yMatch = await join(classic, y, '101');
  const zMatch = await join(ekGoti, z, '401');
  assert.equal(await first.call('coins', { userId: z }), 90);
  await first.kill();

  // Down for longer than the window: it counts from the restart.
  await pause(WINDOW_MS + 500);
  const second = await start(t, dir, first.samePorts);
  const yBack = await comeBack(classic, y, yMatch.tableId);
  assert.equal(yBack.message, RECONNECTED);
  assert.equal((await yBack.phone.table())[0].tableId, yMatch.tableId);

  // Nobody comes back to the Ek Goti table: once the window is over the seat
  // is gone, the bot is left and wins; the entry stays taken, no prize.
  await pause(WINDOW_MS + 800);
  const zBack = await comeBack(ekGoti, z, zMatch.tableId);
  assert.equal(zBack.message, NOT_RECONNECTED);
  const zBackAny = await comeBack(ekGoti, z, '');
  assert.equal(zBackAny.message, NOT_RECONNECTED);
  const games = await second.call('games', { userId: z });
  assert.deepEqual(games.map((game) => [game.tableId, game.isWin]), [[zMatch.tableId, 'Loss']]);
  assert.equal(await second.call('coins', { userId: z }), 90);
  const saved = savedTables(dir);
  assert.equal(saved.ekGoti, undefined, 'the ended table is no longer kept');
  assert.equal(saved.classic, 1, 'the table played on is still kept');

  // Killed again: the ended match is not played or settled a second time.
  await second.kill();
  const third = await start(t, dir, first.samePorts);
  assert.deepEqual((await third.call('games', { userId: z })).length, 1);
  assert.equal(await third.call('coins', { userId: z }), 90);
  assert.equal((await comeBack(ekGoti, z, zMatch.tableId)).message, NOT_RECONNECTED);
});

test('a match won after a restart pays its prize once, also across a further kill', async (t) => {
  const dir = dataDir(t);
  const first = await start(t, dir);
  const [a, b] = await Promise.all(['9000000021', '9000000022'].map((mobile) => first.call('addUser', { mobile, rupees: 200 })));
  const classic = first.servers.classic.url;
  const pa = await phone(classic, a);
  const pb = await phone(classic, b);
  pa.emit('joinRoom', joinBody(a, '103'));
  pb.emit('joinRoom', joinBody(b, '103'));
  const startList = await pa.table((list) => list[0].isStart === 1);
  await pb.table((list) => list[0].isStart === 1);
  const tableId = startList[0].tableId;
  assert.deepEqual(startList.map((entry) => entry.userId).sort(), [a, b].sort());
  assert.equal(await first.call('coins', { userId: a }), 100);
  await first.kill();

  const second = await start(t, dir, first.samePorts);
  const aBack = await comeBack(classic, a, tableId);
  assert.equal(aBack.message, RECONNECTED);
  const final = await aBack.phone.table((list) => winnerOf(list).length > 0);
  assert.deepEqual(winnerOf(final), [a]);
  assert.equal(entryOf(final, b).status, 'Left');
  await pause(200);
  const settled = async (run) => ({
    coins: [await run.call('coins', { userId: a }), await run.call('coins', { userId: b })],
    games: [(await run.call('games', { userId: a })).map((g) => [g.isWin, g.prize]), (await run.call('games', { userId: b })).map((g) => [g.isWin, g.prize])],
    prizes: (await run.call('ledger', { userId: a })).filter((row) => row.reason === `prize, table ${tableId}`).length,
  });
  const once = { coins: [280, 100], games: [[['Win', 18000]], [['Loss', 0]]], prizes: 1 };
  assert.deepEqual(await settled(second), once, 'entry 100 each, prize 180 to the winner');
  assert.deepEqual(savedTables(dir), { steps: 0 });

  await second.kill();
  const third = await start(t, dir, first.samePorts);
  await pause(WINDOW_MS + 300);
  assert.deepEqual(await settled(third), once, 'nothing paid or recorded again');
  assert.equal((await comeBack(classic, a, tableId)).message, NOT_RECONNECTED);
});

test('a clean stop gives the entries back and leaves nothing to take up', async (t) => {
  const dir = dataDir(t);
  const first = await start(t, dir);
  const c = await first.call('addUser', { mobile: '9000000031', rupees: 100 });
  const classic = first.servers.classic.url;
  const match = await join(classic, c, '101');
  assert.equal(await first.call('coins', { userId: c }), 90);
  assert.equal(savedTables(dir).classic, 1);
  const ended = await first.stop();
  assert.equal(ended.code, 0);
  assert.deepEqual(savedTables(dir), { steps: 0 });

  const second = await start(t, dir, first.samePorts);
  assert.equal((await comeBack(classic, c, match.tableId)).message, NOT_RECONNECTED);
  assert.equal(await second.call('coins', { userId: c }), 100);
  const moves = (await second.call('ledger', { userId: c })).filter((row) => row.reason.endsWith(`table ${match.tableId}`));
  assert.deepEqual(moves.map((row) => [row.reason.split(',')[0], row.delta]), [['entry fee', -1000], ['refund', 1000]]);
});
