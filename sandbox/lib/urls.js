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
    // The origins a page served by server `name` posts from: loopback names,
    // --host and --public-host, with the server's scheme and port.
    origins(name) {
      const names = new Set(['localhost', '127.0.0.1', '[::1]']);
      for (const host of [options.host, options.publicHost]) {
        if (host) names.add(net.isIPv6(host) ? `[${host.toLowerCase()}]` : host.toLowerCase());
      }
      return [...names].map((host) => `${secure}://${host}:${ports[name]}`);
    },
    // Site-relative addresses ("/x.png") become web-site addresses; others stay as given.
    site(address) {
      return typeof address === 'string' && address.startsWith('/') ? this.web(address) : address;
    },
  };
}

module.exports = { createUrls };
