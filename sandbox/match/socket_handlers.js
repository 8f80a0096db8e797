'use strict';
// The Socket.IO events of a match server, from the phone's side of the wire.
// Every request except "onlinePlayerCount" needs a user announced on the
// socket with "connnectsenduserid"; a request naming another user, or a table
// the user does not sit at, is ignored and logged. In-match requests are
// taken only from the socket that holds the seat.

const { readBody, readInt, readText, readTableId, readUserId, readChat } = require('./protocol');

const RECONNECTED = 'Reconnect Success';
const NOT_RECONNECTED = 'Reconnect Failed: table not found';

// limits: the caps of rate_limit.js (chat, gift, joinRequest).
function attachSocketHandlers(io, { lobby, privateRooms, sessions, accounts, tournaments, limits, testMode, log }) {
  const emitTo = (socketId, event, arg) => io.to(socketId).emit(event, arg);

  io.on('connection', (socket) => {
    const on = (event, handler) => socket.on(event, (arg) => {
      try {
        handler(arg);
      } catch (error) {
        log.error(`${event} from ${socket.id} failed: ${error.stack || error}`);
      }
    });

    // The announced user, or null (logged) when the request may not proceed.
    const userFor = (event, body) => {
      const session = sessions.get(socket.id);
      if (!session) {
        log.info(`${event} ignored: no user announced on socket ${socket.id}`);
        return null;
      }
      if (body && body.userId !== undefined && readUserId(body.userId) !== session.userId) {
        log.info(`${event} ignored: socket of ${session.userId} named another user`);
        return null;
      }
      return session;
    };

    const freshAccount = (session) => {
      try {
        return accounts.findUser(session.userId) || session.account;
      } catch {
        return session.account;
      }
    };

    // The table the request names, when the user sits at it.
    const namedTable = (session, body) => {
      const table = lobby.tableOf(session.userId);
      return table && readTableId(body.tableId) === table.id ? table : null;
    };

    on('connnectsenduserid', (arg) => {
      const body = readBody(arg);
      const userId = body && readUserId(body.userId);
      if (!userId) return;
      const account = accounts.findUser(userId);
      if (!account || account.isBlocked) {
        log.info(`connnectsenduserid refused for ${userId}: ${account ? 'blocked' : 'unknown user'}`);
        return;
      }
      const refusal = sessions.bind(socket.id, { ...account, userId: String(account.userId) });
      if (refusal) log.info(`connnectsenduserid refused: ${refusal}`);
    });

    on('joinRoom', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('joinRoom', body);
      if (!session) return;
      const error = lobby.joinRoom(freshAccount(session), socket.id, {
        roomId: readText(body.roomId, 16) ?? '',
        quick: body.gameMode === 'Quick',
      });
      if (error) {
        log.info(`joinRoom of ${session.userId} refused: ${error}`);
        socket.emit('startRoundWaiting', -1);
      }
    });

    if (tournaments) {
      on('joinTournament', (arg) => {
        const body = readBody(arg);
        const session = body && userFor('joinTournament', body);
        if (!session) return;
        const tournamentId = readText(body.tournamentId, 16) || readText(body.roomId, 16) || '';
        const error = tournaments.join(freshAccount(session), socket.id, tournamentId);
        if (error) log.info(`joinTournament of ${session.userId} refused: ${error}`);
        socket.emit('sessionMessage', error || 'Success');
      });
    }

    on('userReconnect', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('userReconnect', body);
      if (!session) return;
      const tableId = body.tableId === '' || body.tableId === null || body.tableId === undefined ? '' : readTableId(body.tableId);
      const resumed = tableId !== null && lobby.reconnect(session.userId, tableId, socket.id);
      socket.emit('userReconnectMsg', resumed ? RECONNECTED : NOT_RECONNECTED);
      if (resumed) lobby.tableOf(session.userId).sendState(session.userId);
    });

    on('leftFromTable', () => {
      const session = userFor('leftFromTable', null);
      if (session) lobby.leave(session.userId);
    });

    on('diceRoll', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('diceRoll', body);
      const table = session && namedTable(session, body);
      if (table) table.roll(session.userId, socket.id, readInt(body.diceNumber));
    });

    on('moveToken', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('moveToken', body);
      const table = session && namedTable(session, body);
      if (table) table.move(session.userId, socket.id, readInt(body.tokenIndex));
    });

    on('sendMessage', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('sendMessage', body);
      const table = session && namedTable(session, body);
      const message = table && readChat(body);
      if (!message || message.from !== session.userId) {
        log.info(`sendMessage from ${socket.id} ignored`);
        return;
      }
      // Per seat: a flood of lines or gifts is cut down to a few a second.
      const limit = message.title === 'c' ? limits.gift : limits.chat;
      if (!limit.allow(`${table.id}|${session.userId}`, `${session.userId} at table ${table.id}`)) return;
      if (!table.chat(session.userId, message)) log.info(`sendMessage from ${socket.id} ignored`);
    });

    on('createPrivateRoom', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('createPrivateRoom', body);
      if (session) socket.emit('getPrivateRoomDetails', privateRooms.create(freshAccount(session), body));
    });

    on('getPrivateRoomDetails', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('getPrivateRoomDetails', body);
      if (session) socket.emit('getPrivateRoomDetails', privateRooms.details(privateRooms.waitingTable(readTableId(body.tableId))));
    });

    on('joinPrivateRoom', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('joinPrivateRoom', body);
      if (!session) return;
      const error = privateRooms.join(freshAccount(session), socket.id, body);
      if (error) {
        log.info(`joinPrivateRoom of ${session.userId} refused: ${error}`);
        socket.emit('startRoundWaiting', -1);
      }
    });

    on('getPendingMatches', (arg) => {
      const body = readBody(arg);
      if (body && userFor('getPendingMatches', body)) socket.emit('getPendingMatches', privateRooms.pending());
    });

    on('sendJoinRequest', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('sendJoinRequest', null);
      if (!session || !limits.joinRequest.allow(session.userId, session.userId)) return;
      const result = privateRooms.request(freshAccount(session), socket.id, body);
      if (result.error) log.info(`sendJoinRequest of ${session.userId} refused: ${result.error}`);
      else emitTo(result.to, 'receiveJoinRequest', result.message);
    });

    on('acceptJoinRequest', (arg) => {
      const body = readBody(arg);
      const session = body && userFor('acceptJoinRequest', null);
      if (!session) return;
      const result = privateRooms.approve(freshAccount(session), body);
      if (result.error) log.info(`acceptJoinRequest of ${session.userId} refused: ${result.error}`);
      else emitTo(result.to, 'approveJoinRequest', result.message);
    });

    on('onlinePlayerCount', () => {
      socket.emit('onlinePlayerCount', { online: sessions.onlineUsers(), private: lobby.privatePlayers() });
    });

    if (testMode) on('bench', (arg) => socket.emit('bench', arg));

    socket.on('disconnect', () => {
      const session = sessions.unbind(socket.id);
      if (session) lobby.disconnected(session.userId, socket.id);
    });
  });
}

module.exports = { attachSocketHandlers, RECONNECTED, NOT_RECONNECTED };
