'use strict';
// Money at a table, through the account interface: entries are taken from
// every real player when the match starts, given back if the start fails,
// and the winner's prize (all entries less the commission) is paid when it
// ends; every real player's result is recorded. Bots pay and receive nothing.
// Account failures are logged and never stop a table.
//
// With a journal (the table store) every account call is a named step of the
// table's match ("entry:<user>", "refund:<user>", "prize:<user>",
// "record:<user>") made at most once: the step is written down before the call
// and its result after it, and a step already written down is not made again,
// also after a restart. A step begun but never completed (the process died
// during the call) is not repeated either; it is logged for a check by hand.

const { paiseText, prizeOf } = require('./money');

function createSettlement({ accounts, log, journal = null }) {
  function attempt(what, fn) {
    try {
      return fn();
    } catch (error) {
      log.error(`${what} failed: ${error.stack || error}`);
      return null;
    }
  }

  // Makes one account call of a match at most once. Returns the call's result;
  // for a step made before, the result written down then (null if unknown).
  function once(table, step, what, fn) {
    if (!journal) return attempt(what, fn);
    const before = journal.step(table.matchId, step);
    if (before) {
      if (before.state === 'begun') {
        log.error(`table ${table.id}: ${what} was under way when the server stopped; not made again, check the account by hand`);
      }
      return before.result;
    }
    journal.beginStep(table.matchId, step);
    const result = attempt(what, fn);
    journal.finishStep(table.matchId, step, result);
    return result;
  }

  function paysEntry(table) {
    return table.config.kind !== 'tournament' && table.config.entryPaise > 0;
  }

  function refundOne(table, userId, taken) {
    once(table, `refund:${userId}`, `refund of ${userId}`, () => (accounts.refund
      ? accounts.refund(userId, taken, `refund, table ${table.id}`)
      : accounts.credit(userId, paiseText(table.config.entryPaise), `refund, table ${table.id}`, 'mainWallet')));
  }

  return {
    // Returns the user ids whose entry could not be taken.
    charge(table) {
      if (!paysEntry(table)) return [];
      const failed = [];
      for (const seat of table.humans()) {
        const result = once(table, `entry:${seat.userId}`, `entry of ${seat.userId}`,
          () => accounts.debit(seat.userId, paiseText(table.config.entryPaise), `entry fee, table ${table.id}`));
        if (result && result.ok) {
          seat.entryTaken = result.taken ?? { mainWallet: paiseText(table.config.entryPaise), winWallet: '0' };
        } else {
          log.info(`table ${table.id}: entry of ${seat.userId} refused: ${result ? result.error : 'error'}`);
          failed.push(seat.userId);
        }
      }
      return failed;
    },

    refund(table) {
      for (const seat of table.humans()) {
        if (!seat.entryTaken) continue;
        refundOne(table, seat.userId, seat.entryTaken);
        seat.entryTaken = null;
      }
    },

    // What the journal says each real player paid to sit at the table:
    // [{ userId, taken }] for the entries that were taken. An entry that was
    // under way when the server stopped is not counted, only logged.
    entriesTaken(table) {
      if (!journal) return [];
      const entries = journal.steps(table.matchId).filter((row) => row.step.startsWith('entry:'));
      for (const row of entries.filter((entry) => entry.state === 'begun')) {
        log.error(`table ${table.id}: ${row.step.replace(':', ' of ')} was under way when the server stopped; check the account by hand`);
      }
      return entries
        .filter((row) => row.state === 'done' && row.result && row.result.ok)
        .map((row) => ({
          userId: row.step.slice('entry:'.length),
          taken: row.result.taken ?? { mainWallet: paiseText(table.config.entryPaise), winWallet: '0' },
        }));
    },

    // Gives back every entry the journal knows of (a table whose seats could
    // not be read back).
    refundTaken(table) {
      for (const { userId, taken } of this.entriesTaken(table)) refundOne(table, userId, taken);
    },

    // Pays the winner of a public or private table and records every real player.
    settle(table, winner) {
      const { entryPaise, commission, gameType } = table.config;
      const seatCount = table.seats.length;
      const prize = prizeOf(entryPaise, seatCount, commission);
      const winnerSeat = table.seats[winner];
      if (winnerSeat && !winnerSeat.isBot && prize > 0) {
        once(table, `prize:${winnerSeat.userId}`, `prize of ${winnerSeat.userId}`,
          () => accounts.credit(winnerSeat.userId, paiseText(prize), `prize, table ${table.id}`));
      }
      table.seats.forEach((seat, index) => {
        if (seat.isBot) return;
        const won = index === winner;
        once(table, `record:${seat.userId}`, `record of ${seat.userId}`, () => accounts.recordGame({
          userId: seat.userId,
          tableId: table.id,
          gameType,
          betValue: paiseText(entryPaise),
          isWin: won ? 'Win' : 'Loss',
          prize: won ? paiseText(prize) : '0',
          commission,
          adminAmount: paiseText(entryPaise * seatCount - prize),
          subusers: table.seats.filter((other) => other !== seat).map((other) => ({
            tableId: table.id,
            userId: other.userId,
            isWin: table.seats[winner] === other ? 'Win' : 'Loss',
            profileImg: other.image,
            userName: other.userName,
          })),
        }));
      });
    },
  };
}

module.exports = { createSettlement };
