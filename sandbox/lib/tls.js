'use strict';
// Self-signed certificate for --https, made at start-up with the openssl command
// line. The certificate is its own authority: a client trusts the sandbox by
// naming DIR/cert.pem as its CA file.

const fs = require('node:fs');
const path = require('node:path');
const net = require('node:net');
const { execFile } = require('node:child_process');

function run(command, args) {
  return new Promise((resolve, reject) => {
    execFile(command, args, { timeout: 60000 }, (error, stdout, stderr) => {
      if (error) reject(new Error(`${command} failed: ${stderr.trim() || error.message}`));
      else resolve(stdout);
    });
  });
}

function subjectAltNames(hosts) {
  const names = new Set(['DNS:localhost', 'IP:127.0.0.1', 'IP:127.0.0.2', 'IP:::1']);
  for (const host of hosts) {
    if (!host || host === '0.0.0.0' || host === '::') continue;
    names.add(net.isIP(host) ? `IP:${host}` : `DNS:${host}`);
  }
  return [...names].join(',');
}

// Writes DIR/key.pem and DIR/cert.pem; returns { key, cert, certPath }.
async function createCertificate(dataDir, hosts) {
  fs.mkdirSync(dataDir, { recursive: true });
  const keyPath = path.join(dataDir, 'key.pem');
  const certPath = path.join(dataDir, 'cert.pem');
  await run('openssl', [
    'req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-keyout', keyPath, '-out', certPath, '-days', '30', '-subj', '/CN=Ludo sandbox',
    '-addext', `subjectAltName=${subjectAltNames(hosts)}`,
    '-addext', 'basicConstraints=critical,CA:TRUE',
    '-addext', 'keyUsage=critical,digitalSignature,keyCertSign',
    '-addext', 'extendedKeyUsage=serverAuth',
  ]);
  fs.chmodSync(keyPath, 0o600);
  return { key: fs.readFileSync(keyPath), cert: fs.readFileSync(certPath), certPath };
}

module.exports = { createCertificate };
