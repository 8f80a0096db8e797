'use strict';
// Admin interface for tests and demos (JSON, loopback peers holding the admin
// token, see lib/admin_guard.js): users, identity decisions, payments,
// withdrawals, maintenance, version, settings, coupons and injected faults.

const express = require('express');
const { toPaise, toText } = require('../lib/money');

const CREDIT_WALLETS = ['mainWallet', 'winWallet', 'bonus'];

// guard: the middleware that lets only the token holder through.
function adminRoutes(services, guard) {
  const { accounts, kyc, payments, withdrawals, settings, faults } = services;
  const router = express.Router();

  router.use(guard);

  const done = (res, error) => (error ? res.status(400).json({ ok: false, error }) : res.json({ ok: true }));

  function view(user) {
    return {
      userId: String(user.id),
      name: user.name,
      mobile: user.mobile,
      pendingMobile: user.pending_mobile || '',
      referralCode: user.referral_code,
      referredBy: user.referred_by ? String(user.referred_by) : '',
      deviceId: user.device_id,
      pendingDeviceId: user.pending_device_id || '',
      isVerified: Boolean(user.is_verified),
      isBlocked: Boolean(user.is_blocked),
      ...accounts.balances(user),
      referredAmt: toText(user.referred_amt),
      totalWin: user.total_win,
      totalLoss: user.total_loss,
      canManageDice: Boolean(user.can_manage_dice),
      state: user.state,
      profileUrl: user.profile_url,
      hasPassword: Boolean(user.password_hash),
      hasDeviceToken: Boolean(user.device_token),
      kycStatus: kyc.status(user),
      kyc: kyc.summary(user.id),
      playerProgress: user.progress,
      created: user.created,
    };
  }

  function withUser(handler) {
    return (req, res) => {
      const user = accounts.byId(req.params.id);
      if (!user) return res.status(404).json({ ok: false, error: 'unknown user' });
      return handler(user, req, res);
    };
  }

  router.get('/users', (req, res) => {
    const user = accounts.byMobile(String(req.query.mobile || ''));
    if (!user) return res.status(404).json({ ok: false, error: 'unknown user' });
    return res.json({ ok: true, user: view(user) });
  });

  router.get('/users/:id', withUser((user, req, res) => res.json({ ok: true, user: view(user) })));

  router.post('/users/:id/block', withUser((user, req, res) => {
    accounts.update(user.id, { is_blocked: req.body.blocked === false ? 0 : 1 });
    return res.json({ ok: true, user: view(accounts.byId(user.id)) });
  }));

  router.post('/users/:id/dice', withUser((user, req, res) => {
    accounts.update(user.id, { can_manage_dice: req.body.canManageDice === false ? 0 : 1 });
    return res.json({ ok: true });
  }));

  router.post('/users/:id/credit', withUser((user, req, res) => {
    const wallet = req.body.wallet || 'mainWallet';
    const paise = toPaise(req.body.amount);
    if (!CREDIT_WALLETS.includes(wallet)) return done(res, 'wallet must be mainWallet, winWallet or bonus');
    if (paise === null || paise <= 0) return done(res, 'amount must be a positive decimal text');
    payments.adminCredit(user.id, paise, wallet, String(req.body.reason || 'admin credit').slice(0, 100));
    return res.json({ ok: true, user: view(accounts.byId(user.id)) });
  }));

  router.post('/kyc/:id', withUser((user, req, res) =>
    done(res, kyc.decide(user.id, req.body.item, req.body.approve !== false, req.body.reason))));

  router.get('/payments', (req, res) => res.json({ ok: true, ...payments.pending() }));

  router.post('/payments/credit', (req, res) => {
    if (req.body.orderId) return done(res, payments.payOrder(req.body.orderId, req.body.paymentType || 'UPI'));
    if (req.body.paymentRequestId) return done(res, payments.decideRequest(req.body.paymentRequestId, true));
    return done(res, 'orderId or paymentRequestId required');
  });

  router.post('/payments/reject', (req, res) =>
    done(res, payments.decideRequest(req.body.paymentRequestId, false, req.body.reason || 'Payment not received')));

  router.get('/withdrawals', (req, res) => res.json({ ok: true, withdrawals: withdrawals.pending() }));

  router.post('/withdrawals/:id', (req, res) =>
    done(res, withdrawals.decide(req.params.id, req.body.approve !== false, req.body.reason || '')));

  router.post('/maintenance', (req, res) => {
    const values = { maintenance: req.body.on ? 'Yes' : 'No' };
    if (req.body.message !== undefined) values.maintenanceMsg = req.body.message;
    return done(res, settings.update(values));
  });

  router.post('/version', (req, res) => done(res, settings.update({ version: req.body.version })));

  router.get('/settings', (req, res) => res.json({ ok: true, settings: settings.all() }));
  router.post('/settings', (req, res) => done(res, settings.update(req.body)));

  router.post('/coupons', (req, res) =>
    done(res, payments.setCoupon(req.body.code, req.body.discount, req.body.active !== false)));

  router.get('/faults', (req, res) => res.json({ ok: true, faults: faults.list() }));
  router.post('/fault', (req, res) => done(res, faults.set(req.body)));
  router.delete('/fault', (req, res) => {
    faults.clear(typeof req.query.path === 'string' ? req.query.path : '');
    return res.json({ ok: true });
  });

  return router;
}

module.exports = { adminRoutes };
