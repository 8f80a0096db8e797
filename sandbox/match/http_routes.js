'use strict';
// The HTTP side of a match server: the room list ("/getRoomDetails") and the
// lobby's player counts ("/get_Home_players"). Both answer POST (and GET) with
// JSON; bodies are JSON or an ordinary form.

const express = require('express');

const BODY_LIMIT = '16kb';

function bodyParsers() {
  return [
    express.json({ limit: BODY_LIMIT, strict: false }),
    express.urlencoded({ extended: false, limit: BODY_LIMIT }),
  ];
}

function requestBody(req) {
  return req.body && typeof req.body === 'object' && !Array.isArray(req.body) ? req.body : {};
}

function matchRoutes({ catalogue, lobby }) {
  const router = express.Router();
  router.use(bodyParsers());
  router.all('/getRoomDetails', (req, res) => {
    res.json({ status: 1, result: catalogue.list(requestBody(req), (roomId) => lobby.waitingIn(roomId)) });
  });
  router.all('/get_Home_players', (req, res) => {
    res.json(lobby.homePlayers());
  });
  return router;
}

module.exports = { matchRoutes, bodyParsers, requestBody };
