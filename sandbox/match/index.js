'use strict';
// Starts the match servers of the sandbox: Classic and Timer, Moves36,
// LudoEkGoti, and the tournament server on a host of its own. See README.md
// for the options.

const { resolveTiming } = require('./timing');
const { RoomCatalogue } = require('./rooms');
const { Sessions } = require('./sessions');
const { Lobby } = require('./lobby');
const { PrivateRooms } = require('./private_rooms');
const { Tournaments } = require('./tournaments');
const { createSettlement } = require('./settlement');
const { matchRoutes } = require('./http_routes');
const { tournamentRoutes } = require('./tournament_routes');
const { attachSocketHandlers } = require('./socket_handlers');
const { startServer } = require('./server');

const KINDS = ['classic', 'moves36', 'ekGoti', 'tournament'];
const DEFAULT_PORTS = { classic: 3002, moves36: 3003, ekGoti: 3004, tournament: 3003, tournamentHost: '127.0.0.2' };
const SILENT_LOG = { info() {}, error(text) { process.stderr.write(`${text}\n`); } };

async function startOne(kind, shared) {
  const { host, ports, tls, testMode, timing, random, log, accounts, settlement, options } = shared;
  const catalogue = new RoomCatalogue(kind, options.rooms?.[kind]);
  const tournaments = kind === 'tournament' ? new Tournaments({ definitions: options.tournaments, timing, accounts, log }) : null;
  const sessions = new Sessions();
  let io = null;
  const transport = { emit: (socketId, event, arg) => io.to(socketId).emit(event, arg) };
  const lobby = new Lobby({ kind, catalogue, timing, random, log, transport, accounts, settlement, tournamentEvents: tournaments });
  if (tournaments) tournaments.lobby = lobby;
  const privateRooms = new PrivateRooms(lobby);
  const routes = [matchRoutes({ catalogue, lobby })];
  if (tournaments) routes.push(tournamentRoutes({ tournaments }));
  const server = await startServer({
    name: kind,
    host: kind === 'tournament' ? ports.tournamentHost : host,
    port: ports[kind],
    tls: kind === 'tournament' ? null : tls,
    routes,
    log,
    attach: (socketServer) => {
      io = socketServer;
      attachSocketHandlers(io, { lobby, privateRooms, sessions, accounts, tournaments, testMode, log });
    },
  });
  return {
    address: { host: server.host, port: server.port, url: server.url },
    close: async () => {
      lobby.shutdown();
      if (tournaments) tournaments.shutdown();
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

// options: { host, ports, testMode, accounts, log, tls: {key, cert}, timing, rooms, tournaments, random }
// The tournament server always speaks plain HTTP; `tls` applies to the other three.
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
  shared.settlement = createSettlement({ accounts: shared.accounts, log: shared.log });
  const running = {};
  const close = async () => {
    await Promise.all(Object.values(running).map((server) => server.close()));
  };
  try {
    for (const kind of KINDS) running[kind] = await startOne(kind, shared);
  } catch (error) {
    await close();
    throw error;
  }
  const servers = Object.fromEntries(KINDS.map((kind) => [kind, running[kind].address]));
  const ports = {
    classic: servers.classic.port, moves36: servers.moves36.port, ekgoti: servers.ekGoti.port, tournament: servers.tournament.port,
  };
  return { servers, ports, timing: shared.timing, close };
}

module.exports = { startMatchServers };
