'use strict';
// The running match of one table: whose turn it is, the turn countdown, the
// throw and the move (checked against the board rules), relays to the other
// players, the "playerObject" after every turn change, timeouts and lives,
// the Timer clock, the Moves36 dice lists and the end of the match.
//
// A turn goes through the stages roll -> move -> moved (or roll -> pass when
// nothing can move). A six, a capture or a token reaching home gives the same
// player another turn. A turn not completed in time costs a life; the player
// whose lives run down to one (shown as none) is out of the match.
//
// Every change is saved (table.changed()) before it is sent, and snapshot()
// holds all a restarted server needs to go on: resume() re-arms the clock,
// restarts the countdown of the current turn and lets a bot carry on.

const rules = require('./rules');
const protocol = require('./protocol');
const { hasWon, scoreMove, leader, MOVES36_DICE } = require('./variants');
const { makeDiceList } = require('./dice_list');
const { randomBetween } = require('./timing');
const { chooseToken } = require('./bots');

const LAST_LIFE = 1;

const STAGES = ['idle', 'roll', 'move', 'pass', 'moved'];

class TurnCycle {
  // `saved`: the cycle's snapshot() when a table is taken up again.
  constructor(table, saved = null) {
    this.table = table;
    this.seats = table.seats;
    this.variant = table.variant;
    this.timing = table.timing;
    this.timers = table.timers;
    this.current = -1;
    this.stage = 'idle';
    this.face = 0;
    this.extraTurn = false; // of the move just made (stage 'moved')
    this.turnLeft = 0;
    this.clockLeft = table.config.roomTime;
    if (saved) {
      const whole = [saved.current, saved.face, saved.clockLeft].every(Number.isInteger);
      if (!whole || !STAGES.includes(saved.stage) || !this.seats[saved.current]) {
        throw new Error('unreadable turn in table snapshot');
      }
      this.current = saved.current;
      this.stage = saved.stage;
      this.face = saved.face;
      this.extraTurn = Boolean(saved.extraTurn);
      this.clockLeft = saved.clockLeft;
    }
  }

  snapshot() {
    return { current: this.current, stage: this.stage, face: this.face, extraTurn: this.extraTurn, clockLeft: this.clockLeft };
  }

  get running() {
    return this.table.phase === 'running';
  }

  moveOptions(index) {
    return {
      quick: this.table.config.quick,
      gateOpen: this.seats[index].kills > 0,
      startCellYard: this.variant.startCellYard,
    };
  }

  canPlay(index) {
    const seat = this.seats[index];
    if (!seat.onBoard || rules.hasFinished(seat)) return false;
    return !this.variant.diceList || seat.dice.length > 0;
  }

  start() {
    if (this.variant.diceList) {
      const list = makeDiceList(MOVES36_DICE, this.table.random);
      for (const seat of this.seats) {
        seat.dice = [...list];
        seat.diceTotal = list.length;
      }
    }
    const first = Math.floor(this.table.random() * this.seats.length);
    this.seats[first].firstMover = true;
    this.enterTurn(first);
    this.table.sendPlayerObject({ isStart: true, turn: first });
    if (this.variant.clock) {
      this.table.broadcast('roomRoundWaiting', this.clockLeft);
      this.timers.every('clock', this.timing.tickMs, () => this.clockTick());
    }
    this.runTurn();
  }

  // Takes up a saved cycle: the clock goes on from where it was, the current
  // turn's countdown starts again, and a stage left half-way is carried on.
  resume() {
    if (this.variant.clock) this.timers.every('clock', this.timing.tickMs, () => this.clockTick());
    switch (this.stage) {
      case 'moved':
        this.afterMove();
        break;
      case 'move':
      case 'pass':
        this.startCountdown();
        this.afterThrow(this.current);
        break;
      default:
        this.stage = 'roll';
        this.runTurn();
    }
  }

  // --- turn ----------------------------------------------------------------

  // The turn passes to `index`; saved before anyone hears of it.
  enterTurn(index) {
    this.current = index;
    this.stage = 'roll';
    this.face = 0;
    this.extraTurn = false;
    this.table.changed();
  }

  runTurn() {
    this.startCountdown();
    const index = this.current;
    if (this.seats[index].isBot) {
      this.timers.after('bot', randomBetween(this.timing.botRollDelayMs, this.table.random), () => {
        this.roll(index, 1 + Math.floor(this.table.random() * 6));
      });
    }
  }

  startCountdown() {
    this.timers.clear('bot');
    this.timers.clear('pass');
    this.turnLeft = this.timing.turnTime;
    this.table.broadcast('rollDiceTimer', this.turnLeft);
    this.timers.every('turn', this.timing.tickMs, () => this.turnTick());
  }

  turnTick() {
    if (this.stage === 'pass') return;
    this.turnLeft -= 1;
    this.table.broadcast('rollDiceTimer', Math.max(0, this.turnLeft));
    if (this.turnLeft <= 0) this.timeout();
  }

  roll(index, requested) {
    if (!this.running || index !== this.current || this.stage !== 'roll') return;
    const seat = this.seats[index];
    let face = requested;
    if (this.variant.diceList) {
      if (seat.dice.length === 0) return;
      face = seat.dice.shift();
      if (requested !== face) this.table.log.info(`table ${this.table.id}: ${seat.userId} threw ${requested}, list says ${face}`);
    } else if (!Number.isInteger(face) || face < 1 || face > 6) {
      return;
    }
    this.face = face;
    const movable = rules.movableTokens(seat, face, this.moveOptions(index));
    this.stage = movable.length === 0 ? 'pass' : 'move';
    this.table.changed();
    this.table.broadcast('diceResult', protocol.diceResult(seat.userId, face), index);
    this.afterThrow(index);
  }

  // After the throw: the turn passes when nothing can move; a bot chooses.
  afterThrow(index) {
    if (this.stage === 'pass') {
      this.timers.after('pass', this.timing.noMoveDelayMs, () => this.endTurn(false));
      return;
    }
    const seat = this.seats[index];
    if (!seat.isBot) return;
    const face = this.face;
    const movable = rules.movableTokens(seat, face, this.moveOptions(index));
    this.timers.after('bot', randomBetween(this.timing.botMoveDelayMs, this.table.random), () => {
      this.move(index, chooseToken(this.seats, index, face, movable, this.moveOptions(index)));
    });
  }

  move(index, tokenIndex) {
    if (!this.running || index !== this.current || this.stage !== 'move') return;
    if (!Number.isInteger(tokenIndex) || tokenIndex < 0 || tokenIndex > 3) return;
    const seat = this.seats[index];
    const options = this.moveOptions(index);
    if (!rules.canMove(seat.tokens[tokenIndex], this.face, options)) return;
    const outcome = rules.applyMove(this.seats, index, tokenIndex, this.face, options);
    seat.kills += outcome.captured.length;
    scoreMove(this.variant, this.seats, index, tokenIndex, outcome);
    this.stage = 'moved';
    this.extraTurn = outcome.extraTurn;
    this.table.changed();
    this.table.broadcast('moveTokenResult', protocol.moveTokenResult(seat.userId, tokenIndex, this.face), index);
    this.afterMove();
  }

  // After a move: the mover has won, or the turn goes on.
  afterMove() {
    if (hasWon(this.variant, this.seats[this.current])) {
      this.table.finish(this.current);
      return;
    }
    this.endTurn(this.extraTurn);
  }

  timeout() {
    const seat = this.seats[this.current];
    if (this.variant.diceList && this.stage === 'roll') seat.dice.shift();
    seat.lives = Math.max(LAST_LIFE, seat.lives - 1);
    this.table.log.info(`table ${this.table.id}: ${seat.userId} ran out of time, lives ${seat.lives}`);
    if (seat.lives <= LAST_LIFE) this.removeFromPlay(this.current, 'Eliminated');
    if (this.endIfDecided()) return;
    this.endTurn(false);
  }

  endTurn(extraTurn) {
    this.timers.clear('turn');
    this.timers.clear('bot');
    this.timers.clear('pass');
    if (this.endIfDecided()) return;
    const next = extraTurn && this.canPlay(this.current)
      ? this.current
      : rules.nextTurn(this.seats.length, this.current, (i) => this.canPlay(i));
    if (next < 0) {
      this.table.finish(this.best());
      return;
    }
    this.enterTurn(next);
    this.table.sendPlayerObject({ turn: next });
    this.runTurn();
  }

  // --- players leaving -----------------------------------------------------

  removeFromPlay(index, status) {
    const seat = this.seats[index];
    seat.status = status;
    seat.onBoard = false;
    for (const token of seat.tokens) token.pos = 0;
  }

  // A player left (or dropped for good). Their turn, if it was theirs, passes.
  takeOff(index, status) {
    if (!this.running) return;
    this.removeFromPlay(index, status);
    this.table.changed();
    if (this.endIfDecided()) return;
    if (index === this.current) this.endTurn(false);
  }

  // After a reconnect the phone starts the turn afresh, so a throw that was
  // made but not yet used is taken back.
  rewindThrow(index) {
    if (index !== this.current || this.stage !== 'move') return;
    if (this.variant.diceList) this.seats[index].dice.unshift(this.face);
    this.stage = 'roll';
    this.face = 0;
    this.table.changed();
  }

  // --- end -----------------------------------------------------------------

  best() {
    return leader(this.seats, (i) => this.seats[i].onBoard);
  }

  // Ends the match when one player is left on the board, when no real player
  // is, or when no Moves36 throws remain. True when it ended.
  endIfDecided() {
    if (!this.running) return true;
    const onBoard = this.seats.filter((seat) => seat.onBoard);
    const humans = onBoard.filter((seat) => !seat.isBot);
    const throwsLeft = this.seats.some((_, i) => this.canPlay(i));
    if (onBoard.length <= 1 || humans.length === 0 || !throwsLeft) {
      this.table.finish(this.best());
      return true;
    }
    return false;
  }

  clockTick() {
    this.clockLeft -= 1;
    this.table.changed();
    this.table.broadcast('roomRoundWaiting', Math.max(0, this.clockLeft));
    if (this.clockLeft <= 0) this.table.finish(this.best());
  }
}

module.exports = { TurnCycle };
