'use strict';
// One match server: an HTTP (or HTTPS) server carrying the room requests,
// optional extra routes, and the Socket.IO endpoint at "/socket.io/".

const http = require('node:http');
const https = require('node:https');
const express = require('express');
const { Server } = require('socket.io');

const MAX_EVENT_BYTES = 64 * 1024;

// routes: express routers mounted at the root; attach(io) binds the socket
// events before the server listens. Resolves once listening.
function startServer({ name, host, port, tls, routes, attach, log }) {
  const app = express();
  app.disable('x-powered-by');
  for (const router of routes) app.use(router);
  app.use((req, res) => res.status(404).json({ status: 0, message: 'Not found' }));
  app.use((error, req, res, next) => {
    if (res.headersSent) return next(error);
    log.info(`${name}: bad request ${req.method} ${req.path}: ${error.message}`);
    return res.status(error.status || 400).json({ status: 0, message: 'Bad request' });
  });
  const httpServer = tls ? https.createServer({ key: tls.key, cert: tls.cert }, app) : http.createServer(app);
  const io = new Server(httpServer, { serveClient: false, maxHttpBufferSize: MAX_EVENT_BYTES });
  attach(io);

  return new Promise((resolve, reject) => {
    httpServer.once('error', reject);
    httpServer.listen(port, host, () => {
      httpServer.off('error', reject);
      const actualPort = httpServer.address().port;
      const url = `${tls ? 'https' : 'http'}://${host}:${actualPort}`;
      log.info(`${name} match server on ${url}`);
      resolve({
        name,
        host,
        port: actualPort,
        url,
        io,
        close: () => new Promise((done) => {
          io.close(() => done());
          if (httpServer.closeAllConnections) httpServer.closeAllConnections();
        }),
      });
    });
  });
}

module.exports = { startServer };
