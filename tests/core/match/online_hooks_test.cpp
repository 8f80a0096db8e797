/*
 * Drives an online board the way the server's messages would and checks how the seats and tokens
 * react. Table positions go in through SyncTokenPos, moves through OnTokenMoveEventFound, throws
 * through OnDiceRollEventFound and the countdown through ShowRemainingTime. The messages only
 * start an action, so tests of moves and throws run the clock until the walk or the roll is over.
 * No turn begins by itself, and a test that needs a usable dice switches it on with ToggleDice.
 */
#include "core/sprite_names.h"
#include "match_scene_fixture.h"

namespace ludo::core::test {
namespace {

using rules::DiceNumber;

// A two-player online board as the server's first player data builds it: the user in
// seat 0, "x" in seat 2. The test plays the server.
class OnlineHooks : public MatchSceneTest {
  protected:
    void Start(bool quick = false) {
        manager = &BuildOnline(
            {app::GameMode::ONLINE, 2, app::BoardColors::BLUE, app::Gametype::Classic, quick},
            {kUser, "x"});
        user = manager->playersScript[0];
        other = manager->playersScript[2];
    }

    // Replaces a whole row of the server's table; nothing changes on the board until SyncTokenPos
    // is called.
    void SetRow(std::size_t row, std::string userId, std::vector<TokenPosData> places) {
        manager->tokenPos.playerTokenPosData[row] = {std::move(userId), std::move(places)};
    }

    InGameManager* manager = nullptr;
    PlayerScript* user = nullptr;
    PlayerScript* other = nullptr;
};

TEST_F(OnlineHooks, SyncTokenPosAppliesTheServersTableToStandingTokens) {
    Start();
    // The row number is not the seat: the user id leads row 0 to seat 2. Token 7 does not exist
    // and is skipped, and the negative position sends token 2 from 30 back to its yard place.
    SetRow(0, "x", {{0, 5}, {1, 57}, {7, 3}, {2, -4}});
    // A row for a user who is not on the board must change no seat.
    SetRow(1, "nobody", {{0, 9}});
    other->tokens[2]->ValidatePos(30);
    manager->SyncTokenPos();
    EXPECT_EQ(other->tokens[0]->currentPos, 5);
    ExpectAt(other->tokens[0]->object(), other->wayPoints[4].pos);
    EXPECT_EQ(other->tokens[0]->Layer(), other->wayPoints[4].layer);
    EXPECT_EQ(other->tokens[1]->currentPos, 57);
    EXPECT_EQ(other->tokens[2]->currentPos, 0);
    EXPECT_TRUE(other->tokens[2]->IsOnYardPlace());
    // Token 3 has no entry in the row and stays where it was.
    EXPECT_EQ(other->tokens[3]->currentPos, 0);
    EXPECT_EQ(user->tokens[0]->currentPos, 0);
}

TEST_F(OnlineHooks, ValidatePosLeavesWalkingTokensAndPositionsOffThePathAlone) {
    Start();
    TokenScript& walker = *other->tokens[0];
    walker.ValidatePos(10);
    other->OnTokenMoveEventFound(0, DiceNumber::FOUR);
    ASSERT_TRUE(walker.isMovingToken);
    // Arrives during the walk and must be ignored, or the token would jump and miss its target of
    // 10 + 4 = 14.
    walker.ValidatePos(40);
    EXPECT_NE(walker.currentPos, 40);
    RunUntil([&] { return !walker.isMovingToken; });
    EXPECT_EQ(walker.currentPos, 14);

    // The path ends at 57, so 58 is refused and the token keeps its place.
    walker.ValidatePos(58);
    EXPECT_EQ(walker.currentPos, 14);
}

TEST_F(OnlineHooks, ARelayedMoveLandingOnTheUsersTokenCapturesItHere) {
    Start();
    user->tokens[1]->ValidatePos(16);   // global 16
    // Seat 2 counts from 26 cells further on, so 40 + 26 - 52 = 14, and a two brings the token to
    // global 16.
    other->tokens[0]->ValidatePos(40);  // global 14
    other->OnTokenMoveEventFound(0, DiceNumber::TWO);
    RunUntil([&] { return user->tokens[1]->isMovingTokenToHome; });
    RunUntil([&] { return !user->tokens[1]->isMovingTokenToHome; });
    EXPECT_EQ(user->tokens[1]->currentPos, 0);
    EXPECT_TRUE(user->tokens[1]->IsOnYardPlace());
    EXPECT_EQ(manager->currentPlayer, nullptr);  // the server switches turns online
}

TEST_F(OnlineHooks, ALeftPlayersTokensGoOffTheBoard) {
    Start();
    other->tokens[0]->ValidatePos(12);
    other->isLeft = true;
    // The table still gives the token a place, but a player who has left must not come back onto
    // the board.
    SetRow(0, "x", {{0, 20}});
    manager->SyncTokenPos();
    for (TokenScript* token : other->tokens) {
        EXPECT_EQ(token->currentPos, 0);
        // A spot far outside the board where the tokens of a player who has left are parked.
        ExpectAt(token->object(), {1000, 1000});
    }
    EXPECT_TRUE(other->panel.leftImage->active());
    EXPECT_FALSE(other->IsAvailable());
}

TEST_F(OnlineHooks, TheQuickModeGateKeepsTokensOnTheLoopUntilTheFirstCapture) {
    Start(true);
    EXPECT_TRUE(other->panel.gate->active());
    TokenScript& token = *other->tokens[0];
    // Position 51 is the last loop cell before the home column. With the gate closed the three
    // steps lead over 52 and 1 to 2, so the token starts another round.
    token.ValidatePos(51);
    other->OnTokenMoveEventFound(0, DiceNumber::THREE);
    RunUntil([&] { return !token.isMovingToken; });
    EXPECT_EQ(token.currentPos, 2);
    EXPECT_TRUE(token._isTokenOnQuickModePath);
    ExpectAt(token.object(), other->wayPoints[1].pos);

    // The first capture opens the gate, and three steps from 50 now turn into the home column at
    // 53.
    other->SetIsOneKill(true);
    EXPECT_FALSE(other->panel.gate->active());
    token.ValidatePos(50);
    other->OnTokenMoveEventFound(0, DiceNumber::THREE);
    RunUntil([&] { return !token.isMovingToken; });
    EXPECT_EQ(token.currentPos, 53);
    other->SetIsOneKill(false);
    EXPECT_TRUE(other->panel.gate->active());
}

TEST_F(OnlineHooks, QuickModeStepsTake008Seconds) {
    Start(true);
    TokenScript& token = *other->tokens[0];
    token.ValidatePos(10);
    other->OnTokenMoveEventFound(0, DiceNumber::TWO);
    // Timed from one cell to the next, which leaves out any delay before the first step.
    RunUntil([&] { return token.currentPos == 11; });
    const double first = loop.time();
    RunUntil([&] { return token.currentPos == 12; });
    EXPECT_NEAR(loop.time() - first, 0.08, 1e-6);
}

TEST_F(OnlineHooks, TheTurnCountdownFillsTheBarAndHidesTheDiceNearTheEnd) {
    Start();
    // The dice has to be usable first, or its disappearance at the end of the countdown would
    // prove nothing.
    user->dice->ToggleDice(true, true);
    user->ShowRemainingTime(4);
    // The bar shows one second less than the value passed in: 4 becomes 3 of 15.
    EXPECT_FLOAT_EQ(user->panel.timerBar->picture->fill, 3.0f / 15.0f);
    EXPECT_EQ(user->turnRemainingTime, 3);
    EXPECT_TRUE(user->dice->isDiceRollAvailable);
    // With two seconds given the dice is withdrawn, so a throw can no longer start so late, and
    // the stored time is reset to -1.
    user->ShowRemainingTime(2);
    EXPECT_FALSE(user->dice->isDiceRollAvailable);
    EXPECT_FALSE(user->dice->object().active());
    EXPECT_FLOAT_EQ(user->_remainigTime_, -1);
}

TEST_F(OnlineHooks, ARelayedThrowRollsTheOpponentsDiceToTheGivenFace) {
    Start();
    other->OnDiceRollEventFound(DiceNumber::FIVE);
    EXPECT_TRUE(other->dice->isDiceAnimationRunning);
    RunUntil([&] { return !other->dice->isDiceAnimationRunning; });
    // The picture and diceResult are both checked, because the face shown must match the value the
    // move will use.
    EXPECT_EQ(other->dice->object().picture->sprite, sprites::DiceFace(5));
    EXPECT_EQ(other->diceResult, DiceNumber::FIVE);
    EXPECT_EQ(Played(Sounds::Dice), 1);
}

TEST_F(MatchSceneTest, TimerTokensStandOnTheirStartCellsOnceTheFirstTableIsApplied) {
    InGameManager& manager = BuildOnline(
        {app::GameMode::ONLINE, 2, app::BoardColors::BLUE, app::Gametype::Timer}, {kUser, "x"});
    ASSERT_EQ(manager.tokenPos.playerTokenPosData.size(), 2u);
    // Only the ids are filled in; the positions stay as the board created them, and applying the
    // table still has to put the tokens on their start cells.
    manager.tokenPos.playerTokenPosData[0].userId = kUser;
    manager.tokenPos.playerTokenPosData[1].userId = "x";
    for (auto& row : manager.tokenPos.playerTokenPosData) {
        for (int t = 0; t < 4; ++t) row.tokenPos[static_cast<std::size_t>(t)].tokenId = t;
    }
    manager.SyncTokenPos();
    for (PlayerScript* seat : {manager.playersScript[0], manager.playersScript[2]}) {
        for (TokenScript* token : seat->tokens) {
            // Here the start cell is position 1, whereas a token captured in Timer stands on the
            // same cell with position 0.
            EXPECT_EQ(token->currentPos, 1);
            ExpectAt(token->object(), seat->wayPoints[0].pos);
        }
    }
}

TEST_F(MatchSceneTest, TheDiceControlThrowsTheChosenFaceOnlyWhenTheDiceMayBeThrown) {
    // Has to be set before the board is built for the control to appear, and even then only the
    // user's own seat shows it.
    gameManager.canmanagedice = true;
    InGameManager& manager = BuildOnline({}, {kUser, "x"});
    PlayerScript& user = *manager.playersScript[0];
    ASSERT_TRUE(user.panel.diceControl->active());
    EXPECT_FALSE(manager.playersScript[2]->panel.diceControl->active());
    platform::SceneObject& four = *user.panel.diceControl->child("4");
    // The dice is not available yet, so this press must have no effect; the same press works once
    // ToggleDice has switched it on.
    scene.press(four);
    EXPECT_FALSE(user.dice->isDiceAnimationRunning);
    user.dice->ToggleDice(true, true);
    scene.press(four);
    EXPECT_TRUE(user.dice->isDiceAnimationRunning);
    RunUntil([&] { return !user.dice->isDiceAnimationRunning; });
    EXPECT_EQ(user.diceResult, rules::DiceNumber::FOUR);
}

}  // namespace
}  // namespace ludo::core::test
