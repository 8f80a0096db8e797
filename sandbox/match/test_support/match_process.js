'use strict';
// Test support: the match servers in a process of their own, on the sandbox's
// real account service (DIR/sandbox.sqlite) and with their tables kept in the
// same data directory, so that a test can kill the process (SIGKILL, no clean
// close) and start it again on the same directory and ports.
//
// Run as a child (forked by MatchProcess.start): the configuration comes in the
// environment variable MATCH_PROCESS_CONFIG; the process answers requests over
// IPC and closes cleanly on SIGTERM, as the sandbox does.

const { fork } = require('node:child_process');

const CONFIG_VARIABLE = 'MATCH_PROCESS_CONFIG';
const START_TIMEOUT_MS = 15000;

// --- the child ------------------------------------------------------------------

async function runChild() {
  /* eslint-disable global-require */
  const { startSandbox } = require('../../lib/start');
  const { createLog } = require('../../lib/log');
  const { startMatchServers } = require('..');
  /* eslint-enable global-require */
  const config = JSON.parse(process.env[CONFIG_VARIABLE]);
  const log = createLog({ quiet: true });
  const sandbox = await startSandbox({
    dataDir: config.dataDir, portBase: 0, testMode: true, noMatch: true, quiet: true, log,
  });
  const match = await startMatchServers({
    testMode: true,
    accounts: sandbox.services.matchAccounts,
    log,
    dataDir: config.dataDir,
    timing: config.timing,
    ports: config.ports,
  });
  const { db, accounts } = sandbox.services;
  const q = {
    games: db.prepare('SELECT table_id AS tableId, is_win AS isWin, prize FROM games WHERE user_id = ? ORDER BY id'),
    ledger: db.prepare('SELECT wallet, delta, reason FROM ledger WHERE user_id = ? ORDER BY id'),
  };

  let stopping = null;
  const stop = () => {
    if (!stopping) {
      stopping = match.close().then(() => sandbox.close()).then(() => process.exit(0), (error) => {
        process.stderr.write(`${error.stack || error}\n`);
        process.exit(1);
      });
    }
    return stopping;
  };
  process.on('SIGTERM', stop);

  const commands = {
    // A verified account with `rupees` in its main wallet; answers its user id.
    addUser({ mobile, rupees }) {
      const user = accounts.create({ name: `Player ${mobile.slice(-4)}`, mobile, deviceId: `dev-${mobile}` });
      db.transaction(() => {
        accounts.update(user.id, { is_verified: 1, ever_verified: 1 });
        accounts.move(user.id, 'mainWallet', rupees * 100, 'test deposit');
      })();
      return String(user.id);
    },
    coins({ userId }) {
      return Number(sandbox.services.matchAccounts.findUser(userId).coins);
    },
    games({ userId }) {
      return q.games.all(Number(userId));
    },
    ledger({ userId }) {
      return q.ledger.all(Number(userId));
    },
  };

  process.on('message', ({ id, command, args }) => {
    try {
      process.send({ id, result: commands[command](args || {}) });
    } catch (error) {
      process.send({ id, error: error.message });
    }
  });
  process.send({ ready: true, ports: match.ports, servers: match.servers });
}

// --- the parent side ------------------------------------------------------------

class MatchProcess {
  // options: { dataDir, timing, ports } (ports 0 pick free ones; pass the ports
  // of an earlier run to come back on the same addresses).
  static start({ dataDir, timing, ports = { classic: 0, moves36: 0, ekGoti: 0, tournament: 0 } }) {
    const child = fork(__filename, [], {
      env: { ...process.env, [CONFIG_VARIABLE]: JSON.stringify({ dataDir, timing, ports }) },
      stdio: ['ignore', 'pipe', 'pipe', 'ipc'],
    });
    const running = new MatchProcess(child);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`match process not ready:\n${running.output()}`)), START_TIMEOUT_MS);
      child.once('exit', (code) => {
        clearTimeout(timer);
        reject(new Error(`match process ended with ${code} before it was ready:\n${running.output()}`));
      });
      running.onReady = (message) => {
        clearTimeout(timer);
        running.ports = message.ports;
        running.servers = message.servers;
        resolve(running);
      };
    });
  }

  constructor(child) {
    this.child = child;
    this.lines = [];
    this.pending = new Map();
    this.nextId = 1;
    this.exited = new Promise((resolve) => {
      child.on('exit', (code, signal) => resolve({ code, signal }));
    });
    for (const stream of [child.stdout, child.stderr]) {
      let rest = '';
      stream.setEncoding('utf8');
      stream.on('data', (chunk) => {
        const parts = (rest + chunk).split('\n');
        rest = parts.pop();
        this.lines.push(...parts);
      });
    }
    child.on('message', (message) => {
      if (message.ready) {
        this.onReady(message);
        return;
      }
      const waiter = this.pending.get(message.id);
      if (!waiter) return;
      this.pending.delete(message.id);
      if (message.error) waiter.reject(new Error(message.error));
      else waiter.resolve(message.result);
    });
  }

  output() {
    return this.lines.join('\n');
  }

  // The same ports again, for a restart.
  get samePorts() {
    return { classic: this.ports.classic, moves36: this.ports.moves36, ekGoti: this.ports.ekgoti, tournament: this.ports.tournament };
  }

  call(command, args) {
    const id = this.nextId;
    this.nextId += 1;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject });
      this.child.send({ id, command, args });
    });
  }

  // The unclean end: the process gets no chance to close anything.
  async kill() {
    this.child.kill('SIGKILL');
    return this.exited;
  }

  // The clean end, as on SIGTERM to the sandbox.
  async stop() {
    this.child.kill('SIGTERM');
    return this.exited;
  }
}

if (require.main === module) {
  runChild().catch((error) => {
    process.stderr.write(`match process failed: ${error.stack || error}\n`);
    process.exit(1);
  });
}

module.exports = { MatchProcess };
