'use strict';
// Money at a table, through the account interface: entries are taken from
// every real player when the match starts, given back if the start fails,
// and the winner's prize (all entries less the commission) is paid when it
// ends; every real player's result is recorded. Bots pay and receive nothing.
// Account failures are logged and never stop a table.

const { paiseText, prizeOf } = require('./money');

function createSettlement({ accounts, log }) {
  function attempt(what, fn) {
    try {
      return fn();
    } catch (error) {
      log.error(`${what} failed: ${error.stack || error}`);
      return null;
    }
  }

  function paysEntry(table) {
    return table.config.kind !== 'tournament' && table.config.entryPaise > 0;
  }

  return {
    // Returns the user ids whose entry could not be taken.
    charge(table) {
      if (!paysEntry(table)) return [];
      const failed = [];
      for (const seat of table.humans()) {
        const result = attempt(`entry of ${seat.userId}`, () => accounts.debit(seat.userId, paiseText(table.config.entryPaise), `entry fee, table ${table.id}`));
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
        attempt(`refund of ${seat.userId}`, () => (accounts.refund
          ? accounts.refund(seat.userId, seat.entryTaken, `refund, table ${table.id}`)
          : accounts.credit(seat.userId, paiseText(table.config.entryPaise), `refund, table ${table.id}`, 'mainWallet')));
        seat.entryTaken = null;
      }
    },

    // Pays the winner of a public or private table and records every real player.
    settle(table, winner) {
      const { entryPaise, commission, gameType } = table.config;
      const seatCount = table.seats.length;
      const prize = prizeOf(entryPaise, seatCount, commission);
      const winnerSeat = table.seats[winner];
      if (winnerSeat && !winnerSeat.isBot && prize > 0) {
        attempt(`prize of ${winnerSeat.userId}`, () => accounts.credit(winnerSeat.userId, paiseText(prize), `prize, table ${table.id}`));
      }
      table.seats.forEach((seat, index) => {
        if (seat.isBot) return;
        const won = index === winner;
        attempt(`record of ${seat.userId}`, () => accounts.recordGame({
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
