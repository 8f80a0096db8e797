'use strict';
// Leaderboards, the referral record and the game history.

const express = require('express');
const { field } = require('../lib/http_util');
const { toText, toNumber } = require('../lib/money');
const { monthLabel } = require('../lib/india_time');
const { pictureUrl } = require('../lib/account_view');

const DURATIONS = ['day', 'month', 'all'];

function durationOf(req) {
  const value = String(req.query.duration || '');
  return DURATIONS.includes(value) ? value : 'all';
}

function recordRoutes(services) {
  const { accounts, games, referrals, urls } = services;
  const router = express.Router();

  router.all('/leaderboard', (req, res) => {
    const data = games.winners(durationOf(req)).map((row) => ({ ...row, profile_img: pictureUrl(urls, row.profile_img) }));
    res.json({ status: true, success: 1, message: '', data });
  });

  router.all('/getlevelincomeall_duration', (req, res) => {
    const result = referrals.ranking(durationOf(req)).map((row) => ({
      name: row.name, level: 1, percent: '0', amount: toText(row.total),
    }));
    res.json({ status: true, success: 1, message: '', result });
  });

  router.all('/leaderboardreferal', (req, res) => {
    const month = monthLabel(new Date().toISOString());
    const data = referrals.ranking(durationOf(req)).map((row) => ({
      user_name: row.name, winWallet: toNumber(row.total), month, profile_img: pictureUrl(urls, row.profile_url),
    }));
    res.json({ status: true, success: 1, message: '', data });
  });

  router.post('/myReferrRecord', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return res.json({ status: false, success: 0, message: 'Invalid User', result: [] });
    return res.json({ status: true, success: 1, message: '', result: referrals.record(user) });
  });

  router.post('/getGameHistory', (req, res) => {
    const user = accounts.byId(field(req.body, 'userId'));
    if (!user) return res.json({ status: false, success: 0, message: 'Invalid User', result: [] });
    return res.json({ status: true, success: 1, message: '', result: games.history(user) });
  });

  return router;
}

module.exports = { recordRoutes };
