/*
 * Plays an offline four-player match on a simulated loop and checks how long a walk takes, which
 * tokens are marked, and when the turn passes or stays. SetUp leaves the user ready to throw. The
 * tests then set token positions, force a throw with onclickdicehack, let the loop run and read
 * back token, dice and sound state. Positions have to be set before the throw, because the throw
 * decides which tokens can move. In these tests the turn passes from playersScript[0] to
 * playersScript[3].
 */
#include "match_scene_fixture.h"

namespace ludo::core::test {
namespace {

using rules::DiceNumber;

// An offline four-player match at the start of the user's first turn.
class TurnCycle : public MatchSceneTest {
  protected:
    void SetUp() override {
        manager = &Build({app::GameMode::OFFLINE, 4});
        // Gives the match time to hand out the first turn; the assertions below depend on it.
        loop.runFor(0.05);
        user = manager->playersScript[0];
        // ASSERT rather than EXPECT: a fatal failure in SetUp keeps the test body from running on
        // a match in the wrong state.
        ASSERT_EQ(manager->currentPlayer, user);
        ASSERT_TRUE(user->dice->isDiceRollAvailable);
    }

    // The time at which `token` reaches position `pos`.
    double TimeAt(const TokenScript& token, int pos) {
        // The 10-second limit ends the wait if the token never gets there. The failure is not
        // fatal, so a time is still returned and the caller's timing checks may fail as well.
        EXPECT_TRUE(loop.runUntil([&] { return token.currentPos == pos; }, 10)) << pos;
        return loop.time();
    }

    InGameManager* manager = nullptr;
    PlayerScript* user = nullptr;
};

TEST_F(TurnCycle, TheOnlyMovableTokenMovesByItselfOneStepEvery0176Seconds) {
    TokenScript& token = *user->tokens[0];
    // With a 3 the other three tokens stay in the yard, which leaves this one as the sole choice,
    // and no tap is needed.
    token.ValidatePos(10);
    const double thrown = loop.time();
    user->dice->onclickdicehack(3);
    const double first = TimeAt(token, 11);
    const double second = TimeAt(token, 12);
    const double third = TimeAt(token, 13);
    EXPECT_NEAR(first - thrown, 0.16 + 0.176, 1e-6);  // eight rolling frames, then one step
    EXPECT_NEAR(second - first, 0.176, 1e-6);
    EXPECT_NEAR(third - second, 0.176, 1e-6);
    EXPECT_EQ(Played(Sounds::TokenMove), 3);
    RunUntil([&] { return manager->currentPlayer == manager->playersScript[3]; });
    EXPECT_NEAR(loop.time() - third, 0.1, 1.0 / 60 + 1e-6);  // landing pause, then the next frame
    // wayPoints counts from 0 and positions from 1, so position 10 + 3 = 13 is wayPoints[12].
    ExpectAt(token.object(), user->wayPoints[12].pos);
}

TEST_F(TurnCycle, WithTwoMovableTokensNothingMovesUntilTheUserTapsOne) {
    user->tokens[0]->ValidatePos(10);
    user->tokens[1]->ValidatePos(20);
    user->dice->onclickdicehack(3);
    // Far longer than the 0.16 + 3 * 0.176 = 0.688 seconds an automatic move would need.
    loop.runFor(3);
    EXPECT_EQ(MarkedTokens(*user), (std::vector<TokenScript*>{user->tokens[0], user->tokens[1]}));
    EXPECT_EQ(user->tokens[0]->currentPos, 10);
    EXPECT_EQ(user->tokens[1]->currentPos, 20);
    EXPECT_FALSE(user->dice->isDiceRollAvailable);

    TapOn(user->tokens[2]->object());  // a yard token cannot move with a 3
    // The yard token is tapped first, while the choice is still open. Had that tap counted, token
    // 1 would not end on 20 + 3 = 23.
    TapOn(user->tokens[1]->object());
    EXPECT_TRUE(MarkedTokens(*user).empty());
    RunUntil([&] { return manager->currentPlayer == manager->playersScript[3]; });
    EXPECT_EQ(user->tokens[0]->currentPos, 10);
    EXPECT_EQ(user->tokens[1]->currentPos, 23);
    EXPECT_EQ(user->tokens[2]->currentPos, 0);
}

TEST_F(TurnCycle, ASixFromTheYardMarksAllFourAndThenPlaysAgain) {
    user->dice->onclickdicehack(6);
    loop.runFor(1);
    EXPECT_EQ(MarkedTokens(*user).size(), 4u);
    TapOn(user->tokens[2]->object());
    // The throw used up the dice, so the flag turning true again marks the user's extra throw.
    RunUntil([&] { return user->dice->isDiceRollAvailable; });
    EXPECT_EQ(manager->currentPlayer, user);
    // The six is spent on leaving the yard: the token goes to position 1, not 6.
    EXPECT_EQ(user->tokens[2]->currentPos, 1);
    ExpectAt(user->tokens[2]->object(), user->wayPoints[0].pos);
    EXPECT_EQ(Played(Sounds::tokenfromhome), 2);  // the step out and the landing on the start cell
}

TEST_F(TurnCycle, TokensMarkedOnASeatWhoseTurnItIsNotAreUnmarkedInTheNextFrame) {
    PlayerScript& waiting = *manager->playersScript[2];
    // The return value is the number of tokens marked, here all four because a six opens the yard.
    // Without these marks the later check for none would prove nothing.
    ASSERT_EQ(waiting.ToggleMovableToken(true, DiceNumber::SIX), 4);
    user->dice->onclickdicehack(6);
    loop.runFor(1);
    EXPECT_TRUE(MarkedTokens(waiting).empty());
    EXPECT_EQ(MarkedTokens(*user).size(), 4u) << "the seat whose turn it is keeps its marks";
}

TEST_F(TurnCycle, ASixThatNoTokenCanUsePassesTheTurn) {
    // Positions 53 to 56 are 4, 3, 2 and 1 steps from home at 57, so a six overshoots with each
    // token.
    for (int t = 0; t < 4; ++t) user->tokens[static_cast<std::size_t>(t)]->ValidatePos(53 + t);
    user->dice->onclickdicehack(6);
    RunUntil([&] { return manager->currentPlayer != user; });
    EXPECT_EQ(manager->currentPlayer, manager->playersScript[3]);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(user->tokens[static_cast<std::size_t>(t)]->currentPos, 53 + t);
}

TEST_F(TurnCycle, TheComputerThrowsOneToTwoSecondsAfterItsTurnStarts) {
    user->dice->onclickdicehack(2);  // nothing can move: the turn passes
    PlayerScript* computer = manager->playersScript[3];
    RunUntil(
        [&] { return manager->currentPlayer == computer && computer->dice->isDiceRollAvailable; });
    // The clock starts once the computer's dice can be thrown, which leaves the user's throw and
    // the handover out of the measured delay.
    const double started = loop.time();
    RunUntil([&] { return !computer->dice->isDiceRollAvailable; }, 5);
    EXPECT_GE(loop.time() - started, 1.0);
    EXPECT_LE(loop.time() - started, 2.0);
}

TEST_F(TurnCycle, TheUserCannotThrowForTheComputer) {
    user->dice->onclickdicehack(2);
    PlayerScript* computer = manager->playersScript[3];
    RunUntil(
        [&] { return manager->currentPlayer == computer && computer->dice->isDiceRollAvailable; });
    TapOn(computer->dice->object());
    // Checked straight after the tap, since the computer makes its own throw one to two seconds
    // into its turn.
    EXPECT_TRUE(computer->dice->isDiceRollAvailable);
    EXPECT_FALSE(computer->dice->isDiceAnimationRunning);
}

TEST_F(TurnCycle, StopGameEndsAWalkWithoutResolvingItAndStartsNoTurn) {
    TokenScript& token = *user->tokens[0];
    token.ValidatePos(10);
    user->dice->onclickdicehack(5);
    // Stops the match in the middle of a walk from 10 to 15. The token finishes the step to 13 and
    // goes no further.
    TimeAt(token, 12);
    manager->StopGame();
    // Long enough for the rest of the walk and for a computer's throw, had either still been
    // pending.
    loop.runFor(5);
    EXPECT_EQ(token.currentPos, 13);  // the step under way completes
    EXPECT_FALSE(token.isMovingToken);
    EXPECT_EQ(manager->currentPlayer, user);
    for (PlayerScript* seat : manager->playersScript)
        EXPECT_FALSE(seat->dice->object().activeInHierarchy());
}

}  // namespace
}  // namespace ludo::core::test
