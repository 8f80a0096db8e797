'use strict';
// Absolute addresses the sandbox hands out (pictures, pay pages, links). They are
// built from the configured public host and the bound ports, never from the
// Host header of a request.

const net = require('node:net');

function createUrls(options, ports) {
  const hostPart = net.isIPv6(options.publicHost) ? `[${options.publicHost}]` : options.publicHost;
  const secure = options.https ? 'https' : 'http';
  const base = (scheme, port) => `${scheme}://${hostPart}:${port}`;
  return {
    account: (path = '') => `${base(secure, ports.account)}${path}`,
    backoffice: (path = '') => `${base(secure, ports.backoffice)}${path}`,
    withdraw: (path = '') => `${base(secure, ports.withdraw)}${path}`,
    web: (path = '') => `${base(secure, ports.web)}${path}`,
    // Site-relative addresses ("/x.png") become web-site addresses; others stay as given.
    site(address) {
      return typeof address === 'string' && address.startsWith('/') ? this.web(address) : address;
    },
  };
}

module.exports = { createUrls };
