'use strict';
// One table: its seats, the wait while they fill, the start, players leaving,
// dropping and coming back, and the end. The turn cycle itself is TurnCycle's;
// money and bookkeeping go through the hooks the lobby passes in:
//   charge(table)          -> user ids whose entry could not be taken
//   refund(table)          gives back what charge took (a start that failed)
//   settle(table, winner)  pays the winner, records the match
//   walkover(table, seats) wait ended on a tournament table; those seats advance
//   seatRemoved(table, userId), closed(table)
//   changed(table)         the table changed; a started table is saved (snapshot())
//
// Phases: waiting -> running -> ended (or waiting -> ended when nobody came).
// A started table is saved before every change reaches the phones, so that a
// server that was killed can take it up again (Table.restore, resume()). The
// saved phase tells how far it had got: "starting" (entries being taken),
// "running", "settling" (a winner named, money being paid) or "refunding"
// (shut-down, entries being given back).

const crypto = require('node:crypto');
const rules = require('./rules');
const protocol = require('./protocol');
const { variantOf } = require('./variants');
const { Timers } = require('./timers');
const { TurnCycle } = require('./turn_cycle');

const TOKENS = 4;
const SNAPSHOT_VERSION = 1;

function makeSeat(identity, socketId, variant, lives) {
  return {
    userId: identity.userId,
    userName: identity.userName,
    mobile: identity.mobile,
    image: identity.image,
    isBot: Boolean(identity.isBot),
    socketId: identity.isBot ? null : socketId,
    connected: !identity.isBot,
    status: 'Active',
    onBoard: true,
    offset: 0,
    tokens: Array.from({ length: TOKENS }, () => rules.newToken(variant.startPos)),
    lives,
    score: 0,
    kills: 0,
    dice: [],
    diceTotal: 0,
    firstMover: false,
    entryTaken: null, // what the entry debit took, for a refund
  };
}

// A seat as saved: everything but the connection.
function savedSeat(seat) {
  const { socketId, connected, tokens, dice, ...rest } = seat;
  return { ...rest, tokens: tokens.map((token) => ({ ...token })), dice: [...dice] };
}

// A saved seat taken up again: nobody is connected yet.
function restoredSeat(saved) {
  return {
    ...saved,
    socketId: null,
    connected: false,
    tokens: saved.tokens.map((token) => ({ ...token })),
    dice: [...(saved.dice || [])],
  };
}

class Table {
  // config: { id, kind: 'public'|'private'|'tournament', matchKey (tables players are
  //   matched into), ownerId (private), gameType, quick, seatCount, entryPaise, commission,
  //   roomId, roomTime, waitTicks, whenWaitEnds: 'bots'|'dissolve'|'walkover',
  //   tournament: { id, round } | null }
  // `saved`: a snapshot to take up again instead of opening a new table.
  constructor(config, { timing, random, log, transport, roster, hooks }, saved = null) {
    this.config = config;
    this.id = config.id;
    this.matchId = saved ? saved.matchId : crypto.randomUUID();
    this.variant = variantOf(config.gameType);
    this.timing = timing;
    this.random = random;
    this.log = log;
    this.transport = transport;
    this.roster = roster;
    this.hooks = hooks;
    this.timers = new Timers(log);
    this.seats = [];
    this.phase = 'waiting';
    this.cycle = null;
    this.closing = null; // { kind: 'settle', winner } | { kind: 'refund' }
    this.waitLeft = config.waitTicks;
    if (saved) {
      this.seats = saved.seats.map(restoredSeat);
      this.phase = saved.phase === 'running' ? 'running' : 'ended';
      if (saved.phase === 'settling') this.closing = { kind: 'settle', winner: saved.winner };
      if (saved.phase === 'refunding') this.closing = { kind: 'refund' };
      if (this.phase === 'running') this.cycle = new TurnCycle(this, saved.cycle);
      return;
    }
    this.timers.every('wait', timing.tickMs, () => this.waitTick());
  }

  // A table saved by a server that stopped without closing it.
  static restore(saved, deps) {
    if (!saved || saved.version !== SNAPSHOT_VERSION || !Array.isArray(saved.seats) || !saved.config
      || (saved.phase === 'running' && !saved.cycle)) {
      throw new Error('unreadable table snapshot');
    }
    return new Table(saved.config, deps, saved);
  }

  get isFull() {
    return this.seats.length >= this.config.seatCount;
  }

  indexOf(userId) {
    return this.seats.findIndex((seat) => seat.userId === userId);
  }

  seatOf(userId) {
    return this.seats[this.indexOf(userId)] || null;
  }

  humans() {
    return this.seats.filter((seat) => !seat.isBot);
  }

  // --- saving --------------------------------------------------------------

  savedPhase() {
    if (this.closing) return this.closing.kind === 'settle' ? 'settling' : 'refunding';
    return this.phase === 'running' ? 'running' : 'starting';
  }

  snapshot() {
    return {
      version: SNAPSHOT_VERSION,
      matchId: this.matchId,
      config: { ...this.config },
      phase: this.savedPhase(),
      winner: this.closing && this.closing.kind === 'settle' ? this.closing.winner : -1,
      seats: this.seats.map(savedSeat),
      cycle: this.cycle ? this.cycle.snapshot() : null,
    };
  }

  // Saves the table (a started one; the lobby decides) before the change is sent.
  changed() {
    this.hooks.changed(this);
  }

  // --- sending -------------------------------------------------------------

  sendTo(seat, event, arg) {
    if (seat.isBot || !seat.connected || !seat.socketId) return;
    this.transport.emit(seat.socketId, event, arg);
  }

  // Everyone still at the table, eliminated players included; not those who left.
  broadcast(event, arg, exceptIndex = -1) {
    this.seats.forEach((seat, index) => {
      if (index !== exceptIndex && seat.status !== 'Left') this.sendTo(seat, event, arg);
    });
  }

  playerObjectFor(seat, { turn = -1, winner = -1, isStart = false } = {}) {
    return protocol.playerObject(this.seats, {
      tableId: this.id,
      turn,
      winner,
      isStart,
      moves36: this.variant.diceList,
      recipientId: seat.userId,
    });
  }

  sendPlayerObject(flags = {}, only = null) {
    for (const seat of only ? [only] : this.seats) {
      if (seat.status !== 'Left') this.sendTo(seat, 'playerObject', this.playerObjectFor(seat, flags));
    }
  }

  // --- waiting -------------------------------------------------------------

  add(identity, socketId) {
    if (this.phase !== 'waiting' || this.isFull) return false;
    const seat = makeSeat(identity, socketId, this.variant, this.timing.lives);
    this.seats.push(seat);
    this.log.info(`table ${this.id}: ${seat.isBot ? 'bot' : 'player'} ${seat.userId} seated (${this.seats.length}/${this.config.seatCount})`);
    this.sendPlayerObject();
    this.sendTo(seat, 'startRoundWaiting', this.waitLeft);
    if (this.isFull) this.start();
    return true;
  }

  // A player who is still waiting takes the socket of a new connection.
  rebindWaiting(userId, socketId) {
    const seat = this.seatOf(userId);
    if (this.phase !== 'waiting' || !seat) return false;
    seat.socketId = socketId;
    seat.connected = true;
    this.sendPlayerObject({}, seat);
    this.sendTo(seat, 'startRoundWaiting', this.waitLeft);
    return true;
  }

  // A public or tournament table nobody waits at any more closes at once;
  // a private one stays open for its code until its wait ends.
  removeWaiting(userId) {
    const index = this.indexOf(userId);
    if (index < 0) return;
    this.seats.splice(index, 1);
    this.hooks.seatRemoved(this, userId);
    if (this.config.kind !== 'private' && this.humans().length === 0) this.dissolve();
    else this.sendPlayerObject();
  }

  waitTick() {
    this.waitLeft -= 1;
    if (this.waitLeft > 0) {
      this.broadcast('startRoundWaiting', this.waitLeft);
      return;
    }
    this.timers.clear('wait');
    if (this.config.whenWaitEnds === 'bots' && this.humans().length > 0) {
      this.fillWithBots();
      this.start();
      return;
    }
    this.broadcast('startRoundWaiting', 0);
    const waited = this.humans();
    this.dissolve();
    if (this.config.whenWaitEnds === 'walkover') this.hooks.walkover(this, waited);
  }

  fillWithBots() {
    while (!this.isFull) {
      const identity = this.roster.next(this.seats.map((seat) => seat.userName));
      this.seats.push(makeSeat(identity, null, this.variant, this.timing.lives));
      this.log.info(`table ${this.id}: bot ${identity.userId} seated`);
    }
  }

  // Ends a table that never started.
  dissolve() {
    this.phase = 'ended';
    this.timers.clearAll();
    for (const seat of this.humans()) this.hooks.seatRemoved(this, seat.userId);
    this.seats = [];
    this.hooks.closed(this);
  }

  // --- start ---------------------------------------------------------------

  start() {
    this.timers.clear('wait');
    this.changed(); // "starting": a restart gives back what was taken
    for (const userId of this.hooks.charge(this)) {
      const seat = this.seatOf(userId);
      this.sendTo(seat, 'startRoundWaiting', -1);
      this.seats.splice(this.indexOf(userId), 1);
      this.hooks.seatRemoved(this, userId);
    }
    if (!this.isFull) {
      if (this.config.whenWaitEnds === 'bots' && this.humans().length > 0) {
        this.fillWithBots();
      } else {
        this.hooks.refund(this);
        this.broadcast('startRoundWaiting', 0);
        this.dissolve();
        return;
      }
    }
    this.phase = 'running';
    this.seats.forEach((seat, index) => {
      seat.offset = rules.startOffset(index, this.seats.length);
    });
    this.log.info(`table ${this.id}: ${this.config.gameType}${this.config.quick ? ' quick' : ''} match starts with ${this.seats.map((s) => s.userId).join(', ')}`);
    this.cycle = new TurnCycle(this);
    this.cycle.start();
  }

  // --- leaving and coming back ---------------------------------------------

  leave(userId) {
    const index = this.indexOf(userId);
    if (index < 0) return;
    if (this.phase === 'waiting') {
      this.removeWaiting(userId);
      return;
    }
    if (this.phase !== 'running') return;
    this.timers.clear(`resume:${userId}`);
    this.log.info(`table ${this.id}: player ${userId} left`);
    this.hooks.seatRemoved(this, userId);
    this.cycle.takeOff(index, 'Left');
  }

  disconnected(userId, socketId) {
    const seat = this.seatOf(userId);
    if (!seat || seat.socketId !== socketId) return;
    if (this.phase === 'waiting') {
      this.removeWaiting(userId);
      return;
    }
    if (this.phase !== 'running' || seat.status === 'Left') return;
    seat.connected = false;
    this.log.info(`table ${this.id}: player ${userId} dropped; holding the seat`);
    this.timers.after(`resume:${userId}`, this.timing.resumeWindow * this.timing.tickMs, () => this.leave(userId));
  }

  // True when the player still sits at this running table; the new socket then
  // takes the seat and receives the table as it stands.
  reconnect(userId, socketId) {
    const seat = this.seatOf(userId);
    if (this.phase !== 'running' || !seat || seat.status === 'Left') return false;
    this.timers.clear(`resume:${userId}`);
    seat.socketId = socketId;
    seat.connected = true;
    this.cycle.rewindThrow(this.indexOf(userId));
    this.log.info(`table ${this.id}: player ${userId} reconnected`);
    return true;
  }

  // A running table taken up again after a restart: every player still at it
  // is treated as dropped, with the whole resume window from now, and play
  // goes on (bots throw, the turn's countdown starts again).
  resume() {
    if (this.phase !== 'running') return;
    for (const seat of this.humans()) {
      if (seat.status === 'Left') continue;
      this.timers.after(`resume:${seat.userId}`, this.timing.resumeWindow * this.timing.tickMs, () => this.leave(seat.userId));
    }
    this.log.info(`table ${this.id}: taken up again; waiting for ${this.humans().filter((s) => s.status !== 'Left').map((s) => s.userId).join(', ') || 'nobody'}`);
    this.cycle.resume();
  }

  sendState(userId) {
    const seat = this.seatOf(userId);
    if (seat && this.cycle) this.sendPlayerObject({ turn: this.cycle.current }, seat);
  }

  // --- play ----------------------------------------------------------------

  actingIndex(userId, socketId) {
    const index = this.indexOf(userId);
    if (this.phase !== 'running' || index < 0 || this.seats[index].socketId !== socketId) return -1;
    return index;
  }

  roll(userId, socketId, face) {
    const index = this.actingIndex(userId, socketId);
    if (index >= 0) this.cycle.roll(index, face);
  }

  move(userId, socketId, tokenIndex) {
    const index = this.actingIndex(userId, socketId);
    if (index >= 0) this.cycle.move(index, tokenIndex);
  }

  chat(userId, message) {
    const seat = this.seatOf(userId);
    if (!seat || seat.status === 'Left' || this.phase === 'ended') return false;
    if (!this.seats.some((other) => other.userId === message.to)) return false;
    this.broadcast('sendMessage', message);
    return true;
  }

  // --- end -----------------------------------------------------------------

  finish(winner) {
    if (this.phase !== 'running') return;
    this.closing = { kind: 'settle', winner };
    this.changed(); // the result is kept before anyone hears of it
    this.phase = 'ended';
    this.timers.clearAll();
    const seat = this.seats[winner];
    this.log.info(`table ${this.id}: winner ${seat ? seat.userId : 'none'}`);
    if (seat && seat.isBot) this.broadcast('isBotWinner', 'Yes');
    this.sendPlayerObject({ winner });
    this.completeSettlement();
  }

  // Pays and records the result named in `closing` and closes the table;
  // after a restart this finishes a settlement that was under way.
  completeSettlement() {
    this.hooks.settle(this, this.closing.winner);
    for (const other of this.humans()) if (other.status !== 'Left') this.hooks.seatRemoved(this, other.userId);
    this.hooks.closed(this);
  }

  // Server shut-down: a started table is marked as being refunded first, so a
  // restart after a shut-down cut short does not play it on.
  markRefunding() {
    if (this.phase !== 'running') return;
    this.closing = { kind: 'refund' };
    this.changed();
  }

  // Stops every timer without settling (server shut-down).
  shutdown() {
    this.phase = 'ended';
    this.timers.clearAll();
  }
}

module.exports = { Table, SNAPSHOT_VERSION };
