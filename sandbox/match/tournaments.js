'use strict';
// Knock-out tournaments of the tournament server. Players register (paying
// the entry fee) until a while before round 1; each round opens at its start
// for a join window, players who come are seated at tables of
// `playerLimitInRoom` seats, and each table's winner goes on to the next round.
// A player alone at a table when the window closes goes on as well; a
// registered player who does not come is out. When the last table of a round
// has ended the next round starts after a gap; the last player left wins the
// tournament and its prize.
//
// A registration's `round` is the round the player has reached; its status is
// "Pending" while the player is still in, "Win" for the tournament winner and
// "Lost" once out.

const { toPaise, paiseText, paiseNumber } = require('./money');
const { Timers } = require('./timers');
const { dateText, timeText } = require('./clock_text');

const MINUTE = 60000;
const MAX_TIMER_MS = 2 ** 31 - 1;

function defaultDefinitions(now) {
  return [
    { tournamentId: '1', title: 'Quick Knock-out', description: 'Two players a table, winners go on.', entryFee: 10, seats: 2, maxPlayers: 8, startAt: now + 20 * MINUTE },
    { tournamentId: '2', title: 'Grand Knock-out', description: 'Four players a table, winners go on.', entryFee: 25, seats: 4, maxPlayers: 16, startAt: now + 50 * MINUTE },
  ];
}

function normalize(given, index) {
  const entryPaise = toPaise(given.entryFee ?? 0);
  const seats = Number(given.seats ?? 2);
  const maxPlayers = Number(given.maxPlayers ?? 8);
  const commission = Number(given.commission ?? 10);
  if (entryPaise === null) throw new Error(`tournament ${index}: bad entry fee`);
  if (![2, 3, 4].includes(seats)) throw new Error(`tournament ${index}: seats must be 2, 3 or 4`);
  const prizePaise = given.winningPrice === undefined
    ? Math.floor((entryPaise * maxPlayers * (100 - commission)) / 100)
    : toPaise(given.winningPrice);
  const startAt = typeof given.startAt === 'number' ? given.startAt : Date.parse(given.startAt);
  if (!Number.isFinite(startAt)) throw new Error(`tournament ${index}: bad startAt`);
  return {
    id: String(given.tournamentId ?? index + 1),
    title: String(given.title ?? `Tournament ${index + 1}`),
    description: String(given.description ?? ''),
    entryPaise,
    prizePaise,
    seats,
    maxPlayers,
    commission,
    tokenMoveTime: Number(given.tokenMoveTime ?? 16),
    rollDiceTime: Number(given.rollDiceTime ?? 16),
    quick: Boolean(given.quick),
    round: 1,
    roundStart: startAt,
    entryClosed: false,
    ended: false,
    registrations: new Map(),
  };
}

class Tournaments {
  constructor({ definitions, timing, accounts, log }) {
    this.timing = timing;
    this.accounts = accounts;
    this.log = log;
    this.timers = new Timers(log);
    this.lobby = null;
    this.list = (definitions ?? defaultDefinitions(Date.now())).map(normalize);
    for (const t of this.list) this.scheduleEntryClose(t);
  }

  find(id) {
    return this.list.find((t) => t.id === String(id)) || null;
  }

  attempt(what, fn) {
    try {
      return fn();
    } catch (error) {
      this.log.error(`${what} failed: ${error.stack || error}`);
      return null;
    }
  }

  entryCloses(t) {
    return t.roundStart + this.timing.tournamentJoinWindowMs;
  }

  // Timers reach about 24 days; a later close is re-planned when that runs out.
  scheduleEntryClose(t) {
    const wait = this.entryCloses(t) - Date.now();
    if (wait > MAX_TIMER_MS) this.timers.after(`close:${t.id}`, MAX_TIMER_MS, () => this.scheduleEntryClose(t));
    else this.timers.after(`close:${t.id}`, wait, () => this.closeEntry(t));
  }

  registrationOpen(t) {
    return !t.ended && t.round === 1 && Date.now() < t.roundStart - this.timing.tournamentRegistrationCloseMs;
  }

  // --- REST ------------------------------------------------------------------

  listing() {
    return this.list.map((t) => ({
      tournamentId: t.id,
      tournamentTitle: t.title,
      tournamentDescription: t.description,
      entryFee: paiseNumber(t.entryPaise),
      winningPrice: paiseNumber(t.prizePaise),
      playerLimitInRoom: t.seats,
      playerLimitInTournament: t.maxPlayers,
      registerPlayerCount: t.registrations.size,
      commision: t.commission,
      tokenMoveTime: t.tokenMoveTime,
      rollDiceTime: t.rollDiceTime,
      currentRound: t.round,
      gameMode: t.quick ? 'Quick' : 'Classic',
      roundTimer: t.ended ? 'End' : (Date.now() >= t.roundStart ? 'Running' : 'Waiting'),
      startDate: dateText(t.roundStart),
      startTime: timeText(t.roundStart),
    }));
  }

  registrationsOf(userId) {
    const result = [];
    for (const t of this.list) {
      const reg = t.registrations.get(userId);
      if (reg) result.push({ tournamentId: t.id, round: reg.round, roundStatus: reg.status });
    }
    return result;
  }

  register(userId, tournamentId) {
    const t = this.find(tournamentId);
    const account = this.attempt('findUser', () => this.accounts.findUser(userId));
    if (!t || !account) return { success: '0', message: 'Tournament or user not found' };
    if (account.isBlocked) return { success: '0', message: 'User is blocked by admin' };
    if (!this.registrationOpen(t)) return { success: '0', message: 'Registration is closed for this tournament' };
    if (t.registrations.has(account.userId)) return { success: '0', message: 'You are already registered' };
    if (t.registrations.size >= t.maxPlayers) return { success: '0', message: 'This tournament is full' };
    let coins = account.coins;
    let taken = null;
    if (t.entryPaise > 0) {
      const debit = this.attempt('tournament entry', () => this.accounts.debit(account.userId, paiseText(t.entryPaise), `tournament ${t.id} entry`));
      if (!debit || !debit.ok) return { success: '0', message: "You don't have sufficient balance to Register" };
      taken = debit.taken;
      coins = debit.balances?.coins ?? coins;
    }
    t.registrations.set(account.userId, { userId: account.userId, name: String(account.name || ''), round: 1, status: 'Pending', taken });
    this.log.info(`tournament ${t.id}: ${account.userId} registered`);
    return { success: '1', coins: String(coins), message: 'Registration Success' };
  }

  unregister(userId, tournamentId) {
    const t = this.find(tournamentId);
    const reg = t && t.registrations.get(String(userId));
    if (!reg) return { success: '0', message: 'You are not registered to this tournament' };
    if (!this.registrationOpen(t)) return { success: '0', message: 'Registration is closed for this tournament' };
    let coins = this.attempt('findUser', () => this.accounts.findUser(reg.userId))?.coins;
    if (reg.taken) {
      const refund = this.attempt('tournament refund', () => this.accounts.refund(reg.userId, reg.taken, `tournament ${t.id} unregistration`));
      if (!refund || !refund.ok) return { success: '0', message: 'Unregistration failed, please try later' };
      coins = refund.balances?.coins ?? coins;
    }
    t.registrations.delete(reg.userId);
    return { success: '1', coins: String(coins ?? '0'), message: 'Successfully Unregistered' };
  }

  // Who reached which round; the tournament winner alone in the last one.
  winners(tournamentId) {
    const t = this.find(tournamentId);
    if (!t) return { success: '0', message: 'Tournament not found' };
    const rows = [];
    for (const reg of t.registrations.values()) for (let round = 1; round <= reg.round; round += 1) rows.push({ round, name: reg.name });
    rows.sort((a, b) => a.round - b.round);
    return rows.length > 0 ? { success: '1', response: rows } : { success: '0', message: 'No players yet' };
  }

  // --- playing ---------------------------------------------------------------

  // "joinTournament": '' when seated, else why the session is refused.
  join(account, socketId, tournamentId) {
    const t = this.find(tournamentId);
    const reg = t && t.registrations.get(account.userId);
    if (!t || t.ended) return 'Session expired: tournament not running';
    if (!reg || reg.status !== 'Pending' || reg.round !== t.round) return 'Session expired: you are not in this round';
    if (Date.now() < t.roundStart || t.entryClosed) return 'Session expired: the round is not open';
    const error = this.lobby.joinTournament(account, socketId, {
      id: t.id, round: t.round, seats: t.seats, quick: t.quick, entryCloses: this.entryCloses(t),
    });
    return error ? `Session expired: ${error}` : '';
  }

  closeEntry(t) {
    if (t.ended) return;
    t.entryClosed = true;
    for (const reg of t.registrations.values()) {
      if (reg.status !== 'Pending' || reg.round !== t.round) continue;
      const table = this.lobby && this.lobby.tableOf(reg.userId);
      if (!table || table.config.tournament?.id !== t.id) this.knockOut(t, reg);
    }
    this.advanceIfDone(t);
  }

  knockOut(t, reg) {
    reg.status = 'Lost';
    this.attempt('recordGame', () => this.accounts.recordGame({
      userId: reg.userId, tableId: `T${t.id}`, gameType: 'Tournament', betValue: paiseText(t.entryPaise), isWin: 'Loss', prize: '0',
    }));
  }

  promote(t, userId) {
    const reg = t.registrations.get(userId);
    if (reg && reg.status === 'Pending') reg.round = t.round + 1;
  }

  // A tournament table ended: its winner goes on, the others are out.
  ended(table, winner) {
    const t = this.find(table.config.tournament.id);
    if (!t) return;
    table.seats.forEach((seat, index) => {
      const reg = t.registrations.get(seat.userId);
      if (!reg || reg.status !== 'Pending') return;
      if (index === winner) this.promote(t, seat.userId);
      else this.knockOut(t, reg);
    });
    this.advanceIfDone(t);
  }

  // Nobody else came to the table: the players at it go on.
  walkover(table, seats) {
    const t = this.find(table.config.tournament.id);
    if (!t) return;
    for (const seat of seats) this.promote(t, seat.userId);
    this.advanceIfDone(t);
  }

  advanceIfDone(t) {
    if (!t.entryClosed || t.ended) return;
    const playing = [...this.lobby.tables.values()].some((table) => table.phase !== 'ended'
      && table.config.tournament?.id === t.id && table.config.tournament.round === t.round);
    if (playing) return;
    const onward = [...t.registrations.values()].filter((reg) => reg.status === 'Pending' && reg.round === t.round + 1);
    if (onward.length >= 2) {
      t.round += 1;
      t.roundStart = Date.now() + this.timing.tournamentRoundGapMs;
      t.entryClosed = false;
      this.log.info(`tournament ${t.id}: round ${t.round} with ${onward.length} players`);
      this.scheduleEntryClose(t);
      return;
    }
    t.ended = true;
    this.timers.clear(`close:${t.id}`);
    if (onward.length === 1) this.crown(t, onward[0]);
    this.log.info(`tournament ${t.id} ended, winner ${onward[0] ? onward[0].userId : 'none'}`);
  }

  crown(t, reg) {
    reg.status = 'Win';
    if (t.prizePaise > 0) {
      this.attempt('tournament prize', () => this.accounts.credit(reg.userId, paiseText(t.prizePaise), `tournament ${t.id} prize`));
    }
    this.attempt('recordGame', () => this.accounts.recordGame({
      userId: reg.userId, tableId: `T${t.id}`, gameType: 'Tournament', betValue: paiseText(t.entryPaise), isWin: 'Win', prize: paiseText(t.prizePaise),
    }));
  }

  // Server shut-down: tournaments live in memory only, so the entries of those
  // not yet ended are given back.
  shutdown() {
    this.timers.clearAll();
    for (const t of this.list) {
      if (t.ended) continue;
      for (const reg of t.registrations.values()) {
        if (reg.taken) this.attempt('tournament refund', () => this.accounts.refund(reg.userId, reg.taken, `tournament ${t.id} cancelled`));
      }
      t.ended = true;
    }
  }
}

module.exports = { Tournaments };
