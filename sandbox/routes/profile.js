'use strict';
// Profile changes, the progress record, picture upload, support messages and
// the push-token upload.

const express = require('express');
const { field } = require('../lib/http_util');
const { now } = require('../lib/db');
const { randomToken } = require('../lib/secrets');
const { isPng, isJpeg } = require('../lib/png');
const { pictureUrl } = require('../lib/account_view');

const MAX_PICTURE_BYTES = 2 * 1024 * 1024;
const MAX_PROGRESS_CHARS = 64 * 1024;

function profileRoutes(services) {
  const { accounts, referrals, db, urls } = services;
  const router = express.Router();
  const q = {
    picture: db.prepare('INSERT INTO pictures (token, user_id, bytes, created) VALUES (?, ?, ?, ?)'),
    readPicture: db.prepare('SELECT bytes FROM pictures WHERE token = ?'),
    feedback: db.prepare('INSERT INTO feedback (user_id, title, message, created) VALUES (?, ?, ?, ?)'),
  };
  const invalidUser = (res, extra = {}) => res.json({ status: 0, success: 0, message: 'Invalid User', ...extra });

  // Name, e-mail and mobile. A new mobile number waits until a code sent to it
  // is entered; a number that was verified once is not changed this way.
  router.post('/updateProfile', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return invalidUser(res);
    const name = field(req.body, 'name', 50);
    const email = field(req.body, 'email', 100);
    const mobile = field(req.body, 'mobile');
    if (email && !/^[^@\s]+@[^@\s]+\.[^@\s]+$/.test(email)) return res.json({ status: 0, success: 0, message: 'Please enter valid email id' });
    if (mobile && !/^\d{10}$/.test(mobile)) return res.json({ status: 0, success: 0, message: 'Please enter correct mobile number.' });
    const changes = {};
    if (name) changes.name = name;
    if (email) changes.email = email;
    const country = field(req.body, 'country_name', 50);
    if (country) changes.country_name = country;
    if (mobile && mobile !== user.mobile) {
      if (user.ever_verified) {
        return res.json({ status: 0, success: 0, message: 'Your verified mobile number cannot be changed, please contact us.' });
      }
      if (accounts.byMobile(mobile)) return res.json({ status: 0, success: 0, message: 'Mobile already exist' });
      changes.pending_mobile = mobile;
    }
    accounts.update(user.id, changes);
    return res.json({ status: 1, success: 1, message: 'Profile updated successfully' });
  });

  router.post('/updateName', (req, res) => {
    const user = accounts.byId(field(req.body, 'user_id'));
    if (!user) return invalidUser(res);
    const name = field(req.body, 'name', 50);
    const state = field(req.body, 'state', 50);
    const code = field(req.body, 'referal_code', 40);
    if (!name) return res.json({ success: 0, message: 'Please Enter A Valid Name' });
    let referrer = null;
    if (code) {
      referrer = accounts.byReferralCode(code);
      if (!referrer) return res.json({ success: 0, message: 'Referral code is not valid' });
      if (referrer.id === user.id) return res.json({ success: 0, message: 'Please enter valid referral Code' });
      if (user.referred_by && user.referred_by !== referrer.id) return res.json({ success: 0, message: 'Referral code is already applied' });
      if (referrer.referred_by === user.id) return res.json({ success: 0, message: 'Please enter valid referral Code' });
    }
    db.transaction(() => {
      const changes = { name, state };
      if (referrer && !user.referred_by) changes.referred_by = referrer.id;
      accounts.update(user.id, changes);
      const fresh = accounts.byId(user.id);
      if (fresh.ever_verified) referrals.rewardRegistration(fresh);
    })();
    return res.json({ success: 1, message: 'Profile is updated successfully' });
  });

  router.post('/getcountryandreferredby', (req, res) => {
    const user = accounts.byId(field(req.body, 'user_id'));
    if (!user) return res.json({ success: 0, message: 'Invalid User', data: {} });
    const referrer = user.referred_by ? accounts.byId(user.referred_by) : null;
    return res.json({
      success: 1, message: '', data: { country_name: user.state, referred_by: referrer ? referrer.referral_code : '' },
    });
  });

  router.post('/updateimage', (req, res) => {
    const user = accounts.byId(field(req.body, 'userid'));
    if (!user) return res.json({ status: false, msg: 'Invalid User', data: '' });
    const file = req.files.file;
    if (!file || file.data.length > MAX_PICTURE_BYTES || !(isPng(file.data) || isJpeg(file.data))) {
      return res.json({ status: false, msg: 'Please upload a PNG or JPEG picture of at most 2 MB', data: '' });
    }
    const token = randomToken();
    const stored = `/profile_pictures/${token}.${isPng(file.data) ? 'png' : 'jpg'}`;
    db.transaction(() => {
      q.picture.run(token, user.id, file.data, now());
      accounts.update(user.id, { profile_url: stored });
    })();
    return res.json({ status: true, msg: 'file saved successfully', data: pictureUrl(urls, stored) });
  });

  router.get(/^\/profile_pictures\/([0-9a-f]{32})\.(png|jpg)$/, (req, res) => {
    const row = q.readPicture.get(req.params[0]);
    if (!row) return res.status(404).json({ status: 0, message: 'Not found' });
    return res.type(req.params[1] === 'png' ? 'image/png' : 'image/jpeg').send(row.bytes);
  });

  router.post('/updateplayerProgress', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return invalidUser(res);
    const raw = req.body.playerProgress;
    const progress = typeof raw === 'string' ? raw : (raw && typeof raw === 'object' ? JSON.stringify(raw) : '');
    if (!progress || progress.length > MAX_PROGRESS_CHARS) {
      return res.json({ status: 0, success: 0, message: 'playerProgress must be a text of at most 64 KiB' });
    }
    accounts.update(user.id, { progress });
    return res.json({ status: 1, success: 1, message: 'Player progress updated' });
  });

  router.post('/getplayerProgress', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return invalidUser(res);
    return res.json({ status: 1, success: 1, message: '', result: { userId: String(user.id), playerProgress: user.progress } });
  });

  router.post('/support', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return invalidUser(res);
    const message = field(req.body, 'message', 5000);
    if (!message) return res.json({ status: 0, success: 0, message: 'Please write your message' });
    q.feedback.run(user.id, field(req.body, 'title', 200), message, now());
    return res.json({ status: 1, success: 2, message: 'Thank you for submiting your feedback.' });
  });

  router.post('/updateDeviceToken', (req, res) => {
    const user = accounts.byId(field(req.body, 'user_id'));
    const token = field(req.body, 'device_token', 4096);
    if (!user || !token) return res.json({ status: 0, success: 0, message: 'user_id and device_token are required' });
    accounts.update(user.id, { device_token: token });
    return res.json({ status: 1, success: 1, message: 'Device token updated' });
  });

  return router;
}

module.exports = { profileRoutes };
