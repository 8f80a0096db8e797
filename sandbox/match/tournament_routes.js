'use strict';
// The tournament server's requests: the list, a user's registrations,
// registering and unregistering, the server clock and the winners per round.
// Bodies are JSON objects of texts.

const express = require('express');
const { bodyParsers, requestBody } = require('./http_routes');
const { readUserId, readText } = require('./protocol');
const { serverTimeText } = require('./clock_text');

function tournamentRoutes({ tournaments }) {
  const router = express.Router();
  router.use(bodyParsers());
  const field = (req, name) => readText(requestBody(req)[name], 32) ?? '';

  router.all('/getTournaments', (req, res) => {
    res.json({ success: '1', message: '', getData: tournaments.listing() });
  });
  router.all('/getTournamentListByUserId', (req, res) => {
    const userId = readUserId(requestBody(req).userId);
    if (!userId) return res.json({ success: '0', message: 'userId is required', result: [] });
    return res.json({ success: '1', result: tournaments.registrationsOf(userId) });
  });
  router.all('/tournamentRegistration', (req, res) => {
    const userId = readUserId(requestBody(req).userId);
    if (!userId) return res.json({ success: '0', message: 'userId is required' });
    return res.json(tournaments.register(userId, field(req, 'tournamentId')));
  });
  router.all('/tournamentUnRegistration', (req, res) => {
    const userId = readUserId(requestBody(req).userId);
    if (!userId) return res.json({ success: '0', message: 'userId is required' });
    return res.json(tournaments.unregister(userId, field(req, 'tournamentId')));
  });
  router.all('/getCurrentTime', (req, res) => {
    res.type('text/plain').send(serverTimeText(Date.now()));
  });
  router.all('/getWinLossTourHistory', (req, res) => {
    res.json(tournaments.winners(field(req, 'tournamentId')));
  });
  return router;
}

module.exports = { tournamentRoutes };
