'use strict';
// Which user each socket speaks for. A socket announces its user with
// "connnectsenduserid"; the id must belong to an account that is not blocked,
// and once announced a socket cannot switch to another user. Requests naming
// another user than the announced one are refused by the handlers.

class Sessions {
  constructor() {
    this.bySocket = new Map();
  }

  // Returns '' when bound (or already bound to this user), else why not.
  bind(socketId, account) {
    const current = this.bySocket.get(socketId);
    if (current && current.userId !== account.userId) return `socket already speaks for ${current.userId}`;
    this.bySocket.set(socketId, { userId: account.userId, account });
    return '';
  }

  get(socketId) {
    return this.bySocket.get(socketId) || null;
  }

  unbind(socketId) {
    const session = this.bySocket.get(socketId) || null;
    this.bySocket.delete(socketId);
    return session;
  }

  onlineUsers() {
    return new Set([...this.bySocket.values()].map((session) => session.userId)).size;
  }
}

module.exports = { Sessions };
