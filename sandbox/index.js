#!/usr/bin/env node
'use strict';
// Entry point of the sandbox backend: `node sandbox/index.js [options]`.
// Prints one line "sandbox ready {ports}" once every server listens.

const { parseArgs, HELP } = require('./lib/options');
const { startSandbox } = require('./lib/start');

async function main() {
  let options;
  try {
    options = parseArgs(process.argv.slice(2));
  } catch (error) {
    process.stderr.write(`${error.message}\n`);
    process.exit(2);
  }
  if (options.help) {
    process.stdout.write(`${HELP}\n`);
    return;
  }
  const sandbox = await startSandbox(options);
  process.stdout.write(`sandbox ready ${JSON.stringify(sandbox.ports)}\n`);
  let stopping = false;
  const stop = (signal) => {
    if (stopping) return;
    stopping = true;
    sandbox.services.log.info(`${signal}: stopping`);
    sandbox.close().then(() => process.exit(0), (error) => {
      process.stderr.write(`${error.stack || error}\n`);
      process.exit(1);
    });
  };
  process.on('SIGTERM', () => stop('SIGTERM'));
  process.on('SIGINT', () => stop('SIGINT'));
}

if (require.main === module) {
  main().catch((error) => {
    process.stderr.write(`sandbox failed: ${error.stack || error}\n`);
    process.exit(1);
  });
}

module.exports = { startSandbox };
