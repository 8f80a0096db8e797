'use strict';
// Starts the match servers of the sandbox: Classic and Timer, Moves36,
// LudoEkGoti, and the tournament server on a host of its own. See README.md
// for the options. With a data directory the tables in play are kept in
// DIR/match_tables.sqlite and taken up again after the process was killed.

const { resolveTiming } = require('./timing');
const { RoomCatalogue } = require('./rooms');
const { Sessions } = require('./sessions');
const { Lobby } = require('./lobby');
const { PrivateRooms } = require('./private_rooms');
const { Tournaments } = require('./tournaments');
const { createSettlement } = require('./settlement');
const { openTableStore } = require('./table_store');
const { matchRoutes } = require('./http_routes');
const { tournamentRoutes } = require('./tournament_routes');
const { attachSocketHandlers } = require('./socket_handlers');
const { startServer } = require('./server');
const { createLimits } = require('./rate_limit');

const KINDS = ['classic', 'moves36', 'ekGoti', 'tournament'];
const DEFAULT_PORTS = { classic: 3002, moves36: 3003, ekGoti: 3004, tournament: 3003, tournamentHost: '127.0.0.2' };
const SILENT_LOG = { info() {}, error(text) { process.stderr.write(`${text}\n`); } };

async function startOne(kind, shared) {
  const { host, ports, tls, testMode, timing, random, log, accounts, settlement, store, options } = shared;
  const catalogue = new RoomCatalogue(kind, options.rooms?.[kind]);
  const tournaments = kind === 'tournament' ? new Tournaments({ definitions: options.tournaments, timing, accounts, log }) : null;
  const sessions = new Sessions();
  let io = null;
  const transport = { emit: (socketId, event, arg) => io.to(socketId).emit(event, arg) };
  const lobby = new Lobby({
    kind, catalogue, timing, random, log, transport, accounts, settlement, tournamentEvents: tournaments,
    store: kind === 'tournament' ? null : store,
  });
  if (tournaments) tournaments.lobby = lobby;
  const privateRooms = new PrivateRooms(lobby);
  const routes = [matchRoutes({ catalogue, lobby })];
  if (tournaments) routes.push(tournamentRoutes({ tournaments }));
  const stopTables = () => {
    lobby.abandon();
    if (tournaments) tournaments.shutdown();
  };
  let server;
  try {
    server = await startServer({
      name: kind,
      host: kind === 'tournament' ? ports.tournamentHost : host,
      port: ports[kind],
      tls,
      routes,
      log,
      attach: (socketServer) => {
        io = socketServer;
        const limits = createLimits(options.limits, { log });
        attachSocketHandlers(io, { lobby, privateRooms, sessions, accounts, tournaments, limits, testMode, log });
        // Before the server listens, so a phone coming back finds its table.
        const playing = lobby.restore();
        if (playing > 0) log.info(`${kind}: ${playing} table(s) in play taken up again`);
      },
    });
  } catch (error) {
    stopTables();
    throw error;
  }
  return {
    address: { host: server.host, port: server.port, url: server.url },
    close: async () => {
      lobby.shutdown();
      if (tournaments) tournaments.shutdown();
      await server.close();
    },
    // Start-up failed: stop without settling anything; saved tables stay saved.
    abandon: async () => {
      stopTables();
      await server.close();
    },
  };
}

// Ports may name the Ek Goti server `ekGoti` or `ekgoti`.
// Unset entries keep their defaults.
function resolvePorts(given = {}) {
  const set = Object.fromEntries(Object.entries(given).filter(([, value]) => value !== undefined && value !== null));
  const ports = { ...DEFAULT_PORTS, ...set };
  if (set.ekgoti !== undefined && set.ekGoti === undefined) ports.ekGoti = set.ekgoti;
  return ports;
}

// options: { host, ports, testMode, accounts, log, tls: {key, cert}, timing, limits, rooms, tournaments, random, dataDir }
// With `tls` every server, the tournament server included, speaks HTTPS and WSS.
async function startMatchServers(options = {}) {
  if (!options.accounts) throw new Error('startMatchServers needs the account interface (accounts)');
  const testMode = Boolean(options.testMode);
  const shared = {
    host: options.host || '127.0.0.1',
    ports: resolvePorts(options.ports),
    tls: options.tls || null,
    testMode,
    timing: resolveTiming(testMode, options.timing),
    random: options.random || Math.random,
    log: options.log || SILENT_LOG,
    accounts: options.accounts,
    options,
  };
  shared.store = options.dataDir ? openTableStore(options.dataDir, { lock: true }) : null;
  if (shared.store) {
    for (const orphan of shared.store.takeOrphanSteps()) {
      shared.log.error(`match ${orphan.matchId}: ${orphan.step} (${orphan.state}) belongs to no saved table; check the account by hand`);
    }
  }
  shared.settlement = createSettlement({ accounts: shared.accounts, log: shared.log, journal: shared.store });
  const running = {};
  let closing = null;
  const close = () => {
    if (!closing) {
      closing = (async () => {
        await Promise.all(Object.values(running).map((server) => server.close()));
        if (shared.store) shared.store.close();
      })();
    }
    return closing;
  };
  try {
    for (const kind of KINDS) running[kind] = await startOne(kind, shared);
  } catch (error) {
    await Promise.all(Object.values(running).map((server) => server.abandon()));
    if (shared.store) shared.store.close();
    throw error;
  }
  const servers = Object.fromEntries(KINDS.map((kind) => [kind, running[kind].address]));
  const ports = {
    classic: servers.classic.port, moves36: servers.moves36.port, ekgoti: servers.ekGoti.port, tournament: servers.tournament.port,
  };
  return { servers, ports, timing: shared.timing, close };
}

module.exports = { startMatchServers };
