'use strict';
// Measures the official Node socket.io-client the way sio-bench measures the native
// client: connect time, median and 99th-percentile round trip of the event "bench",
// and the resident memory of the idle connected client.
//
//   node node_bench.js --url URL [--rounds N]

const path = require('path');
const { io } = require(path.join(__dirname, '../../sandbox/node_modules/socket.io-client'));

const WARM_UP_ROUNDS = 20;

function parseArgs(argv) {
  const options = { url: null, rounds: 1000 };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--url') options.url = argv[++i];
    else if (argv[i] === '--rounds') options.rounds = Number(argv[++i]);
    else throw new Error('unknown argument ' + argv[i]);
  }
  if (!options.url || !(options.rounds > 0)) throw new Error('usage: node_bench.js --url URL [--rounds N]');
  return options;
}

// The same argument as sio-bench sends.
function benchArgument(seq) {
  return { seq, tableId: 'bench-table', userId: '42', playerType: 'Real', tokens: [0, 12, 25, 57] };
}

function percentile(sorted, fraction) {
  return sorted[Math.round(fraction * (sorted.length - 1))];
}

function nowNs() {
  return process.hrtime.bigint();
}

async function main() {
  const options = parseArgs(process.argv.slice(2));
  const url = new URL(options.url);
  const socket = io(url.origin, {
    path: url.pathname,
    transports: ['websocket'],
    reconnection: false,
    autoConnect: false,
  });

  const opened = nowNs();
  await new Promise((resolve, reject) => {
    socket.once('connect', resolve);
    socket.once('connect_error', reject);
    socket.connect();
  });
  const connectMs = Number(nowNs() - opened) / 1e6;

  const roundTrips = [];
  for (let seq = 0; seq < WARM_UP_ROUNDS + options.rounds; seq++) {
    const sent = nowNs();
    await new Promise((resolve) => {
      const onBench = (arg) => {
        if (arg && arg.seq === seq) {
          socket.off('bench', onBench);
          resolve();
        }
      };
      socket.on('bench', onBench);
      socket.emit('bench', benchArgument(seq));
    });
    if (seq >= WARM_UP_ROUNDS) roundTrips.push(Number(nowNs() - sent) / 1e3);
  }
  const rssKb = Math.round(process.memoryUsage().rss / 1024);
  roundTrips.sort((a, b) => a - b);

  console.log('connect_ms ' + connectMs.toFixed(3));
  console.log('rtt_median_us ' + Math.round(percentile(roundTrips, 0.5)));
  console.log('rtt_p99_us ' + Math.round(percentile(roundTrips, 0.99)));
  console.log('rss_kb ' + rssKb);
  socket.close();
}

main().catch((error) => {
  console.error('node_bench: ' + error.message);
  process.exit(1);
});
