'use strict';
// The PHP back office: identity details and documents, and the payment pages
// (gateway pay page, UPI intent, free-play page).

const express = require('express');
const { field, isLoopback, fromAnotherSite, escapeHtml, page } = require('../lib/http_util');
const { isPng } = require('../lib/png');

const PREFIX = '/PhpApis/index.php';

function backofficeRoutes(services) {
  const { accounts, kyc, payments, settings, options, urls, log } = services;
  const router = express.Router();

  router.post(`${PREFIX}/Kyc/getKyc`, (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return res.json({ status: 0, success: 0, msg: 'Invalid User' });
    return res.json({ status: 1, success: 1, msg: '', data: kyc.details(user) });
  });

  router.post(`${PREFIX}/Kyc/addKyc`, (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return res.json({ status: 0, success: 6, message: 'Invalid User' });
    const error = kyc.submit(user, req.body);
    if (error) return res.json({ status: 0, success: 6, message: error });
    return res.json({ status: 1, success: 1, message: 'KYC details submitted successfully' });
  });

  router.get(/^\/PhpApis\/index\.php\/Kyc\/document\/([0-9a-f]{48})$/i, (req, res) => {
    const bytes = kyc.document(req.params[0]);
    if (!bytes) return res.status(404).json({ status: 0, message: 'Not found' });
    return res.set('Cache-Control', 'no-store').type(isPng(bytes) ? 'image/png' : 'image/jpeg').send(bytes);
  });

  // "/order/customer/package/amount" after a payment page's address.
  function orderFrom(rest) {
    const [, orderId = '', customerId = '', cpId = '', amount = ''] = (rest || '').split('/');
    return { orderId, customerId, cpId, amount };
  }

  function openOrder(rest) {
    const wanted = orderFrom(rest);
    const user = accounts.byId(wanted.customerId);
    if (!user) return { error: 'Unknown customer' };
    const outcome = payments.openOrder(user, wanted.orderId, wanted.cpId, wanted.amount);
    return outcome.error ? outcome : { ...outcome, user };
  }

  const payPage = /^\/PhpApis\/index\.php\/register\/paycashfreee(\/.*)?$/i;

  router.get(payPage, (req, res) => {
    const wanted = orderFrom(req.params[0]);
    if (!wanted.orderId && !wanted.customerId) {
      return res.type('html').send(page('Payment terms', `<p>Payments add coins to your deposit balance. Coins are credited
once the payment gateway confirms the payment. Deposits are not refundable; winnings can be withdrawn after identity
verification.</p>`));
    }
    const outcome = openOrder(req.params[0]);
    if (outcome.error) return res.status(400).type('html').send(page('Payment failed', `<p>${escapeHtml(outcome.error)}</p>`));
    const { order } = outcome;
    const paid = order.status === 'Paid';
    return res.type('html').send(page('Ludo sandbox payment', `<p>Order <b>${escapeHtml(order.order_id)}</b></p>
<p>Amount: ₹${escapeHtml(wanted.amount)}</p>
${paid ? '<p>This order is already paid.</p>' : `<form method="post"><button type="submit">Pay</button></form>
<p>This stand-in gateway accepts the payment from this computer only.</p>`}`));
  });

  // The Pay button of the page above; a form of another site posting here is refused.
  router.post(payPage, (req, res) => {
    if (!isLoopback(req.socket.remoteAddress) || fromAnotherSite(req, urls.origins('backoffice'))) {
      log.info(`pay page POST refused: ${isLoopback(req.socket.remoteAddress) ? 'from another site' : 'not a loopback peer'}`);
      return res.status(403).type('html').send(page('Payment refused', '<p>Payments are confirmed by the back office.</p>'));
    }
    const outcome = openOrder(req.params[0]);
    if (outcome.error) return res.status(400).type('html').send(page('Payment failed', `<p>${escapeHtml(outcome.error)}</p>`));
    const error = payments.payOrder(outcome.order.order_id, 'Online');
    if (error) return res.status(409).type('html').send(page('Payment failed', `<p>${escapeHtml(error)}</p>`));
    log.info(`order ${outcome.order.order_id} paid by user ${outcome.user.id}`);
    return res.redirect(303, `${PREFIX}/Register/PaymentDone/1`);
  });

  router.get(`${PREFIX}/Register/PaymentDone/1`, (req, res) => {
    res.type('html').send(page('Payment successful', `<p>The coins are in your deposit balance.</p>
<p><a href="ludo://paymentsuccess">Back to the game</a></p>`));
  });

  // UPI intent in the form of the PhonePe gateway's answer. The payment itself
  // is credited by the back office (admin interface) once it is confirmed.
  router.get(/^\/PhpApis\/index\.php\/Register\/process_phonepe_android(\/.*)?$/i, (req, res) => {
    const outcome = openOrder(req.params[0]);
    if (outcome.error) return res.json({ success: false, code: 'BAD_REQUEST', message: outcome.error, data: {} });
    const { order } = outcome;
    const query = new URLSearchParams({
      pa: settings.get('manualUpiId'), pn: 'Ludo', am: orderFrom(req.params[0]).amount, tr: order.order_id, cu: 'INR',
    });
    return res.json({
      success: true,
      code: 'PAYMENT_INITIATED',
      message: 'Payment initiated',
      data: {
        merchantId: 'LUDOSANDBOX',
        merchantTransactionId: order.order_id,
        instrumentResponse: { type: 'UPI_INTENT', intentUrl: `upi://pay?${query}` },
      },
    });
  });

  // Credits a package without payment, for the one account named by --free-play-mobile.
  router.get(/^\/PhpApis\/index\.php\/Register\/payfree_play(\/.*)?$/i, (req, res) => {
    const outcome = openOrder(req.params[0]);
    if (outcome.error) return res.status(400).type('html').send(page('Payment failed', `<p>${escapeHtml(outcome.error)}</p>`));
    if (!options.freePlayMobile || outcome.user.mobile !== options.freePlayMobile) {
      return res.status(403).type('html').send(page('Free play not available', '<p>This account cannot use free play.</p>'));
    }
    const error = payments.payOrder(outcome.order.order_id, 'FreePlay');
    if (error) return res.status(409).type('html').send(page('Payment failed', `<p>${escapeHtml(error)}</p>`));
    return res.redirect(303, `${PREFIX}/Register/PaymentDone/1`);
  });

  return router;
}

module.exports = { backofficeRoutes };
