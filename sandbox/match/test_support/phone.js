'use strict';
// Test support for the match servers (kept outside test/ so that the runner
// does not take it for a test): an in-memory account service, a phone's
// socket that queues what the server sends, and small helpers for reading
// "playerObject" arrays.

const { io } = require('socket.io-client');

const WAIT_MS = 8000;

// --- account service stand-in -------------------------------------------------

function memoryAccounts() {
  const users = new Map();
  const records = [];
  const credits = [];
  const view = (u) => ({ userId: u.userId, name: u.name, mobile: u.mobile, profileUrl: `http://pics/${u.userId}.png`, coins: String(u.paise / 100), isBlocked: false });
  return {
    records,
    credits,
    add(userId, rupees) {
      users.set(userId, { userId, name: `Player${userId}`, mobile: `98765${userId.padStart(5, '0')}`, paise: rupees * 100 });
    },
    coins: (userId) => users.get(userId).paise / 100,
    findUser: (userId) => (users.has(String(userId)) ? view(users.get(String(userId))) : null),
    debit(userId, amount) {
      const user = users.get(userId);
      const paise = Math.round(Number(amount) * 100);
      if (!user || !(paise > 0) || user.paise < paise) return { ok: false, error: 'insufficient balance' };
      user.paise -= paise;
      return { ok: true, taken: { mainWallet: amount, winWallet: '0' }, balances: { coins: String(user.paise / 100) } };
    },
    credit(userId, amount, reason) {
      users.get(userId).paise += Math.round(Number(amount) * 100);
      credits.push({ userId, amount, reason });
      return { ok: true, balances: { coins: String(users.get(userId).paise / 100) } };
    },
    refund(userId, taken) {
      users.get(userId).paise += Math.round(Number(taken.mainWallet) * 100 + Number(taken.winWallet) * 100);
      return { ok: true, balances: { coins: String(users.get(userId).paise / 100) } };
    },
    recordGame(game) {
      records.push(game);
      return { ok: true };
    },
  };
}

// --- a phone's socket -----------------------------------------------------------

class Phone {
  static async connect(url, userId) {
    const socket = io(url, { transports: ['websocket'], reconnection: false, forceNew: true });
    const phone = new Phone(socket, userId);
    await new Promise((resolve, reject) => {
      socket.once('connect', resolve);
      socket.once('connect_error', reject);
    });
    socket.emit('connnectsenduserid', { userId, socketId: socket.id });
    return phone;
  }

  constructor(socket, userId) {
    this.socket = socket;
    this.userId = userId;
    this.queues = new Map();
    this.waiters = [];
    socket.onAny((event, arg) => {
      if (!this.queues.has(event)) this.queues.set(event, []);
      this.queues.get(event).push(arg);
      for (const waiter of [...this.waiters]) waiter();
    });
  }

  emit(event, body) {
    this.socket.emit(event, body);
  }

  // The next `event` whose argument satisfies `accept`; earlier ones are dropped.
  next(event, accept = () => true, timeoutMs = WAIT_MS) {
    return new Promise((resolve, reject) => {
      const check = () => {
        const queue = this.queues.get(event) || [];
        while (queue.length > 0) {
          const arg = queue.shift();
          if (accept(arg)) {
            done();
            resolve(arg);
            return;
          }
        }
      };
      const timer = setTimeout(() => {
        done();
        reject(new Error(`${this.userId}: no ${event} within ${timeoutMs} ms`));
      }, timeoutMs);
      const done = () => {
        clearTimeout(timer);
        this.waiters = this.waiters.filter((w) => w !== check);
      };
      this.waiters.push(check);
      check();
    });
  }

  // The last `event` received so far (undefined if none); the queue is emptied.
  latest(event) {
    const queue = this.queues.get(event) || [];
    const last = queue[queue.length - 1];
    queue.length = 0;
    return last;
  }

  // "playerObject" arrays until one satisfies `accept`.
  table(accept = () => true) {
    return this.next('playerObject', accept);
  }

  roll(tableId, face) {
    this.emit('diceRoll', { isTest: 'Yes', diceNumber: face, tableId, userId: this.userId, playerType: 'Real', is_automove: false });
  }

  move(tableId, tokenIndex) {
    this.emit('moveToken', { status: 'active', tokenIndex, tableId, userId: this.userId, playerType: 'Real', isautomove: false });
  }

  // Catches up with the table once the turn has come to this phone.
  myTurn() {
    return this.table((list) => turnOf(list)[0] === this.userId);
  }

  // Throws, moves and returns the table the server sends afterwards. The phone
  // must have seen the table before (its own last play, or myTurn()).
  async play(tableId, face, tokenIndex) {
    this.roll(tableId, face);
    if (tokenIndex !== null) this.move(tableId, tokenIndex);
    return this.table();
  }

  close() {
    this.socket.close();
  }
}

const entryOf = (list, userId) => list.find((entry) => entry.userId === userId);
const positionOf = (list, userId, token) => entryOf(list, userId).fourToken[token].position;
const turnOf = (list) => list.filter((entry) => entry.isturn === 1).map((entry) => entry.userId);
const winnerOf = (list) => list.filter((entry) => entry.isWin === 1).map((entry) => entry.userId);
const joinBody = (userId, roomId, extra = {}) => ({
  userId, roomId, players: '2', color: 'Blue', type: 'Real', gameMode: 'Classic', value: '10', isFree: 'No',
  playerType: 'Real', tournamentId: roomId, currentRound: '1', remainingTable: null, RoomType: null, RoomTime: null, ...extra,
});
const pause = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

async function post(url, path, body) {
  const response = await fetch(`${url}${path}`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
  const text = await response.text();
  return path === '/getCurrentTime' ? text : JSON.parse(text);
}

// Seats two phones at a fresh table of `roomId`; returns them with the start table.
async function startPair(url, ids, roomId, extra = {}) {
  const phones = [];
  for (const id of ids) {
    const phone = await Phone.connect(url, id);
    phone.emit('joinRoom', joinBody(id, roomId, extra));
    phones.push(phone);
  }
  const starts = await Promise.all(phones.map((phone) => phone.table((list) => list[0].isStart === 1)));
  return { phones, start: starts[0], tableId: starts[0][0].tableId, starts };
}

module.exports = {
  WAIT_MS, memoryAccounts, Phone, entryOf, positionOf, turnOf, winnerOf, joinBody, pause, post, startPair,
};
