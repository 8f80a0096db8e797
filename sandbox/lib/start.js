'use strict';
// startSandbox(options): opens the database, starts the account API, the back
// office, the withdrawal back office and the web site, then the match servers
// when sandbox/match/ is present. Resolves to { ports, servers, services, close }.

const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const path = require('node:path');
const express = require('express');
const { resolveOptions } = require('./options');
const { createLog } = require('./log');
const { createUrls } = require('./urls');
const { bodyParser } = require('./body');
const { createServices } = require('./services');
const { createCertificate } = require('./tls');
const { adminGuard, writeAdminToken } = require('./admin_guard');
const { authRoutes } = require('../routes/auth');
const { profileRoutes } = require('../routes/profile');
const { walletRoutes } = require('../routes/wallet');
const { recordRoutes } = require('../routes/records');
const { contentRoutes } = require('../routes/content');
const { adminRoutes } = require('../routes/admin');
const { backofficeRoutes } = require('../routes/backoffice');
const { withdrawOfficeRoutes } = require('../routes/withdraw_office');
const { webRoutes } = require('../routes/web');

const MATCH_MODULE = path.join(__dirname, '..', 'match', 'index.js');

// Document addresses are their own key, so the log shows them without it.
function loggedPath(path) {
  return path.replace(/(\/Kyc\/document\/)[^/]+/i, '$1...');
}

function createApp(name, services, routers) {
  const app = express();
  app.disable('x-powered-by');
  app.set('etag', false);
  app.use((req, res, next) => {
    const started = Date.now();
    res.on('finish', () => services.log.request(
      `${name} ${req.method} ${loggedPath(req.path)} ${res.statusCode} ${Date.now() - started}ms`,
    ));
    next();
  });
  app.use(services.faults.middleware());
  app.use(bodyParser(services.log));
  for (const [mount, router] of routers) app.use(mount, router);
  app.use((req, res) => res.status(404).json({ status: 0, success: 0, message: 'Not found' }));
  // Express calls this for errors thrown by a route; the answer never carries details.
  app.use((error, req, res, next) => { // eslint-disable-line no-unused-vars
    services.log.error(`${name} ${req.method} ${req.path}: ${error.stack || error}`);
    if (!res.headersSent) res.status(500).json({ status: 0, success: 0, message: 'Something went wrong on server' });
  });
  return app;
}

function listen(app, port, host, tls) {
  const server = tls ? https.createServer({ key: tls.key, cert: tls.cert }, app) : http.createServer(app);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      resolve(server);
    });
  });
}

function closeServer(server) {
  return new Promise((resolve) => {
    server.close(() => resolve());
    server.closeAllConnections();
  });
}

async function startSandbox(given = {}) {
  const options = resolveOptions(given);
  const log = given.log || createLog({ quiet: options.quiet });
  const ports = {};
  const urls = createUrls(options, ports);
  const services = createServices(options, { urls, log });
  const servers = {};
  try {
    const tls = options.https
      ? await createCertificate(options.dataDir, [options.host, options.publicHost, options.tournamentHost])
      : null;
    const accountRouters = [
      ['/', authRoutes(services)], ['/', profileRoutes(services)], ['/', walletRoutes(services)],
      ['/', recordRoutes(services)], ['/', contentRoutes(services)],
    ];
    if (!options.noAdmin) {
      const token = writeAdminToken(options.adminTokenFile);
      ports.adminTokenFile = options.adminTokenFile;
      log.info(`admin token written to ${options.adminTokenFile}`);
      const origins = () => urls.origins('account');
      const guard = adminGuard({ token, hosts: [options.host, options.publicHost], origins, log });
      accountRouters.push(['/admin', adminRoutes(services, guard)]);
    }
    const plan = [
      ['account', options.accountPort, tls, accountRouters],
      ['backoffice', options.backofficePort, tls, [['/', backofficeRoutes(services)]]],
      ['withdraw', options.withdrawPort, tls, [['/', withdrawOfficeRoutes(services)]]],
      ['web', options.webPort, tls, [['/', webRoutes()]]],
    ];
    for (const [name, port, serverTls, routers] of plan) {
      servers[name] = await listen(createApp(name, services, routers), port, options.host, serverTls);
      ports[name] = servers[name].address().port;
    }
    ports.host = options.host;
    ports.https = options.https;
    ports.cert = tls ? tls.certPath : null;

    let match = null;
    if (!options.noMatch && fs.existsSync(MATCH_MODULE)) {
      const matchPorts = {
        classic: options.classicPort, moves36: options.moves36Port, ekgoti: options.ekgotiPort,
        tournament: options.tournamentPort, tournamentHost: options.tournamentHost,
      };
      // eslint-disable-next-line global-require
      match = await require(MATCH_MODULE).startMatchServers({
        host: options.host, ports: matchPorts, testMode: options.testMode, accounts: services.matchAccounts, log, tls,
        dataDir: options.dataDir,
      });
      Object.assign(ports, matchPorts, (match && match.ports) || {});
    }

    let closed = false;
    const close = async () => {
      if (closed) return;
      closed = true;
      if (match && typeof match.close === 'function') await match.close();
      await Promise.all(Object.values(servers).map(closeServer));
      services.db.close();
    };
    return { ports, servers, services, match, close };
  } catch (error) {
    await Promise.all(Object.values(servers).map(closeServer));
    services.db.close();
    throw error;
  }
}

module.exports = { startSandbox };
