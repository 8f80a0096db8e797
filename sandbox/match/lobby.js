'use strict';
// The tables of one match server and who sits where: public matchmaking by
// room, tournament tables, the user -> table index, leaving, dropping and
// resuming, and the player counts. A user sits at one table per server at a
// time; joining another table leaves the previous one. Private rooms are in
// private_rooms.js and use the same registry.
//
// With a table store, started tables are saved as they change and restore()
// takes them up again when the server starts after it was killed; a clean
// shutdown() gives back the entries of matches in play and clears the store.

const { Table } = require('./table');
const { BotRoster } = require('./bots');
const { toPaise } = require('./money');

function identityOf(account) {
  return {
    userId: account.userId,
    userName: String(account.name || `Player ${account.userId}`),
    mobile: String(account.mobile || ''),
    image: String(account.profileUrl || ''),
  };
}

class Lobby {
  // tournamentEvents: { ended(table, winner), walkover(table, seats) } on the tournament server.
  // store: the table store (table_store.js), or null to keep tables in memory only.
  constructor({ kind, catalogue, timing, random, log, transport, accounts, settlement, tournamentEvents = null, store = null }) {
    this.kind = kind;
    this.catalogue = catalogue;
    this.timing = timing;
    this.random = random;
    this.log = log;
    this.transport = transport;
    this.accounts = accounts;
    this.settlement = settlement;
    this.tournamentEvents = tournamentEvents;
    this.store = store;
    this.roster = new BotRoster(random, (id) => Boolean(this.safeFindUser(id)));
    this.tables = new Map();
    this.byUser = new Map();
    this.closedListeners = [];
  }

  safeFindUser(userId) {
    try {
      return this.accounts.findUser(userId);
    } catch (error) {
      this.log.error(`findUser ${userId} failed: ${error.message}`);
      return null;
    }
  }

  // The playable balance of a user, in paise (0 when unreadable).
  balanceOf(userId) {
    const account = this.safeFindUser(userId);
    return (account && toPaise(String(account.coins ?? account.availableBalance ?? '0'))) || 0;
  }

  tableOf(userId) {
    return this.byUser.get(userId) || null;
  }

  newTableId(digits) {
    const low = 10 ** (digits - 1);
    let id;
    do {
      id = String(low + Math.floor(this.random() * 9 * low));
    } while (this.tables.has(id));
    return id;
  }

  hooks(config) {
    const tournament = config.kind === 'tournament';
    return {
      charge: (table) => this.settlement.charge(table),
      refund: (table) => this.settlement.refund(table),
      settle: (table, winner) => (tournament ? this.tournamentEvents.ended(table, winner) : this.settlement.settle(table, winner)),
      walkover: (table, seats) => this.tournamentEvents && this.tournamentEvents.walkover(table, seats),
      seatRemoved: (table, userId) => {
        if (this.byUser.get(userId) === table) this.byUser.delete(userId);
      },
      changed: (table) => this.save(table),
      closed: (table) => {
        this.tables.delete(table.id);
        if (this.store) this.store.remove(this.kind, table.id, table.matchId);
        for (const listener of this.closedListeners) listener(table);
      },
    };
  }

  tableDeps(config) {
    return {
      timing: this.timing,
      random: this.random,
      log: this.log,
      transport: this.transport,
      roster: this.roster,
      hooks: this.hooks(config),
    };
  }

  createTable(config) {
    const table = new Table(config, this.tableDeps(config));
    this.tables.set(table.id, table);
    return table;
  }

  // Saves a started table. Tournament tables are not kept: their tournament
  // lives in memory only.
  save(table) {
    if (this.store && table.config.kind !== 'tournament') {
      this.store.save(this.kind, table.id, table.matchId, table.snapshot());
    }
  }

  // Start-up after the server was killed: takes up the tables it had saved.
  // A running table plays on with every player dropped (the resume window
  // starts now); a settlement under way is completed; a start cut short or a
  // shut-down cut short gives the entries back. Money steps already made are
  // not made again. Returns the number of tables playing on.
  restore() {
    if (!this.store) return 0;
    let playing = 0;
    for (const row of this.store.load(this.kind)) {
      try {
        if (this.restoreOne(row)) playing += 1;
      } catch (error) {
        this.log.error(`table ${row.tableId}: saved table could not be taken up (${error.message}); giving back its entries`);
        this.dropRestored(row);
        const ref = { id: row.tableId, matchId: row.matchId, config: { entryPaise: row.snapshot?.config?.entryPaise ?? 0 } };
        this.settlement.refundTaken(ref);
        this.store.remove(this.kind, row.tableId, row.matchId);
      }
    }
    return playing;
  }

  // Undoes a restore that failed half-way.
  dropRestored(row) {
    const table = this.tables.get(row.tableId);
    if (!table || table.matchId !== row.matchId) return;
    table.shutdown();
    this.tables.delete(table.id);
    for (const seat of table.seats) if (this.byUser.get(seat.userId) === table) this.byUser.delete(seat.userId);
  }

  restoreOne(row) {
    const saved = row.snapshot;
    if (!saved || saved.matchId !== row.matchId || !saved.config || String(saved.config.id) !== row.tableId) {
      throw new Error('unreadable snapshot');
    }
    const table = Table.restore(saved, this.tableDeps(saved.config));
    for (const seat of table.seats) if (seat.isBot) this.roster.reserve(seat.userId);
    // What each player paid is what the money steps say.
    const taken = new Map(this.settlement.entriesTaken(table).map((entry) => [entry.userId, entry.taken]));
    for (const seat of table.humans()) seat.entryTaken = taken.get(seat.userId) ?? null;
    this.tables.set(table.id, table);
    switch (saved.phase) {
      case 'running':
        for (const seat of table.humans()) if (seat.status !== 'Left') this.byUser.set(seat.userId, table);
        table.resume();
        return table.phase === 'running';
      case 'settling':
        this.log.info(`table ${table.id}: completing the settlement under way`);
        table.completeSettlement();
        return false;
      case 'starting':
      case 'refunding':
        this.log.info(`table ${table.id}: ${saved.phase === 'starting' ? 'start' : 'shut-down'} was cut short; giving back the entries`);
        this.settlement.refund(table);
        table.hooks.closed(table);
        return false;
      default:
        this.tables.delete(table.id);
        throw new Error(`unknown phase ${saved.phase}`);
    }
  }

  // Seats a user at `table`; a seat elsewhere on this server is given up first.
  seat(table, account, socketId) {
    const userId = account.userId;
    const previous = this.tableOf(userId);
    if (previous === table) return table.rebindWaiting(userId, socketId);
    if (previous) this.leave(userId);
    this.byUser.set(userId, table);
    if (table.add(identityOf(account), socketId)) return true;
    this.byUser.delete(userId);
    return false;
  }

  // The table a user joining `key` goes to: the one the user already waits
  // at, else the first with a free seat; null when a new one is needed.
  openTable(key, userId) {
    const own = this.tableOf(userId);
    if (own && own.config.matchKey === key && own.phase === 'waiting') return own;
    return [...this.tables.values()].find((t) => t.config.matchKey === key && t.phase === 'waiting' && !t.isFull) || null;
  }

  // "joinRoom": '' when seated, else why not.
  joinRoom(account, socketId, { roomId, quick }) {
    const room = this.catalogue.publicRoom(roomId);
    if (!room) return `room ${roomId} not found`;
    if (this.balanceOf(account.userId) < room.entryPaise) return 'insufficient balance';
    const quickPlay = quick || room.mode === 'Quick';
    const key = `${room.roomId}|${quickPlay}`;
    let table = this.openTable(key, account.userId);
    if (!table) {
      table = this.createTable({
        id: this.newTableId(8),
        kind: 'public',
        matchKey: key,
        gameType: room.gameType,
        quick: quickPlay,
        seatCount: room.players,
        entryPaise: room.entryPaise,
        commission: room.commission,
        roomId: room.roomId,
        roomTime: room.roomTime,
        waitTicks: this.timing.matchmakingWait,
        whenWaitEnds: 'bots',
        tournament: null,
      });
    }
    return this.seat(table, account, socketId) ? '' : 'table is full';
  }

  // Seats a registered player at a table of the tournament's current round.
  joinTournament(account, socketId, tournament) {
    const key = `t${tournament.id}|${tournament.round}`;
    let table = this.openTable(key, account.userId);
    if (!table) {
      table = this.createTable({
        id: this.newTableId(8),
        kind: 'tournament',
        matchKey: key,
        gameType: 'Classic',
        quick: tournament.quick,
        seatCount: tournament.seats,
        entryPaise: 0,
        commission: 0,
        roomId: tournament.id,
        roomTime: 0,
        waitTicks: Math.max(1, Math.ceil((tournament.entryCloses - Date.now()) / this.timing.tickMs)),
        whenWaitEnds: 'walkover',
        tournament: { id: tournament.id, round: tournament.round },
      });
    }
    return this.seat(table, account, socketId) ? '' : 'table is full';
  }

  leave(userId) {
    const table = this.tableOf(userId);
    if (!table) return;
    this.byUser.delete(userId);
    table.leave(userId);
  }

  disconnected(userId, socketId) {
    const table = this.tableOf(userId);
    if (table) table.disconnected(userId, socketId);
  }

  // "userReconnect": true when the user still plays at that table (an empty
  // table id means the user's current table).
  reconnect(userId, tableId, socketId) {
    const table = this.tableOf(userId);
    if (!table || (tableId !== '' && tableId !== table.id)) return false;
    return table.reconnect(userId, socketId);
  }

  // "/get_Home_players": seated players (bots included) by kind of game.
  homePlayers() {
    const counts = { count2player: 0, count4player: 0, timer: 0, nontimer: 0, playerCount: 0 };
    for (const table of this.tables.values()) {
      const seated = table.seats.filter((seat) => seat.status !== 'Left').length;
      counts.playerCount += seated;
      if (table.config.seatCount === 2) counts.count2player += seated;
      if (table.config.seatCount === 4) counts.count4player += seated;
      if (table.config.gameType === 'Timer' || table.config.gameType === 'Moves36') counts.timer += seated;
      else counts.nontimer += seated;
    }
    return Object.fromEntries(Object.entries(counts).map(([key, value]) => [key, String(value)]));
  }

  // Real players waiting in a public room (the room list's `playerCount`).
  waitingIn(roomId) {
    let count = 0;
    for (const table of this.tables.values()) {
      if (table.config.kind === 'public' && table.config.roomId === roomId && table.phase === 'waiting') count += table.humans().length;
    }
    return count;
  }

  privatePlayers() {
    let count = 0;
    for (const table of this.tables.values()) {
      if (table.config.kind === 'private') count += table.humans().filter((seat) => seat.status !== 'Left').length;
    }
    return count;
  }

  onClosed(listener) {
    this.closedListeners.push(listener);
  }

  // A start-up that failed: the tables stop where they are and stay in the
  // store, to be taken up by the next start.
  abandon() {
    for (const table of this.tables.values()) table.shutdown();
    this.tables.clear();
    this.byUser.clear();
  }

  // Server shut-down: matches in play are abandoned and their entries given
  // back; nothing is left in the store to take up again.
  shutdown() {
    for (const table of this.tables.values()) {
      if (table.phase === 'running') {
        table.markRefunding();
        this.settlement.refund(table);
      }
      table.shutdown();
    }
    this.tables.clear();
    this.byUser.clear();
    if (this.store) this.store.clear(this.kind);
  }
}

module.exports = { Lobby, identityOf };
