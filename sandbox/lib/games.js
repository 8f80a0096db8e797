'use strict';
// Finished matches: one row per player, written by the match servers through the
// account interface. They feed the game history, the transaction history, the
// win/loss counters and the winners leaderboard.

const { now } = require('./db');
const { toPaise, toNumber } = require('./money');
const { periodStart, monthLabel } = require('./india_time');

function numberOrText(value) {
  return /^\d{1,15}$/.test(value) ? Number(value) : value;
}

function createGames(db, { accounts, referrals }) {
  const q = {
    insert: db.prepare(`INSERT INTO games (user_id, table_id, game_type, bet, amount, prize, is_win, commission,
                          admin_amount, subusers, created)
                        VALUES (@userId, @tableId, @gameType, @bet, @amount, @prize, @isWin, @commission,
                          @adminAmount, @subusers, @created)`),
    ofUser: db.prepare('SELECT * FROM games WHERE user_id = ? ORDER BY id DESC'),
    sameTable: db.prepare(`SELECT g.user_id, g.is_win, g.table_id, u.name, u.profile_url FROM games g
                           JOIN users u ON u.id = g.user_id WHERE g.table_id = ? AND g.user_id <> ?`),
    winners: db.prepare(`SELECT u.id, u.name, u.profile_url, SUM(g.prize) AS total, MIN(g.created) AS first
                         FROM games g JOIN users u ON u.id = g.user_id
                         WHERE g.is_win = 'Win' AND g.prize > 0 AND g.created >= ?
                         GROUP BY u.id ORDER BY total DESC, first ASC LIMIT 50`),
    allWins: db.prepare(`SELECT g.user_id, g.prize, g.created, u.name, u.profile_url FROM games g
                         JOIN users u ON u.id = g.user_id WHERE g.is_win = 'Win' AND g.prize > 0
                         ORDER BY g.created DESC`),
  };

  function subusersOf(game) {
    const given = JSON.parse(game.subusers);
    if (given.length > 0) return given;
    return q.sameTable.all(game.table_id, game.user_id).map((other) => ({
      tableId: other.table_id, userId: String(other.user_id), isWin: other.is_win,
      profile_img: other.profile_url, user_name: other.name,
    }));
  }

  const games = {
    // Records one player's result; returns an error text or ''. Money is not moved here.
    record({ userId, tableId, gameType = 'Classic', betValue = '0', isWin, prize = '0', amount,
      commission = 0, adminAmount = '0', subusers = [] } = {}) {
      const user = accounts.byId(userId);
      if (!user) return 'unknown user';
      const bet = toPaise(betValue);
      const won = toPaise(prize);
      const fee = toPaise(adminAmount);
      if (bet === null || won === null || fee === null) return 'amounts must be decimal texts';
      if (typeof isWin !== 'string' || isWin.length === 0) return 'isWin must be "Win", "Loss" or another outcome';
      const shown = amount === undefined ? (isWin === 'Win' ? won : bet) : toPaise(amount);
      if (shown === null) return 'amount must be a decimal text';
      if (!Array.isArray(subusers)) return 'subusers must be a list';
      db.transaction(() => {
        q.insert.run({
          userId: user.id, tableId: String(tableId ?? ''), gameType: String(gameType), bet, amount: shown,
          prize: won, isWin, commission: Number(commission) || 0, adminAmount: fee,
          subusers: JSON.stringify(subusers.map((s) => ({
            tableId: String(s.tableId ?? tableId ?? ''), userId: String(s.userId ?? ''), isWin: String(s.isWin ?? ''),
            profile_img: String(s.profileImg ?? s.profile_img ?? ''), user_name: String(s.userName ?? s.user_name ?? ''),
          }))),
          created: now(),
        });
        if (isWin === 'Win') accounts.update(user.id, { total_win: user.total_win + 1 });
        else if (isWin === 'Loss') accounts.update(user.id, { total_loss: user.total_loss + 1 });
        if (bet > 0) referrals.onPaidGame(user);
      })();
      return '';
    },

    // The game history answer's result list, newest first.
    history(user) {
      return q.ofUser.all(user.id).map((g) => ({
        userId: user.id,
        tableId: numberOrText(g.table_id),
        gameType: g.game_type,
        betValue: toNumber(g.bet),
        winOrLossAmount: toNumber(g.amount),
        isWin: g.is_win,
        adminCommition: g.commission,
        adminAmount: toNumber(g.admin_amount),
        dateAndTime: g.created,
      }));
    },

    // Entries for the transaction history, oldest first.
    entries(user) {
      return q.ofUser.all(user.id).reverse().map((g) => ({
        userId: user.id,
        tableId: numberOrText(g.table_id),
        isWin: g.is_win,
        betvalue: toNumber(g.bet),
        coins: g.is_win === 'Win' ? toNumber(Math.max(0, g.prize - g.bet)) : 0,
        type: 'game',
        created: g.created,
        subusers: subusersOf(g),
      }));
    },

    // Winners leaderboard rows: per user for "day" and "month"; per month and user for "all".
    winners(duration) {
      if (duration === 'day' || duration === 'month') {
        const month = monthLabel(new Date().toISOString());
        return q.winners.all(periodStart(duration)).map((r) => ({
          user_name: r.name, winWallet: toNumber(r.total), month, profile_img: r.profile_url,
        }));
      }
      const byMonth = new Map();
      for (const win of q.allWins.all()) {
        const month = monthLabel(win.created);
        if (!byMonth.has(month)) byMonth.set(month, new Map());
        const users = byMonth.get(month);
        const entry = users.get(win.user_id) || { user_name: win.name, winWallet: 0, month, profile_img: win.profile_url };
        entry.winWallet += win.prize;
        users.set(win.user_id, entry);
      }
      const rows = [];
      for (const users of byMonth.values()) {
        const ranked = [...users.values()].sort((a, b) => b.winWallet - a.winWallet);
        rows.push(...ranked.map((e) => ({ ...e, winWallet: toNumber(e.winWallet) })));
      }
      return rows;
    },
  };
  return games;
}

module.exports = { createGames };
