'use strict';
// Sign-up, login, one-time codes, device change and password change.
//
// A login is accepted only from the device the account is bound to. A new
// device is taken on only after a one-time code sent to the account's mobile
// number is entered; until then that device is told "User Not Verified", which
// makes the client ask for the code.

const express = require('express');
const { field } = require('../lib/http_util');
const { accountResult } = require('../lib/account_view');
const { hashPassword, checkPassword } = require('../lib/secrets');
const { maskMobile } = require('../lib/log');

const OTP_SENT = 'OTP is sent on your mobile number, Please verify OTP';
const BLOCKED = 'User is blocked by admin';
const NOT_FOUND = 'Data not found';
const NOT_VERIFIED = 'User Not Verified';
const DEVICE_MISMATCH = 'Device Id not matched';
const DEVICE_UPDATED = 'Device Id updated successfully';
const OTP_VERIFIED = 'Otp Verified successfully';
const INVALID_USER = 'Invalid User';
const TOO_MANY_CODES = 'Too many OTP requests, please try again later';
const DEVICE_CODES = { max: 3, windowMs: 60 * 60 * 1000 };

const CODE_FAILURES = {
  invalid: 'Invalid OTP',
  expired: 'OTP expired, please resend OTP',
  locked: 'Too many wrong attempts, please resend OTP',
  none: 'Please resend OTP',
};

function refuse(res, message) {
  res.json({ status: 0, success: 0, message });
}

function authRoutes(services) {
  const { accounts, otp, referrals, db, log } = services;
  const router = express.Router();
  const result = (user) => accountResult(accounts.byId(user.id), services);

  router.post('/signUp', (req, res) => {
    const name = field(req.body, 'name', 50);
    const mobile = field(req.body, 'mobile');
    const code = field(req.body, 'referalCode', 40);
    if (!/^\d{10}$/.test(mobile)) return refuse(res, 'Mobile no should be atleast of 10 numbers');
    if (!name) return refuse(res, 'Please enter user name');
    const existing = accounts.byMobile(mobile);
    if (existing) return refuse(res, existing.is_blocked ? BLOCKED : 'Mobile already exist');
    let referrer = null;
    if (code) {
      referrer = accounts.byReferralCode(code);
      if (!referrer) return refuse(res, 'Referral code is not valid');
    }
    const user = accounts.create({
      name, mobile, referredBy: referrer && referrer.id, deviceId: field(req.body, 'deviceId'),
      info: accounts.deviceInfo(req.body),
    });
    otp.issue(mobile);
    return res.json({ status: 1, success: 1, message: OTP_SENT, result: result(user) });
  });

  router.post('/login', (req, res) => {
    const user = accounts.byLogin(field(req.body, 'email'));
    if (!user) return refuse(res, NOT_FOUND);
    if (user.is_blocked) return refuse(res, BLOCKED);
    const deviceId = field(req.body, 'deviceId');
    if (!user.is_verified) return refuse(res, NOT_VERIFIED);
    if (user.pending_device_id && deviceId === user.pending_device_id && deviceId !== user.device_id) {
      return refuse(res, NOT_VERIFIED);
    }
    if (user.device_id && deviceId !== user.device_id) return refuse(res, DEVICE_MISMATCH);
    if (!user.device_id && deviceId) accounts.update(user.id, { device_id: deviceId });
    return res.json({ status: 1, success: 1, message: 'Login successfully', result: result(user) });
  });

  // The answer is the same whether the number has an account or not (blocked
  // ones included): it carries back only the number asked for, so that the
  // phone can go on to the code page. The code goes to the account's own
  // number, at most DEVICE_CODES.max times an hour.
  router.post('/updateDevice', (req, res) => {
    const asked = field(req.body, 'email');
    const deviceId = field(req.body, 'deviceId');
    if (!deviceId) return refuse(res, 'Device Id is required');
    const user = accounts.byLogin(asked);
    if (user && !user.is_blocked) {
      accounts.update(user.id, { pending_device_id: deviceId, pending_device_info: accounts.deviceInfo(req.body) });
      if (!otp.issueCapped(user.mobile, 'device', DEVICE_CODES)) {
        log.info(`device change for mobile ${maskMobile(user.mobile)}: no code sent, ${DEVICE_CODES.max} sent within the hour`);
      }
    }
    return res.json({
      status: 1, success: 1, message: DEVICE_UPDATED, result: /^\d{10}$/.test(asked) ? { mobile: asked } : {},
    });
  });

  router.post('/OtpVerify', (req, res) => {
    const mobile = field(req.body, 'mobile');
    const user = accounts.byMobile(mobile) || accounts.byPendingMobile(mobile);
    if (!user) return refuse(res, INVALID_USER);
    if (user.is_blocked) return refuse(res, BLOCKED);
    const outcome = otp.check(mobile, field(req.body, 'otp', 20));
    if (outcome !== 'ok') return refuse(res, CODE_FAILURES[outcome]);
    const error = db.transaction(() => {
      const changes = { is_verified: 1 };
      if (mobile === user.mobile) {
        if (user.pending_device_id) {
          Object.assign(changes, {
            device_id: user.pending_device_id, device_info: user.pending_device_info || '{}',
            pending_device_id: null, pending_device_info: null,
          });
        }
      } else {
        if (accounts.byMobile(mobile)) return 'Mobile already exist';
        Object.assign(changes, { mobile, pending_mobile: null });
      }
      if (!user.ever_verified) changes.ever_verified = 1;
      accounts.update(user.id, changes);
      if (!user.ever_verified) referrals.onFirstVerification(accounts.byId(user.id));
      return '';
    })();
    if (error) return refuse(res, error);
    return res.json({ status: 1, success: 1, message: OTP_VERIFIED });
  });

  // Sends a new code to an account's number, or to the number it is changing to.
  function resend(req, res) {
    const mobile = field(req.body, 'mobile');
    const user = accounts.byMobile(mobile) || accounts.byPendingMobile(mobile);
    if (!user) return refuse(res, INVALID_USER);
    if (user.is_blocked) return refuse(res, BLOCKED);
    if (!otp.issue(mobile)) return refuse(res, TOO_MANY_CODES);
    return res.json({ status: 1, success: 1, message: OTP_SENT });
  }
  router.post('/resendOtp', resend);

  router.post('/sendotp', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    const mobile = field(req.body, 'mobile');
    if (!user || (mobile !== user.mobile && mobile !== user.pending_mobile)) return refuse(res, INVALID_USER);
    if (user.is_blocked) return refuse(res, BLOCKED);
    if (!otp.issue(mobile)) return refuse(res, TOO_MANY_CODES);
    return res.json({ status: 1, success: 1, message: OTP_SENT });
  });

  // Stored passwords are hashes, so a forgotten one cannot be sent back: a
  // one-time password goes to the mobile instead, good once as the old
  // password of /changePassword.
  router.post('/forgotPassword', (req, res) => {
    const user = accounts.byMobile(field(req.body, 'mobile'));
    if (!user) return refuse(res, INVALID_USER);
    if (user.is_blocked) return refuse(res, BLOCKED);
    if (!otp.issue(user.mobile, 'password')) return refuse(res, TOO_MANY_CODES);
    return res.json({ status: 1, success: 1, message: 'Password is sent on your mobile number.' });
  });

  router.post('/changePassword', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return refuse(res, INVALID_USER);
    const oldPassword = field(req.body, 'oldPassword', 100);
    const newPassword = field(req.body, 'newPassword', 101);
    if (newPassword.length < 3 || newPassword.length > 100) return refuse(res, 'New password must contains atleast 3 characters');
    if (newPassword !== field(req.body, 'confirmPassword', 101)) return refuse(res, 'Old and new password does not matched.');
    const known = checkPassword(oldPassword, user.password_hash) || otp.check(user.mobile, oldPassword, 'password') === 'ok';
    if (!known) return refuse(res, 'Old password is incorrect');
    accounts.update(user.id, { password_hash: hashPassword(newPassword) });
    return res.json({ status: 1, success: 1, message: 'Password changed successfully' });
  });

  return router;
}

module.exports = { authRoutes, OTP_SENT };
