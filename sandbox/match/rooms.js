'use strict';
// The rooms each match server offers: entry fee, commission, seats, game type,
// play mode ("Quick" rooms always play quick mode; in the others the player's
// own choice counts) and, for Timer rooms, the match length. The Classic
// server carries Classic and Timer rooms; a private room type on each server
// is the template for friends' tables. Rooms can be replaced through the
// `rooms` option.

const { toPaise } = require('./money');
const { roomListEntry } = require('./protocol');

const SERVER_GAME_TYPES = {
  classic: ['Classic', 'Timer'],
  moves36: ['Moves36'],
  ekGoti: ['LudoEkGoti'],
  tournament: [],
};

const DEFAULT_ROOMS = {
  classic: [
    { roomId: '101', roomTitle: 'Classic Bronze', gameType: 'Classic', entryFee: 10, players: 2 },
    { roomId: '102', roomTitle: 'Classic Silver', gameType: 'Classic', entryFee: 50, players: 2 },
    { roomId: '103', roomTitle: 'Classic Gold', gameType: 'Classic', entryFee: 100, players: 2 },
    { roomId: '111', roomTitle: 'Classic Four Bronze', gameType: 'Classic', entryFee: 10, players: 4 },
    { roomId: '112', roomTitle: 'Classic Four Silver', gameType: 'Classic', entryFee: 50, players: 4 },
    { roomId: '121', roomTitle: 'Classic Three', gameType: 'Classic', entryFee: 20, players: 3 },
    { roomId: '131', roomTitle: 'Quick Two', gameType: 'Classic', entryFee: 10, players: 2, mode: 'Quick' },
    { roomId: '132', roomTitle: 'Quick Three', gameType: 'Classic', entryFee: 20, players: 3, mode: 'Quick' },
    { roomId: '133', roomTitle: 'Quick Four', gameType: 'Classic', entryFee: 10, players: 4, mode: 'Quick' },
    { roomId: '201', roomTitle: 'Timer Five', gameType: 'Timer', entryFee: 10, players: 2, roomTime: 300 },
    { roomId: '202', roomTitle: 'Timer Ten', gameType: 'Timer', entryFee: 50, players: 2, roomTime: 600 },
    { roomId: '211', roomTitle: 'Timer Four', gameType: 'Timer', entryFee: 25, players: 4, roomTime: 300 },
    { roomId: '191', roomTitle: 'Friends', gameType: 'Classic', entryFee: 0, players: 2, isPrivate: true },
  ],
  moves36: [
    { roomId: '301', roomTitle: '36 Moves Bronze', gameType: 'Moves36', entryFee: 10, players: 2 },
    { roomId: '302', roomTitle: '36 Moves Silver', gameType: 'Moves36', entryFee: 50, players: 2 },
    { roomId: '311', roomTitle: '36 Moves Four', gameType: 'Moves36', entryFee: 20, players: 4 },
    { roomId: '391', roomTitle: 'Friends', gameType: 'Moves36', entryFee: 0, players: 2, isPrivate: true },
  ],
  ekGoti: [
    { roomId: '401', roomTitle: 'Ek Goti Bronze', gameType: 'LudoEkGoti', entryFee: 10, players: 2 },
    { roomId: '402', roomTitle: 'Ek Goti Silver', gameType: 'LudoEkGoti', entryFee: 50, players: 2 },
    { roomId: '411', roomTitle: 'Ek Goti Four', gameType: 'LudoEkGoti', entryFee: 20, players: 4 },
    { roomId: '491', roomTitle: 'Friends', gameType: 'LudoEkGoti', entryFee: 0, players: 2, isPrivate: true },
  ],
  tournament: [],
};

function normalizeRoom(given, kind) {
  const room = {
    roomId: String(given.roomId),
    roomTitle: String(given.roomTitle ?? given.roomId),
    gameType: given.gameType ?? SERVER_GAME_TYPES[kind][0],
    entryFee: Number(given.entryFee ?? 0),
    commission: Number(given.commission ?? 10),
    players: Number(given.players ?? 2),
    active: given.active !== false,
    roomType: String(given.roomType ?? given.gameType ?? 'Classic'),
    roomTime: Number(given.roomTime ?? 0),
    isPrivate: Boolean(given.isPrivate),
    mode: String(given.mode ?? 'Classic'),
  };
  room.entryPaise = toPaise(room.entryFee);
  if (!SERVER_GAME_TYPES[kind].includes(room.gameType)) throw new Error(`room ${room.roomId}: ${room.gameType} is not played on the ${kind} server`);
  if (room.entryPaise === null) throw new Error(`room ${room.roomId}: bad entry fee`);
  if (![2, 3, 4].includes(room.players)) throw new Error(`room ${room.roomId}: players must be 2, 3 or 4`);
  if (!(room.commission >= 0 && room.commission < 100)) throw new Error(`room ${room.roomId}: bad commission`);
  if (room.gameType === 'Timer' && !(room.roomTime > 0)) throw new Error(`room ${room.roomId}: Timer rooms need a roomTime`);
  return room;
}

class RoomCatalogue {
  constructor(kind, definitions = DEFAULT_ROOMS[kind]) {
    this.kind = kind;
    this.rooms = definitions.map((given) => normalizeRoom(given, kind));
    const ids = new Set(this.rooms.map((room) => room.roomId));
    if (ids.size !== this.rooms.length) throw new Error(`${kind} rooms: duplicate room ids`);
  }

  find(roomId) {
    return this.rooms.find((room) => room.roomId === String(roomId)) || null;
  }

  publicRoom(roomId) {
    const room = this.find(roomId);
    return room && !room.isPrivate && room.active ? room : null;
  }

  privateRoom() {
    return this.rooms.find((room) => room.isPrivate && room.active) || null;
  }

  // The "/getRoomDetails" list. On the Classic server {"timer":1} asks for the
  // Timer rooms and anything else for the Classic ones.
  list(request, waitingIn) {
    const timer = Number(request?.timer ?? 0);
    const wanted = this.kind === 'classic' ? (timer === 1 ? 'Timer' : 'Classic') : null;
    return this.rooms
      .filter((room) => wanted === null || room.gameType === wanted)
      .map((room) => roomListEntry(room, waitingIn(room.roomId)));
  }
}

module.exports = { RoomCatalogue, DEFAULT_ROOMS, SERVER_GAME_TYPES };
