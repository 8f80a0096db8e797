'use strict';
// Friends' tables: creating one from the server's private room type with the
// creator's entry fee and seat count, its details by room code (the table id),
// joining by code, the list of private tables still waiting for players, and
// join requests between players:
//   "sendJoinRequest"   (client -> server, body sendjoinRequest_data)
//       -> "receiveJoinRequest" to the asked player at that table
//   "acceptJoinRequest" (client -> server, body apporuve_Join_data)
//       -> "approveJoinRequest" to the player who asked
// Private tables get no bots; when their wait ends unfilled they close.

const { toPaise, paiseText, paiseNumber } = require('./money');
const { readInt, readText, readTableId, readUserId } = require('./protocol');

const MAX_PRIVATE_ENTRY_PAISE = 10000000; // 1,00,000 rupees

class PrivateRooms {
  constructor(lobby) {
    this.lobby = lobby;
    this.requests = new Map(); // `${tableId}|${socketId}` -> { tableId, userId }
    lobby.onClosed((table) => {
      for (const [key, request] of this.requests) if (request.tableId === table.id) this.requests.delete(key);
    });
  }

  waitingTable(tableId) {
    const table = tableId === null ? null : this.lobby.tables.get(tableId);
    return table && table.config.kind === 'private' && table.phase === 'waiting' ? table : null;
  }

  details(table) {
    if (!table) return { success: '0', message: 'Room not found' };
    return {
      success: '1',
      roomId: table.config.roomId,
      betValue: paiseText(table.config.entryPaise),
      players: table.config.seatCount,
      gameMode: table.config.quick ? 'Quick' : 'Classic',
      tableId: table.id,
    };
  }

  // "createPrivateRoom": the creator's empty table; its code is its id.
  create(account, body) {
    const type = this.lobby.catalogue.privateRoom();
    const roomId = readText(body.roomId, 16) ?? '';
    const players = readInt(body.players);
    const betText = body.betValue === '' || body.betValue === undefined ? null : body.betValue;
    const entryPaise = betText === null ? type?.entryPaise : toPaise(typeof betText === 'number' ? betText : String(betText));
    if (!type) return this.details(null);
    if (roomId !== '' && roomId !== type.roomId) return this.details(null);
    if (![2, 3, 4].includes(players) || entryPaise === null || entryPaise > MAX_PRIVATE_ENTRY_PAISE) return this.details(null);
    this.dropEmptyTablesOf(account.userId);
    const table = this.lobby.createTable({
      id: this.lobby.newTableId(6),
      kind: 'private',
      matchKey: null,
      ownerId: account.userId,
      gameType: type.gameType,
      quick: body.gameMode === 'Quick',
      seatCount: players,
      entryPaise,
      commission: type.commission,
      roomId: type.roomId,
      roomTime: type.roomTime,
      waitTicks: this.lobby.timing.privateWait,
      whenWaitEnds: 'dissolve',
      tournament: null,
    });
    this.lobby.log.info(`private table ${table.id} created by ${account.userId}`);
    return this.details(table);
  }

  // A creator who creates again abandons the earlier tables nobody sat at.
  dropEmptyTablesOf(userId) {
    for (const table of [...this.lobby.tables.values()]) {
      if (table.config.ownerId === userId && table.phase === 'waiting' && table.seats.length === 0) table.dissolve();
    }
  }

  // "joinPrivateRoom": '' when seated, else why not.
  join(account, socketId, body) {
    const table = this.waitingTable(readTableId(body.tableId));
    if (!table) return 'room not found';
    if (this.lobby.balanceOf(account.userId) < table.config.entryPaise) return 'insufficient balance';
    return this.lobby.seat(table, account, socketId) ? '' : 'table is full';
  }

  // "getPendingMatches": private tables with players waiting and seats free.
  pending() {
    const list = [];
    for (const table of this.lobby.tables.values()) {
      if (table.config.kind !== 'private' || table.phase !== 'waiting' || table.isFull || table.seats.length === 0) continue;
      list.push({
        tableId: Number(table.id),
        roomId: Number(table.config.roomId),
        matchPlayers: table.config.seatCount,
        adminCommision: table.config.commission,
        matchValue: paiseNumber(table.config.entryPaise),
        players: [],
        players1: table.seats.map((seat) => ({
          userName: seat.userName,
          image: seat.image,
          userId: Number(seat.userId),
          socketId: seat.socketId,
        })),
      });
    }
    return list;
  }

  // "sendJoinRequest": forwards the request to the asked player. Returns the
  // receiver's socket id and the message, or an error text.
  request(account, socketId, body) {
    const table = this.waitingTable(readTableId(body.tableIdTOJoin));
    if (!table || table.isFull) return { error: 'room not found' };
    if (readUserId(String(body.senderUserId ?? '')) !== account.userId) return { error: 'sender is not the announced user' };
    const receiver = table.seats.find((seat) => seat.socketId && seat.socketId === body.receiverSocketId);
    if (!receiver || receiver.userId === account.userId) return { error: 'receiver is not another player at that table' };
    this.requests.set(`${table.id}|${socketId}`, { tableId: table.id, userId: account.userId });
    return {
      to: receiver.socketId,
      message: { tableIdTOJoin: Number(table.id), senderUserName: String(account.name || ''), senderSocketId: socketId },
    };
  }

  // "acceptJoinRequest": a player at the table approves a pending request.
  approve(account, body) {
    const table = this.waitingTable(readTableId(body.tableIdTOJoin));
    if (!table || !table.seatOf(account.userId)) return { error: 'approver is not at that table' };
    const key = `${table.id}|${body.senderSocketId}`;
    if (!this.requests.has(key)) return { error: 'no such join request' };
    this.requests.delete(key);
    return { to: String(body.senderSocketId), message: { tableId: table.id } };
  }
}

module.exports = { PrivateRooms };
