'use strict';
// The wire shapes of the match protocol: readers that turn an event argument
// into checked values, and builders for every payload the servers send. Every
// event carries one argument; numbers may arrive as numbers or digit texts.

const { encodeDiceList } = require('./dice_list');

const MAX_CHAT_TEXT = 300;
const BOT_MOBILE = '1111111111';

// An event's object argument, also when it arrives as JSON text; null otherwise.
function readBody(arg) {
  if (arg && typeof arg === 'object' && !Array.isArray(arg)) return arg;
  if (typeof arg !== 'string' || arg.length > 20000) return null;
  try {
    const parsed = JSON.parse(arg);
    return parsed && typeof parsed === 'object' && !Array.isArray(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

function readInt(value) {
  if (typeof value === 'number') return Number.isInteger(value) ? value : null;
  if (typeof value === 'string' && /^-?\d{1,9}$/.test(value.trim())) return Number(value.trim());
  return null;
}

function readText(value, maxLength = 64) {
  if (typeof value === 'number' && Number.isFinite(value)) return String(value);
  if (typeof value !== 'string' || value.length > maxLength) return null;
  return value;
}

// User ids are the account service's ids: short texts of letters and digits.
function readUserId(value) {
  const text = readText(value, 32);
  return text !== null && /^[0-9A-Za-z_-]+$/.test(text) ? text : null;
}

// Table ids and room codes are digit texts.
function readTableId(value) {
  const text = readText(value, 12);
  return text !== null && /^\d+$/.test(text.trim()) ? String(Number(text.trim())) : null;
}

// Other players see a mobile number only as the phone shows it: the first and
// last two digits around six asterisks. Server bots keep their marker number.
function publicMobile(mobile) {
  const text = String(mobile || '');
  if (text === BOT_MOBILE) return text;
  if (text.length < 4) return '';
  return `${text.slice(0, 2)}******${text.slice(-2)}`;
}

// One "playerObject" array as `recipientId` receives it. Moves36 entries carry
// the dice list only in the recipient's own entry, scrambled with its own id.
function playerObject(seats, { tableId, turn = -1, winner = -1, isStart = false, moves36 = false, recipientId }) {
  return seats.map((seat, index) => {
    const entry = {
      userId: seat.userId,
      userName: seat.userName,
      mobile1: publicMobile(seat.mobile),
      image: seat.image,
      Score: String(seat.score),
      totalLifes: seat.lives,
      isturn: index === turn ? 1 : 0,
      isWin: index === winner ? 1 : 0,
      isStart: isStart ? 1 : 0,
      tableId,
      isOneKill: seat.kills,
      status: seat.status,
      fourToken: seat.tokens.map((token, tokenIndex) => ({ tokenIndex, position: token.pos })),
      randomBooster: 0,
      choiseBooster: 0,
    };
    if (moves36) {
      entry.dv = seat.userId === recipientId ? encodeDiceList(seat.dice, seat.userId) : '';
      entry.tdv = seat.diceTotal;
      entry.isfirstmover = seat.firstMover ? 1 : 0;
    }
    return entry;
  });
}

function diceResult(userId, face) {
  return { userId, diceNumber: face };
}

function moveTokenResult(userId, tokenIndex, face) {
  return { userId, tokenIndex, diceNum: face };
}

// A chat line or gift as relayed to the table; null when the body is not one.
function readChat(body) {
  const message = {
    from: readUserId(body.from),
    to: readUserId(body.to),
    title: readText(body.title, 1),
    desc: readText(body.desc, MAX_CHAT_TEXT),
  };
  if (!message.from || !message.to || message.desc === null) return null;
  if (message.title !== 'm' && message.title !== 'c') return null;
  return message;
}

function roomListEntry(room, waitingPlayers) {
  return {
    isPrivate: room.isPrivate ? 'Yes' : 'No',
    roomId: room.roomId,
    roomTitle: room.roomTitle,
    entryFee: room.entryFee,
    commision: room.commission,
    players: room.players,
    playerCount: String(waitingPlayers),
    status: room.active ? 'Active' : 'Inactive',
    RoomType: room.roomType,
    RoomTime: String(room.roomTime),
    mode: room.mode,
  };
}

module.exports = {
  BOT_MOBILE,
  readBody,
  readInt,
  readText,
  readUserId,
  readTableId,
  readChat,
  publicMobile,
  playerObject,
  diceResult,
  moveTokenResult,
  roomListEntry,
};
