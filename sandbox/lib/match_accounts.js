'use strict';
// The account interface handed to the match servers: look a user up, take an
// entry fee, pay a prize or a refund, and record a finished match. All calls
// are synchronous and return plain objects; amounts are decimal texts.

const { toPaise, toText } = require('./money');
const { BalanceError } = require('./accounts');
const { pictureUrl } = require('./account_view');

const CREDIT_WALLETS = ['mainWallet', 'winWallet', 'bonus'];

function createMatchAccounts({ db, accounts, games, urls, log }) {
  function view(user) {
    return {
      userId: String(user.id),
      name: user.name,
      mobile: user.mobile,
      profileUrl: pictureUrl(urls, user.profile_url),
      ...accounts.balances(user),
      coins: accounts.balances(user).availableBalance,
      isBlocked: Boolean(user.is_blocked),
      isVerified: Boolean(user.is_verified),
      totalWin: user.total_win,
      totalLoss: user.total_loss,
      canManageDice: Boolean(user.can_manage_dice),
    };
  }

  function amountOf(amount) {
    const paise = toPaise(typeof amount === 'number' ? amount : String(amount ?? ''));
    return paise !== null && paise > 0 ? paise : null;
  }

  return {
    findUser(userId) {
      const user = accounts.byId(userId);
      return user ? view(user) : null;
    },

    // Takes an entry fee from the playable balance (deposits first, then winnings).
    debit(userId, amount, reason = 'entry fee') {
      const user = accounts.byId(userId);
      if (!user) return { ok: false, error: 'unknown user' };
      if (user.is_blocked) return { ok: false, error: 'user is blocked' };
      const paise = amountOf(amount);
      if (paise === null) return { ok: false, error: 'invalid amount' };
      try {
        const taken = db.transaction(() => accounts.takePlayable(user.id, paise, String(reason)))();
        const after = accounts.balances(accounts.byId(user.id));
        return {
          ok: true,
          taken: { mainWallet: toText(taken.mainWallet), winWallet: toText(taken.winWallet) },
          balances: { ...after, coins: after.availableBalance },
        };
      } catch (error) {
        if (error instanceof BalanceError) return { ok: false, error: 'insufficient balance' };
        throw error;
      }
    },

    // Pays into one wallet; prizes go to winWallet unless another wallet is named.
    credit(userId, amount, reason = 'prize', wallet = 'winWallet') {
      const user = accounts.byId(userId);
      if (!user) return { ok: false, error: 'unknown user' };
      if (!CREDIT_WALLETS.includes(wallet)) return { ok: false, error: 'wallet must be mainWallet, winWallet or bonus' };
      const paise = amountOf(amount);
      if (paise === null) return { ok: false, error: 'invalid amount' };
      db.transaction(() => accounts.move(user.id, wallet, paise, String(reason)))();
      const after = accounts.balances(accounts.byId(user.id));
      return { ok: true, balances: { ...after, coins: after.availableBalance } };
    },

    // Gives back exactly what a debit took (its `taken` member).
    refund(userId, taken, reason = 'refund') {
      const user = accounts.byId(userId);
      if (!user) return { ok: false, error: 'unknown user' };
      const main = toPaise(String(taken?.mainWallet ?? '0'));
      const win = toPaise(String(taken?.winWallet ?? '0'));
      if (main === null || win === null) return { ok: false, error: 'invalid amounts' };
      db.transaction(() => {
        accounts.move(user.id, 'mainWallet', main, String(reason));
        accounts.move(user.id, 'winWallet', win, String(reason));
      })();
      const after = accounts.balances(accounts.byId(user.id));
      return { ok: true, balances: { ...after, coins: after.availableBalance } };
    },

    recordGame(game) {
      const error = games.record(game);
      if (error) {
        log.error(`recordGame refused: ${error}`);
        return { ok: false, error };
      }
      return { ok: true };
    },
  };
}

module.exports = { createMatchAccounts };
