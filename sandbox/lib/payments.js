'use strict';
// Money coming in: coin packages bought through the gateway pages, manual UPI
// transfers checked by the back office, coupons and admin credits. Each credit
// lands in the deposit balance (mainWallet) and leaves a deposit record.

const { now } = require('./db');
const { toPaise, toText, toNumber } = require('./money');
const { isPng, isJpeg } = require('./png');
const { decodeBase64 } = require('./base64');

const PACKAGES = [
  [1, 'Starter', 50, 50], [2, 'Classic', 100, 100], [3, 'Pro', 500, 500], [4, 'Champion', 1000, 1000],
];
const COUPONS = [['WELCOME50', 50], ['LUDO100', 100]];
const ORDER_ID = /^[A-Za-z0-9_-]{1,40}$/;
const MAX_SCREENSHOT_BYTES = 10 * 1024 * 1024;
const MAX_MANUAL_AMOUNT = toPaise('100000');

function createPayments(db, { accounts }) {
  const q = {
    packages: db.prepare('SELECT * FROM coin_packages ORDER BY id'),
    package: db.prepare('SELECT * FROM coin_packages WHERE id = ?'),
    addPackage: db.prepare('INSERT OR IGNORE INTO coin_packages (id, name, coins, amount) VALUES (?, ?, ?, ?)'),
    addCoupon: db.prepare(`INSERT INTO coupons (code, discount, active) VALUES (?, ?, ?)
                           ON CONFLICT(code) DO UPDATE SET discount = excluded.discount, active = excluded.active`),
    seedCoupon: db.prepare('INSERT OR IGNORE INTO coupons (code, discount) VALUES (?, ?)'),
    coupon: db.prepare('SELECT * FROM coupons WHERE code = ? AND active = 1'),
    useCoupon: db.prepare('INSERT OR IGNORE INTO coupon_uses (code, user_id, created) VALUES (?, ?, ?)'),
    deposit: db.prepare(`INSERT INTO deposits (user_id, payment_type, amount, status, reference, created)
                         VALUES (?, ?, ?, ?, ?, ?)`),
    depositStatus: db.prepare('UPDATE deposits SET status = ? WHERE id = ?'),
    order: db.prepare('SELECT * FROM orders WHERE order_id = ?'),
    addOrder: db.prepare(`INSERT INTO orders (order_id, user_id, cp_id, amount, coins, status, created)
                          VALUES (?, ?, ?, ?, ?, 'Pending', ?)`),
    payOrder: db.prepare("UPDATE orders SET status = 'Paid', paid_at = ? WHERE order_id = ? AND status = 'Pending'"),
    request: db.prepare('SELECT * FROM payment_requests WHERE id = ?'),
    remarkTaken: db.prepare('SELECT 1 FROM payment_requests WHERE remark = ?'),
    addRequest: db.prepare(`INSERT INTO payment_requests (user_id, amount, remark, image, status, deposit_id, created)
                            VALUES (?, ?, ?, ?, 'Pending', ?, ?)`),
    closeRequest: db.prepare("UPDATE payment_requests SET status = ?, reason = ? WHERE id = ? AND status = 'Pending'"),
    pendingRequests: db.prepare(`SELECT id, user_id, amount, remark, status, created FROM payment_requests
                                 WHERE status = 'Pending' ORDER BY id`),
    pendingOrders: db.prepare("SELECT * FROM orders WHERE status = 'Pending' ORDER BY created"),
    deposits: db.prepare("SELECT * FROM deposits WHERE user_id = ? AND status = 'Success' ORDER BY id"),
  };

  for (const row of PACKAGES) q.addPackage.run(row[0], row[1], toPaise(String(row[2])), toPaise(String(row[3])));
  for (const [code, discount] of COUPONS) q.seedCoupon.run(code, toPaise(String(discount)));

  function creditDeposit(userId, paise, paymentType, reference) {
    accounts.move(userId, 'mainWallet', paise, `${paymentType} ${reference}`.trim());
    q.deposit.run(userId, paymentType, paise, 'Success', reference, now());
  }

  const payments = {
    packages() {
      return q.packages.all().map((p) => ({
        CP_ID: String(p.id), CP_NAME: p.name, CP_COINS: toText(p.coins), CP_AMOUNT: toText(p.amount),
      }));
    },

    // Redeems a coupon once per user: { discount } or { error }.
    redeemCoupon(user, code) {
      const coupon = q.coupon.get(String(code || '').trim());
      if (!coupon) return { error: 'Invalid coupon code' };
      return db.transaction(() => {
        if (q.useCoupon.run(coupon.code, user.id, now()).changes !== 1) return { error: 'Coupon already used' };
        creditDeposit(user.id, coupon.discount, 'Coupon', coupon.code);
        return { discount: coupon.discount };
      })();
    },

    setCoupon(code, discount, active = true) {
      const paise = toPaise(discount);
      if (!/^[A-Za-z0-9]{3,30}$/.test(String(code || ''))) return 'code must be 3 to 30 letters or digits';
      // The client reads the discount as a whole number of rupees.
      if (paise === null || paise <= 0 || paise % 100 !== 0) return 'discount must be a whole number of rupees';
      q.addCoupon.run(code, paise, active ? 1 : 0);
      return '';
    },

    // The order a pay page is opened for; created on first sight. { order } or { error }.
    openOrder(user, orderId, cpId, amountText) {
      if (!ORDER_ID.test(orderId || '')) return { error: 'Invalid order id' };
      const pack = q.package.get(Number(cpId));
      if (!pack) return { error: 'Unknown coin package' };
      if (toPaise(amountText) !== pack.amount) return { error: 'Amount does not match the package' };
      const existing = q.order.get(orderId);
      if (existing) {
        if (existing.user_id !== user.id || existing.cp_id !== pack.id) return { error: 'Order id already used' };
        return { order: existing };
      }
      q.addOrder.run(orderId, user.id, pack.id, pack.amount, pack.coins, now());
      return { order: q.order.get(orderId) };
    },

    // Marks an order paid and credits its coins, once. Returns an error text or ''.
    payOrder(orderId, paymentType = 'Online') {
      const order = q.order.get(String(orderId || ''));
      if (!order) return 'Unknown order';
      return db.transaction(() => {
        if (q.payOrder.run(now(), order.order_id).changes !== 1) return 'Order already paid';
        creditDeposit(order.user_id, order.coins, paymentType, order.order_id);
        return '';
      })();
    },

    // Files a manual UPI payment: '' or an error text ("ER_DUP_ENTRY" for a used transaction id).
    manualRequest(user, amountText, remark, imageBase64) {
      const paise = toPaise(amountText);
      const utr = String(remark || '').trim();
      if (paise === null || paise <= 0 || paise > MAX_MANUAL_AMOUNT) return 'Invalid amount';
      if (!/^[A-Za-z0-9_-]{4,40}$/.test(utr)) return 'Invalid transaction id';
      const image = decodeBase64(imageBase64);
      if (image.length > MAX_SCREENSHOT_BYTES || !(isPng(image) || isJpeg(image))) return 'Invalid screenshot';
      return db.transaction(() => {
        if (q.remarkTaken.get(utr)) return 'ER_DUP_ENTRY';
        const deposit = q.deposit.run(user.id, 'UPI', paise, 'Pending', utr, now());
        q.addRequest.run(user.id, paise, utr, image, deposit.lastInsertRowid, now());
        return '';
      })();
    },

    // Back-office decision on a manual payment; returns an error text or ''.
    decideRequest(id, approve, reason = '') {
      const request = q.request.get(Number(id));
      if (!request) return 'Unknown payment request';
      return db.transaction(() => {
        if (q.closeRequest.run(approve ? 'Approved' : 'Rejected', String(reason).slice(0, 300), request.id).changes !== 1) {
          return 'Payment request already decided';
        }
        q.depositStatus.run(approve ? 'Success' : 'Failed', request.deposit_id);
        if (approve) accounts.move(request.user_id, 'mainWallet', request.amount, `UPI ${request.remark}`);
        return '';
      })();
    },

    // Direct credit by the admin interface to any wallet.
    adminCredit(userId, paise, wallet, reason) {
      db.transaction(() => {
        if (wallet === 'mainWallet') creditDeposit(userId, paise, 'Admin', reason);
        else accounts.move(userId, wallet, paise, `admin ${reason}`);
      })();
    },

    // Completed deposits for the transaction history, oldest first. Pending and
    // failed manual payments are left out until the back office approves them.
    entries(user) {
      return q.deposits.all(user.id).map((d) => ({
        userId: user.id, paymentType: d.payment_type, amount: toNumber(d.amount), status: d.status,
        type: 'deposit', created: d.created,
      }));
    },

    pending() {
      return {
        paymentRequests: q.pendingRequests.all().map((r) => ({ ...r, amount: toText(r.amount) })),
        orders: q.pendingOrders.all().map((o) => ({ ...o, amount: toText(o.amount), coins: toText(o.coins) })),
      };
    },
  };
  return payments;
}

module.exports = { createPayments };
