'use strict';
// Drives the match servers over real Socket.IO and HTTP on loopback, the way
// the phone does, with an in-memory account service. Test mode with a 100 ms
// tick keeps waits short: matchmaking 0.5 s, a turn 1 s, the resume window 1 s.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const https = require('node:https');
const { execFileSync } = require('node:child_process');
const { io } = require('socket.io-client');
const { startMatchServers } = require('..');
const { DEFAULT_ROOMS } = require('../rooms');
const { LIMITS } = require('../rate_limit');
const { decodeDiceList } = require('../dice_list');
const {
  memoryAccounts, Phone, entryOf, positionOf, turnOf, winnerOf, joinBody, pause, post, startPair,
} = require('../test_support/phone');

const TIMING = { tickMs: 100, matchmakingWait: 5, turnTime: 10, resumeWindow: 10, privateWait: 50, tournamentJoinWindowMs: 2000, tournamentRoundGapMs: 300 };

// --- the servers --------------------------------------------------------------

let servers;
const accounts = memoryAccounts();
const openPhones = [];
const track = (...phones) => { openPhones.push(...phones); return phones; };

test.before(async () => {
  for (let id = 101; id <= 140; id += 1) accounts.add(String(id), 100);
  servers = await startMatchServers({
    testMode: true,
    accounts,
    timing: TIMING,
    ports: { classic: 0, moves36: 0, ekGoti: 0, tournament: 0 },
    rooms: { classic: [...DEFAULT_ROOMS.classic, { roomId: '299', roomTitle: 'Short Timer', gameType: 'Timer', entryFee: 0, players: 2, roomTime: 8 }] },
  });
});

test.after(async () => {
  for (const phone of openPhones) phone.close();
  await servers.close();
});

// --- tests --------------------------------------------------------------------

test('room lists and player counts over HTTP', async () => {
  const classic = await post(servers.servers.classic.url, '/getRoomDetails', {});
  assert.equal(classic.status, 1);
  assert.ok(classic.result.some((room) => room.isPrivate === 'Yes' && room.roomId === '191'));
  assert.ok(classic.result.every((room) => room.RoomType !== 'Timer'));
  for (const players of [2, 3, 4]) assert.ok(classic.result.some((room) => room.mode === 'Quick' && room.players === players));
  const timer = await post(servers.servers.classic.url, '/getRoomDetails', { timer: 1 });
  assert.ok(timer.result.length > 0 && timer.result.every((room) => room.RoomType === 'Timer' && Number(room.RoomTime) > 0));
  const moves = await post(servers.servers.moves36.url, '/getRoomDetails', { timer: 2 });
  assert.deepEqual(moves.result.map((room) => room.roomId), ['301', '302', '311', '391']);
  const counts = await post(servers.servers.ekGoti.url, '/get_Home_players', {});
  assert.deepEqual(Object.keys(counts).sort(), ['count2player', 'count4player', 'nontimer', 'playerCount', 'timer']);
  assert.ok(Object.values(counts).every((value) => typeof value === 'string'));
});

test('a lone player is matched with a bot after the wait and the bot plays its turns', async () => {
  const [phone] = track(await Phone.connect(servers.servers.classic.url, '101'));
  phone.emit('joinRoom', joinBody('101', '101'));
  const waiting = await phone.table();
  assert.equal(waiting[0].isStart, 0);
  assert.deepEqual(waiting.map((entry) => entry.userId), ['101']);
  assert.equal(waiting[0].mobile1, '98******01');
  const countdown = await phone.next('startRoundWaiting');
  assert.ok(countdown > 0 && countdown <= TIMING.matchmakingWait);

  const start = await phone.table((list) => list[0].isStart === 1);
  assert.equal(start.length, 2);
  const bot = start[1];
  assert.equal(bot.mobile1, '1111111111');
  assert.ok(bot.userName.length > 0);
  assert.ok(start.every((entry) => entry.status === 'Active' && entry.totalLifes === 4 && entry.fourToken.length === 4));
  assert.equal(turnOf(start).length, 1);
  assert.equal(accounts.coins('101'), 90, 'entry taken at the start');
  assert.equal(await phone.next('rollDiceTimer'), TIMING.turnTime);

  // A one cannot bring anything out, so every own turn passes to the bot.
  let list = start;
  let botThrew = null;
  for (let turns = 0; turns < 6 && botThrew === null; turns += 1) {
    if (turnOf(list)[0] === '101') list = await phone.play(start[0].tableId, 1, null);
    else {
      botThrew = await phone.next('diceResult');
      list = await phone.table((next) => turnOf(next).length === 1);
    }
  }
  assert.ok(botThrew, 'the bot threw');
  assert.equal(botThrew.userId, bot.userId);
  assert.ok(botThrew.diceNumber >= 1 && botThrew.diceNumber <= 6);

  phone.emit('leftFromTable', '');
  await pause(200);
  const record = accounts.records.find((game) => game.userId === '101');
  assert.equal(record.isWin, 'Loss');
  assert.equal(accounts.coins('101'), 90, 'no prize for leaving');
});

test('two players: relays, token table, capture, chat and a winner who is paid', async () => {
  const { phones, start, tableId } = await startPair(servers.servers.classic.url, ['102', '103'], '101');
  track(...phones);
  assert.deepEqual(start.map((entry) => entry.userId), ['102', '103']);
  const first = phones.find((phone) => phone.userId === turnOf(start)[0]);
  const second = phones.find((phone) => phone !== first);
  const seated = await post(servers.servers.classic.url, '/get_Home_players', {});
  assert.ok(Number(seated.nontimer) >= 2 && Number(seated.count2player) >= 2);

  // A six brings token 0 out; the other phone sees the throw and the move.
  let list = await first.play(tableId, 6, 0);
  assert.deepEqual(await second.next('diceResult'), { userId: first.userId, diceNumber: 6 });
  assert.deepEqual(await second.next('moveTokenResult'), { userId: first.userId, tokenIndex: 0, diceNum: 6 });
  assert.equal(positionOf(list, first.userId, 0), 1);
  assert.deepEqual(turnOf(list), [first.userId], 'a six throws again');

  for (let i = 0; i < 4; i += 1) list = await first.play(tableId, 6, 0);
  list = await first.play(tableId, 3, 0);
  assert.equal(positionOf(list, first.userId, 0), 28);
  assert.deepEqual(turnOf(list), [second.userId]);

  // A throw for another user, from the wrong socket, is ignored.
  await second.myTurn();
  first.emit('diceRoll', { diceNumber: 5, tableId, userId: second.userId, playerType: 'Real' });
  second.roll(tableId, 6);
  assert.equal((await first.next('diceResult')).diceNumber, 6);
  second.move(tableId, 0);
  list = await second.table();
  list = await second.play(tableId, 1, 0);
  assert.equal(positionOf(list, second.userId, 0), 2);
  assert.equal(positionOf(list, first.userId, 0), 0, 'captured back to the yard');
  assert.equal(entryOf(list, second.userId).isOneKill, 1);
  assert.deepEqual(turnOf(list), [second.userId], 'a capture throws again');

  // Chat reaches everyone, the sender included; a line claiming another sender does not.
  first.emit('sendMessage', { from: second.userId, to: second.userId, title: 'm', desc: 'forged', tableId, userId: first.userId, playerType: 'Real' });
  first.emit('sendMessage', { from: first.userId, to: first.userId, title: 'm', desc: 'hello', tableId, userId: first.userId, playerType: 'Real' });
  for (const phone of phones) assert.deepEqual(await phone.next('sendMessage'), { from: first.userId, to: first.userId, title: 'm', desc: 'hello' });

  // The second player brings all four tokens home in one long turn: token 0
  // from cell 2, the others out of the yard first.
  for (let token = 0; token < 4; token += 1) {
    if (token > 0) list = await second.play(tableId, 6, token);
    for (let i = 0; i < 9; i += 1) list = await second.play(tableId, 6, token);
    list = await second.play(tableId, token === 0 ? 1 : 2, token);
    assert.equal(positionOf(list, second.userId, token), 57);
  }
  assert.deepEqual(winnerOf(list), [second.userId]);
  assert.deepEqual(winnerOf(await first.table((next) => winnerOf(next).length > 0)), [second.userId]);
  assert.ok(entryOf(list, second.userId).fourToken.every((token) => token.position === 57));
  await pause(100);
  assert.equal(accounts.coins(second.userId), 108, 'entry 10 taken, prize 18 paid');
  assert.equal(accounts.coins(first.userId), 90);
  const records = accounts.records.filter((game) => game.tableId === tableId);
  assert.deepEqual(records.map((game) => [game.userId, game.isWin, game.prize]).sort(), [[first.userId, 'Loss', '0'], [second.userId, 'Win', '18']].sort());
});

test('quick mode: tokens keep circling until their player has captured', async () => {
  const { phones, start, tableId } = await startPair(servers.servers.classic.url, ['120', '121'], '103', { gameMode: 'Quick' });
  track(...phones);
  const mover = phones.find((phone) => phone.userId === turnOf(start)[0]);
  const other = phones.find((phone) => phone !== mover);
  let list;
  for (let i = 0; i < 9; i += 1) list = await mover.play(tableId, 6, 0);
  list = await mover.play(tableId, 3, 0);
  assert.equal(positionOf(list, mover.userId, 0), 52, 'the last cell of the loop');
  await other.myTurn();
  list = await other.play(tableId, 1, null);
  assert.deepEqual(turnOf(list), [mover.userId], 'nothing could move, the turn passed back');
  await mover.myTurn();
  list = await mover.play(tableId, 3, 0);
  assert.equal(positionOf(list, mover.userId, 0), 3, 'round the loop instead of into the home column');
  assert.equal(entryOf(list, mover.userId).isOneKill, 0);
});

test('a turn not taken in time passes and costs lives until a bot wins', async () => {
  const [phone] = track(await Phone.connect(servers.servers.classic.url, '104'));
  phone.emit('joinRoom', joinBody('104', '102'));
  let list = await phone.table((next) => next[0].isStart === 1);
  const lives = [entryOf(list, '104').totalLifes];
  let passedAfterTimeout = false;
  while (winnerOf(list).length === 0) {
    const mine = turnOf(list)[0] === '104';
    if (mine) assert.equal(await phone.next('rollDiceTimer', (left) => left === 0), 0);
    list = await phone.table();
    if (mine && turnOf(list)[0] !== '104') passedAfterTimeout = true;
    const now = entryOf(list, '104').totalLifes;
    if (now !== lives[lives.length - 1]) lives.push(now);
  }
  assert.ok(passedAfterTimeout, 'the turn went to the bot');
  assert.deepEqual(lives, [4, 3, 2, 1]);
  assert.equal(await phone.next('isBotWinner'), 'Yes');
  assert.equal(entryOf(list, '104').status, 'Eliminated');
  assert.equal(entryOf(list, winnerOf(list)[0]).mobile1, '1111111111');
});

test('a dropped player resumes within the window; after it the seat is lost', async () => {
  const { phones, tableId } = await startPair(servers.servers.classic.url, ['105', '106'], '103');
  const [a, b] = track(...phones);
  a.close();
  const a2 = (track(await Phone.connect(servers.servers.classic.url, '105')))[0];
  a2.emit('userReconnect', { userId: '105', tableId, playerType: 'Real' });
  assert.match(await a2.next('userReconnectMsg'), /Reconnect Success/);
  const resumed = await a2.table();
  assert.equal(resumed[0].tableId, tableId);
  assert.equal(entryOf(resumed, '105').status, 'Active');

  b.close();
  const final = await a2.table((list) => winnerOf(list).length > 0);
  assert.deepEqual(winnerOf(final), ['105']);
  assert.equal(entryOf(final, '106').status, 'Left');
  const b2 = (track(await Phone.connect(servers.servers.classic.url, '106')))[0];
  b2.emit('userReconnect', { userId: '106', tableId, playerType: 'Real' });
  assert.doesNotMatch(await b2.next('userReconnectMsg'), /Reconnect Success/);
  b2.emit('onlinePlayerCount', '');
  const counts = await b2.next('onlinePlayerCount');
  assert.ok(Number.isInteger(counts.online) && counts.online >= 1 && Number.isInteger(counts.private));
  await pause(100);
  assert.equal(accounts.coins('105'), 100 - 100 + 180, 'entry 100 taken, prize 180 paid');
});

test('private room: create, pending list, join request and approval, then the match', async () => {
  const url = servers.servers.classic.url;
  const [owner, guest] = track(await Phone.connect(url, '107'), await Phone.connect(url, '108'));
  owner.emit('createPrivateRoom', { players: '2', gameMode: 'Classic', betValue: '20', roomId: '191', isFree: 'No', playerType: 'Real' });
  const created = await owner.next('getPrivateRoomDetails');
  assert.equal(created.success, '1');
  assert.match(created.tableId, /^\d{6}$/);
  assert.deepEqual({ ...created, tableId: 'x' }, { success: '1', roomId: '191', betValue: '20', players: 2, gameMode: 'Classic', tableId: 'x' });
  const code = created.tableId;
  owner.emit('joinPrivateRoom', { userId: '107', roomId: '191', players: '2', color: 'Red', type: 'Real', gameMode: 'Classic', value: '20', tableId: code, isFree: 'No', playerType: 'Real' });
  await owner.table();

  guest.emit('getPendingMatches', { userId: '108' });
  const pending = (await guest.next('getPendingMatches')).find((room) => room.tableId === Number(code));
  assert.deepEqual({ ...pending, players1: pending.players1.length }, { tableId: Number(code), roomId: 191, matchPlayers: 2, adminCommision: 10, matchValue: 20, players: [], players1: 1 });
  const host = pending.players1[0];
  assert.equal(host.userId, 107);
  assert.equal(host.socketId, owner.socket.id);

  guest.emit('sendJoinRequest', { tableIdTOJoin: Number(code), senderUserId: 108, senderUserName: 'Someone else', senderSocketId: guest.socket.id, receiverSocketId: host.socketId });
  assert.deepEqual(await owner.next('receiveJoinRequest'), { tableIdTOJoin: Number(code), senderUserName: 'Player108', senderSocketId: guest.socket.id });
  owner.emit('acceptJoinRequest', { tableIdTOJoin: 'nope', senderSocketId: guest.socket.id });
  owner.emit('acceptJoinRequest', { tableIdTOJoin: code, senderSocketId: guest.socket.id });
  assert.deepEqual(await guest.next('approveJoinRequest'), { tableId: code });

  guest.emit('getPrivateRoomDetails', { tableId: '1' });
  assert.equal((await guest.next('getPrivateRoomDetails')).success, '0');
  guest.emit('getPrivateRoomDetails', { tableId: code });
  assert.equal((await guest.next('getPrivateRoomDetails')).tableId, code);
  guest.emit('joinPrivateRoom', { userId: '108', roomId: '191', players: '2', color: 'Blue', type: 'Real', gameMode: 'Classic', value: '20', tableId: code, isFree: 'No', playerType: 'Real' });
  const start = await guest.table((list) => list[0].isStart === 1);
  assert.equal(start[0].tableId, code);
  assert.deepEqual(start.map((entry) => entry.userId), ['107', '108']);
  assert.equal(accounts.coins('107'), 80);

  owner.emit('leftFromTable', '');
  assert.deepEqual(winnerOf(await guest.table((list) => winnerOf(list).length > 0)), ['108']);
  await pause(100);
  assert.equal(accounts.coins('108'), 80 + 36, 'entry 20, prize 36');
});

test('Moves36: each player gets the dice list scrambled with its own id, and the server keeps to it', async () => {
  const { phones, starts, tableId } = await startPair(servers.servers.moves36.url, ['109', '110'], '301');
  track(...phones);
  const lists = {};
  starts.forEach((start, i) => {
    const own = entryOf(start, phones[i].userId);
    const other = start.find((entry) => entry.userId !== phones[i].userId);
    lists[own.userId] = decodeDiceList(own.dv, own.userId);
    assert.equal(own.tdv, 36);
    assert.equal(other.dv, '');
    assert.ok(start.every((entry) => entry.fourToken.every((token) => token.position === 1)), 'tokens start on the start cell');
  });
  assert.deepEqual(lists['109'], lists['110']);
  assert.equal(lists['109'].length, 36);
  assert.ok(lists['109'].every((face) => face >= 1 && face <= 6));
  const mover = phones.find((phone) => phone.userId === turnOf(starts[0])[0]);
  const watcher = phones.find((phone) => phone !== mover);
  assert.equal(entryOf(starts[0], mover.userId).isfirstmover, 1);
  assert.equal(entryOf(starts[0], watcher.userId).isfirstmover, 0);

  const face = lists[mover.userId][0];
  mover.roll(tableId, face === 6 ? 5 : 6);
  assert.equal((await watcher.next('diceResult')).diceNumber, face, 'the list decides the face');
  mover.move(tableId, 0);
  const after = await mover.table();
  assert.deepEqual(decodeDiceList(entryOf(after, mover.userId).dv, mover.userId), lists[mover.userId].slice(1));
  assert.equal(positionOf(after, mover.userId, 0), 1 + face);
  assert.equal(entryOf(after, mover.userId).Score, String(face));
});

test('Timer: the clock counts down and the best score wins', async () => {
  const { phones, start, tableId } = await startPair(servers.servers.classic.url, ['111', '112'], '299');
  track(...phones);
  const mover = phones.find((phone) => phone.userId === turnOf(start)[0]);
  const clock = await mover.next('roomRoundWaiting');
  assert.ok(clock > 0 && clock <= 8);
  const list = await mover.play(tableId, 6, 2);
  assert.equal(entryOf(list, mover.userId).Score, '6');
  const final = await mover.table((next) => winnerOf(next).length > 0);
  assert.deepEqual(winnerOf(final), [mover.userId]);
  assert.equal(await mover.next('roomRoundWaiting', (left) => left === 0), 0);
});

test('LudoEkGoti: the first token home wins', async () => {
  const { phones, start, tableId } = await startPair(servers.servers.ekGoti.url, ['113', '114'], '401');
  track(...phones);
  const mover = phones.find((phone) => phone.userId === turnOf(start)[0]);
  let list = await mover.play(tableId, 6, 1);
  for (let i = 0; i < 9; i += 1) list = await mover.play(tableId, 6, 1);
  assert.equal(winnerOf(list).length, 0);
  list = await mover.play(tableId, 2, 1);
  assert.deepEqual(winnerOf(list), [mover.userId]);
});

test('tournament: registration, broken sessions, rounds, walkover and the winner', async (t) => {
  const cup = await startMatchServers({
    testMode: true,
    accounts,
    timing: TIMING,
    ports: { classic: 0, moves36: 0, ekGoti: 0, tournament: 0 },
    tournaments: [{ tournamentId: '7', title: 'Test cup', entryFee: 5, winningPrice: 12, seats: 2, maxPlayers: 4, startAt: Date.now() + 1500 }],
  });
  t.after(() => cup.close());
  const url = cup.servers.tournament.url;
  const ids = ['115', '116', '117'];
  for (const id of ids) assert.equal((await post(url, '/tournamentRegistration', { userId: id, tournamentId: '7' })).success, '1');
  assert.equal(accounts.coins('115'), 95);
  assert.equal((await post(url, '/tournamentRegistration', { userId: '115', tournamentId: '7' })).success, '0');
  assert.match(await post(url, '/getCurrentTime', {}), /^\d{1,2}\/\d{1,2}\/\d{4}, \d{1,2}:\d{2}:\d{2} (AM|PM)$/);
  const mine = await post(url, '/getTournamentListByUserId', { userId: '115' });
  assert.deepEqual(mine.result, [{ tournamentId: '7', round: 1, roundStatus: 'Pending' }]);

  const phones = {};
  for (const id of [...ids, '118']) phones[id] = track(await Phone.connect(url, id))[0];
  phones['115'].emit('joinTournament', joinBody('115', '7'));
  assert.doesNotMatch(await phones['115'].next('sessionMessage'), /Success/, 'the round is not open yet');
  phones['118'].emit('joinTournament', joinBody('118', '7'));
  assert.doesNotMatch(await phones['118'].next('sessionMessage'), /Success/, 'not registered');

  await pause(1600);
  for (const id of ids) phones[id].emit('joinTournament', joinBody(id, '7'));
  for (const id of ids) assert.equal(await phones[id].next('sessionMessage'), 'Success');
  const start = await phones['115'].table((list) => list[0].isStart === 1);
  assert.deepEqual(start.map((entry) => entry.userId), ['115', '116']);
  phones['115'].emit('leftFromTable', '');
  assert.deepEqual(winnerOf(await phones['116'].table((list) => winnerOf(list).length > 0)), ['116']);
  assert.equal(await phones['117'].next('startRoundWaiting', (left) => left <= 0), 0, 'alone when the round closed');

  // Round 2 between the two who went on.
  const round2 = async () => (await post(url, '/getTournaments', {})).getData.find((t) => t.tournamentId === '7');
  for (let i = 0; i < 30 && (await round2()).currentRound !== 2; i += 1) await pause(100);
  await pause(400);
  for (const id of ['116', '117']) phones[id].emit('joinTournament', joinBody(id, '7', { currentRound: '2' }));
  for (const id of ['116', '117']) assert.equal(await phones[id].next('sessionMessage'), 'Success');
  await phones['117'].table((list) => list[0].isStart === 1);
  phones['117'].emit('leftFromTable', '');
  await phones['116'].table((list) => winnerOf(list).length > 0);
  for (let i = 0; i < 40 && (await round2()).roundTimer !== 'End'; i += 1) await pause(100);
  assert.equal((await round2()).roundTimer, 'End');

  const history = await post(url, '/getWinLossTourHistory', { tournamentId: '7' });
  const byRound = (round) => history.response.filter((row) => row.round === round).map((row) => row.name).sort();
  assert.deepEqual(byRound(1), ['Player115', 'Player116', 'Player117']);
  assert.deepEqual(byRound(2), ['Player116', 'Player117']);
  assert.deepEqual(byRound(3), ['Player116']);
  assert.equal(accounts.coins('116'), 95 + 12, 'the tournament prize');
});

test('test mode echoes "bench"', async () => {
  const [phone] = track(await Phone.connect(servers.servers.classic.url, '119'));
  phone.emit('bench', { n: 42, t: 'x' });
  assert.deepEqual(await phone.next('bench'), { n: 42, t: 'x' });
});

test('with a certificate every match server, the tournament server too, speaks HTTPS and WSS', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'match-tls-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const keyPath = path.join(dir, 'key.pem');
  const certPath = path.join(dir, 'cert.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes', '-keyout', keyPath,
    '-out', certPath, '-days', '1', '-subj', '/CN=localhost', '-addext', 'subjectAltName=IP:127.0.0.1,IP:127.0.0.2'], { stdio: 'ignore' });
  const tls = { key: fs.readFileSync(keyPath), cert: fs.readFileSync(certPath) };
  const secure = await startMatchServers({ testMode: true, accounts, tls, ports: { classic: 0, moves36: 0, ekgoti: 0, tournament: 0 } });
  t.after(() => secure.close());
  assert.match(secure.servers.ekGoti.url, /^https:/);
  assert.match(secure.servers.tournament.url, /^https:\/\/127\.0\.0\.2:/);
  assert.equal(secure.ports.ekgoti, secure.servers.ekGoti.port);

  const postSecure = (url, route) => new Promise((resolve, reject) => {
    const request = https.request(`${url}${route}`, { method: 'POST', ca: tls.cert, headers: { 'content-type': 'application/json' } }, (response) => {
      let text = '';
      response.on('data', (chunk) => { text += chunk; });
      response.on('end', () => resolve(JSON.parse(text)));
    });
    request.on('error', reject);
    request.end('{}');
  });
  assert.equal((await postSecure(secure.servers.classic.url, '/getRoomDetails')).status, 1);
  assert.ok(Array.isArray((await postSecure(secure.servers.tournament.url, '/getTournaments')).getData));
  await assert.rejects(fetch(`${secure.servers.tournament.url.replace('https:', 'http:')}/getTournaments`, { method: 'POST', body: '{}' }),
    'no plain HTTP on the TLS port');

  for (const server of [secure.servers.classic, secure.servers.tournament]) {
    const socket = io(server.url, { transports: ['websocket'], reconnection: false, forceNew: true, ca: tls.cert });
    t.after(() => socket.close());
    const counts = await new Promise((resolve, reject) => {
      socket.once('connect_error', reject);
      socket.once('onlinePlayerCount', resolve);
      socket.once('connect', () => socket.emit('onlinePlayerCount', ''));
    });
    assert.deepEqual(counts, { online: 0, private: 0 }, server.url);
  }
});

test('shutting down gives back the entries of matches in play and of open tournaments', async () => {
  const local = await startMatchServers({
    testMode: true,
    accounts,
    timing: TIMING,
    ports: { classic: 0, moves36: 0, ekGoti: 0, tournament: 0 },
    tournaments: [{ tournamentId: '8', entryFee: 5, seats: 2, maxPlayers: 4, startAt: Date.now() + 3600000 }],
  });
  const { phones } = await startPair(local.servers.classic.url, ['122', '123'], '101');
  assert.equal(accounts.coins('122'), 90);
  assert.equal((await post(local.servers.tournament.url, '/tournamentRegistration', { userId: '124', tournamentId: '8' })).success, '1');
  assert.equal(accounts.coins('124'), 95);
  await local.close();
  for (const phone of phones) phone.close();
  assert.deepEqual(['122', '123', '124'].map((id) => accounts.coins(id)), [100, 100, 100]);
});

test('a chat flood of 200 lines a second reaches the table at the cap, and the match goes on', async () => {
  const { phones, tableId } = await startPair(servers.servers.classic.url, ['130', '131'], '101');
  track(...phones);
  const [flooder, victim] = phones;
  const chat = (title, to, desc) => ({ from: '130', to, title, desc, tableId, userId: '130', playerType: 'Real' });
  const started = Date.now();
  for (let i = 0; i < 200; i += 1) {
    flooder.emit('sendMessage', chat('m', '130', `line ${i}`));
    await pause(5); // eslint-disable-line no-await-in-loop
  }
  for (let i = 0; i < 200; i += 1) flooder.emit('sendMessage', chat('c', '131', 'rose'));

  // The table still plays: whoever holds the turn now throws and the other sees it.
  victim.latest('playerObject');
  const table = await victim.table();
  const mover = phones.find((phone) => phone.userId === turnOf(table)[0]);
  mover.roll(tableId, 3);
  assert.equal((await phones.find((phone) => phone !== mover).next('diceResult')).userId, mover.userId);
  await pause(200);
  const windows = Math.floor((Date.now() - started) / 1000) + 1;

  const received = victim.queues.get('sendMessage') || [];
  const lines = received.filter((message) => message.title === 'm');
  const gifts = received.filter((message) => message.title === 'c');
  assert.deepEqual(lines.slice(0, LIMITS.chat.max).map((message) => message.desc), ['line 0', 'line 1', 'line 2']);
  assert.ok(lines.length <= LIMITS.chat.max * windows, `${lines.length} lines in ${windows} window(s)`);
  assert.ok(gifts.length >= 1 && gifts.length <= LIMITS.gift.max * windows, `${gifts.length} gifts`);
  assert.ok(victim.queues.get('rollDiceTimer').length > 0, 'turn countdowns kept coming');
});

test('join requests: a burst reaches the asked player at the cap, a later approval still works', async () => {
  const url = servers.servers.classic.url;
  const [owner, guest] = track(await Phone.connect(url, '132'), await Phone.connect(url, '133'));
  owner.emit('createPrivateRoom', { players: '2', gameMode: 'Classic', betValue: '10', roomId: '191', isFree: 'No', playerType: 'Real' });
  const code = (await owner.next('getPrivateRoomDetails')).tableId;
  owner.emit('joinPrivateRoom', { userId: '132', roomId: '191', players: '2', color: 'Red', type: 'Real', gameMode: 'Classic', value: '10', tableId: code, isFree: 'No', playerType: 'Real' });
  await owner.table();
  const started = Date.now();
  for (let i = 0; i < 50; i += 1) {
    guest.emit('sendJoinRequest', { tableIdTOJoin: Number(code), senderUserId: 133, senderUserName: 'Guest', senderSocketId: guest.socket.id, receiverSocketId: owner.socket.id });
  }
  const first = await owner.next('receiveJoinRequest');
  await pause(300);
  const windows = Math.floor((Date.now() - started) / LIMITS.joinRequest.windowMs) + 1;
  const more = (owner.queues.get('receiveJoinRequest') || []).length;
  assert.ok(1 + more <= LIMITS.joinRequest.max * windows, `${1 + more} requests delivered`);
  owner.emit('acceptJoinRequest', { tableIdTOJoin: code, senderSocketId: first.senderSocketId });
  assert.deepEqual(await guest.next('approveJoinRequest'), { tableId: code });
  owner.emit('leftFromTable', '');
});

test('HTTP bodies over the limit are refused', async () => {
  const response = await fetch(`${servers.servers.classic.url}/getRoomDetails`, {
    method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ timer: 1, pad: 'x'.repeat(64 * 1024) }),
  });
  assert.equal(response.status, 413);
  assert.equal((await response.json()).status, 0);
});
