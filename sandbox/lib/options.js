'use strict';
// Command-line options of the sandbox. Every option has a --flag form; the same
// names (camelCase) are accepted by startSandbox(options).

const path = require('node:path');

const DEFAULT_PORT_BASE = 3000;

// Port of each server relative to the port base.
const PORT_OFFSETS = {
  accountPort: 1,
  classicPort: 2,
  moves36Port: 3,
  ekgotiPort: 4,
  tournamentPort: 3,
  backofficePort: 5,
  withdrawPort: 6,
  webPort: 7,
};

const FLAGS = {
  '--host': { key: 'host', kind: 'text' },
  '--public-host': { key: 'publicHost', kind: 'text' },
  '--tournament-host': { key: 'tournamentHost', kind: 'text' },
  '--port-base': { key: 'portBase', kind: 'port' },
  '--account-port': { key: 'accountPort', kind: 'port' },
  '--backoffice-port': { key: 'backofficePort', kind: 'port' },
  '--withdraw-port': { key: 'withdrawPort', kind: 'port' },
  '--web-port': { key: 'webPort', kind: 'port' },
  '--classic-port': { key: 'classicPort', kind: 'port' },
  '--moves36-port': { key: 'moves36Port', kind: 'port' },
  '--ekgoti-port': { key: 'ekgotiPort', kind: 'port' },
  '--tournament-port': { key: 'tournamentPort', kind: 'port' },
  '--data-dir': { key: 'dataDir', kind: 'text' },
  '--secret-key-file': { key: 'secretKeyFile', kind: 'text' },
  '--admin-token-file': { key: 'adminTokenFile', kind: 'text' },
  '--game-version': { key: 'gameVersion', kind: 'text' },
  '--free-play-mobile': { key: 'freePlayMobile', kind: 'text' },
  '--slow-path': { key: 'slowPaths', kind: 'list' },
  '--slow-ms': { key: 'slowMs', kind: 'count' },
  '--test-mode': { key: 'testMode', kind: 'flag' },
  '--https': { key: 'https', kind: 'flag' },
  '--no-match': { key: 'noMatch', kind: 'flag' },
  '--no-admin': { key: 'noAdmin', kind: 'flag' },
  '--quiet': { key: 'quiet', kind: 'flag' },
  '--help': { key: 'help', kind: 'flag' },
};

function parseNumber(flag, text, max) {
  if (!/^\d+$/.test(text || '')) throw new Error(`${flag} needs a whole number, got "${text}"`);
  const value = Number(text);
  if (value > max) throw new Error(`${flag} must be at most ${max}`);
  return value;
}

// Turns argv (without node and the script) into an options object.
function parseArgs(argv) {
  const options = {};
  for (let i = 0; i < argv.length; i += 1) {
    let flag = argv[i];
    let inline;
    const eq = flag.indexOf('=');
    if (flag.startsWith('--') && eq > 0) {
      inline = flag.slice(eq + 1);
      flag = flag.slice(0, eq);
    }
    const flagDef = FLAGS[flag];
    if (!flagDef) throw new Error(`unknown option ${flag} (see --help)`);
    if (flagDef.kind === 'flag') {
      if (inline !== undefined) throw new Error(`${flag} takes no value`);
      options[flagDef.key] = true;
      continue;
    }
    const value = inline !== undefined ? inline : argv[++i];
    if (value === undefined) throw new Error(`${flag} needs a value`);
    if (flagDef.kind === 'port') options[flagDef.key] = parseNumber(flag, value, 65535);
    else if (flagDef.kind === 'count') options[flagDef.key] = parseNumber(flag, value, 3600000);
    else if (flagDef.kind === 'list') (options[flagDef.key] = options[flagDef.key] || []).push(value);
    else options[flagDef.key] = value;
  }
  return options;
}

// Fills in defaults and the port layout. Explicit ports win over the port base;
// a port of 0 asks the system for a free one.
function resolveOptions(given = {}) {
  const options = { ...given };
  options.host = options.host || '127.0.0.1';
  options.publicHost = options.publicHost || options.host;
  options.tournamentHost = options.tournamentHost || '127.0.0.2';
  options.dataDir = path.resolve(options.dataDir || path.join(__dirname, '..', 'data'));
  options.adminTokenFile = path.resolve(options.adminTokenFile || path.join(options.dataDir, 'admin.token'));
  options.testMode = Boolean(options.testMode);
  options.https = Boolean(options.https);
  options.slowPaths = options.slowPaths || [];
  options.slowMs = options.slowMs === undefined ? 20000 : options.slowMs;
  options.gameVersion = options.gameVersion || '1.0';
  options.freePlayMobile = options.freePlayMobile || '';
  const base = options.portBase === undefined ? DEFAULT_PORT_BASE : options.portBase;
  for (const [key, offset] of Object.entries(PORT_OFFSETS)) {
    if (options[key] === undefined) options[key] = base === 0 ? 0 : base + offset;
    if (options[key] > 65535) throw new Error(`${key} ${options[key]} is out of range`);
  }
  return options;
}

const HELP = `Usage: node sandbox/index.js [options]   (see sandbox/README.md)
  --host ADDR             address to listen on (127.0.0.1)
  --public-host NAME      host name written into addresses the sandbox hands out (= --host)
  --port-base N           shift every port: account N+1, match N+2..N+4, back office N+5,
                          withdrawals N+6, web N+7 (3000); 0 picks free ports
  --account-port, --backoffice-port, --withdraw-port, --web-port,
  --classic-port, --moves36-port, --ekgoti-port, --tournament-port N
  --tournament-host ADDR  address of the tournament server (127.0.0.2)
  --data-dir DIR          where the SQLite file, key and certificate live (sandbox/data)
  --secret-key-file FILE  key that seals identity and bank numbers (DIR/secret.key)
  --test-mode             fixed one-time code 123456
  --https                 every server (tournament and withdrawals too) serves TLS with a
                          self-signed certificate written to DIR/cert.pem
  --slow-path PATH        delay every request to PATH (repeatable) by --slow-ms (20000)
  --game-version TEXT     version the client is told is current (1.0)
  --free-play-mobile NO   account whose purchases may use the free-play page (none)
  --no-match              do not start the match servers
  --admin-token-file FILE where the admin token is written at start, mode 0600 (DIR/admin.token);
                          every /admin request needs "Authorization: Bearer <token>", POSTs
                          "Content-Type: application/json"; a foreign Origin is refused
  --no-admin              switch the admin interface off
  --quiet                 no request log lines`;

module.exports = { parseArgs, resolveOptions, HELP, PORT_OFFSETS };
