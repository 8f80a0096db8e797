/*
 * Checks what happens when a token ends its move on a cell that already holds others: a lone
 * opponent is sent back, a pair or a star cell protects its tokens, and tokens of one seat share
 * the cell. A test places tokens with ValidatePos, forces a throw with onclickdicehack and runs
 * the manual clock until the state it waits for appears. Start has to come first, because it
 * builds the match and fills the pointers the tests use.
 */
#include "core/match/token_layout_template.h"
#include "core/rules/board_geometry.h"
#include "match_scene_fixture.h"

namespace ludo::core::test {
namespace {

// Seat 0 (the user) throws at the start of an offline match with its token 0 on
// position 10; seat 2's tokens stand where the test puts them. Global cell 13 is
// position 39 of seat 2.
class Capture : public MatchSceneTest {
  protected:
    void Start(app::Gametype type) {
        manager = &Build({app::GameMode::OFFLINE, 4, app::BoardColors::BLUE, type});
        loop.runFor(0.05);
        user = manager->playersScript[0];
        // Seat 2 starts 26 cells further round the loop of 52 than seat 0, so its position 39 is
        // global cell 39 + 26 - 52 = 13.
        opponent = manager->playersScript[2];
        user->tokens[0]->ValidatePos(10);
    }

    InGameManager* manager = nullptr;
    PlayerScript* user = nullptr;
    PlayerScript* opponent = nullptr;
};

TEST_F(Capture, ALoneOpponentWalksBackOverEveryCellToItsYardAndTheUserPlaysAgain) {
    Start(app::Gametype::Classic);
    TokenScript& victim = *opponent->tokens[1];
    victim.ValidatePos(39);
    // No tap follows, because token 0 is the only one a three can move; it walks from 10 to 13 by
    // itself.
    user->dice->onclickdicehack(3);
    RunUntil([&] { return victim.isMovingTokenToHome; });
    EXPECT_EQ(Played(Sounds::TokenKill), 1);
    const double start = loop.time();
    RunUntil([&] { return victim.currentPos == 37; });
    EXPECT_NEAR(loop.time() - start, 0.03, 1e-6);  // 38 already, then one back-step
    RunUntil([&] { return !victim.isMovingTokenToHome; }, 5);
    // The walk back from 39 costs 0.03 seconds for each of 39 cells plus 0.02 at the end, 1.19
    // seconds in all.
    EXPECT_NEAR(loop.time() - start, 39 * 0.03 + 0.02, 1e-6);
    EXPECT_EQ(victim.currentPos, 0);
    EXPECT_TRUE(victim.IsOnYardPlace());
    // A token in the yard needs more than a five to come out, unlike the Timer token in the next
    // test.
    EXPECT_FALSE(victim.CheckMovableToken(rules::DiceNumber::FIVE));
    EXPECT_EQ(user->tokens[0]->currentPos, 13);
    EXPECT_EQ(manager->currentPlayer, user);
    EXPECT_TRUE(user->dice->isDiceRollAvailable);
}

TEST_F(Capture, TimerKeepsTheCapturedTokenOnItsStartCellReadyForAnyThrow) {
    Start(app::Gametype::Timer);
    TokenScript& victim = *opponent->tokens[1];
    victim.ValidatePos(39);
    user->dice->onclickdicehack(3);
    loop.runFor(0.3);
    EXPECT_EQ(MarkedTokens(*user).size(), 4u);  // tokens on their start cells move with any value
    // With four tokens to choose from the move waits for a tap.
    TapOn(user->tokens[0]->object());
    RunUntil([&] { return victim.isMovingTokenToHome; });
    RunUntil([&] { return !victim.isMovingTokenToHome; }, 5);
    // Position 0 alone does not tell where the token stands: in Classic it is the yard place, here
    // it is the start cell.
    EXPECT_EQ(victim.currentPos, 0);
    EXPECT_FALSE(victim.IsOnYardPlace());
    ExpectAt(victim.object(), opponent->wayPoints[0].pos);
    EXPECT_TRUE(victim.CheckMovableToken(rules::DiceNumber::TWO));
}

TEST_F(Capture, TwoOpponentTokensOnTheCellAreSafeAndTheTurnPasses) {
    Start(app::Gametype::Classic);
    opponent->tokens[0]->ValidatePos(39);
    opponent->tokens[1]->ValidatePos(39);
    user->dice->onclickdicehack(3);
    RunUntil([&] { return manager->currentPlayer != user; });
    EXPECT_EQ(Played(Sounds::TokenKill), 0);
    EXPECT_EQ(opponent->tokens[0]->currentPos, 39);
    EXPECT_EQ(opponent->tokens[1]->currentPos, 39);
    // Without a capture there is no extra turn, and play passes from seat 0 to seat 3.
    EXPECT_EQ(manager->currentPlayer, manager->playersScript[3]);
}

TEST_F(Capture, AnOpponentOnAStarCellIsNotCaptured) {
    Start(app::Gametype::Classic);
    TokenScript& mover = *user->tokens[0];
    TokenScript& other = *opponent->tokens[0];
    // Replaces the position 10 set by Start, so that a six ends on 3 + 6 = 9, the star cell.
    mover.ValidatePos(3);
    other.ValidatePos(35);  // global 9, a star
    user->dice->onclickdicehack(6);
    loop.runFor(0.3);
    TapOn(mover.object());
    RunUntil([&] { return mover.currentPos == 9 && !mover.isMovingToken; });
    // Walking back 35 cells would take about a second, so two more seconds are enough to expose a
    // late capture.
    loop.runFor(2);
    EXPECT_EQ(other.currentPos, 35);
    EXPECT_EQ(Played(Sounds::TokenKill), 0);
    EXPECT_EQ(Played(Sounds::TokenSafeArea), 1);
}

TEST_F(Capture, TokensSharingACellAreLaidOutTogether) {
    Start(app::Gametype::Classic);
    user->tokens[1]->ValidatePos(13);
    user->dice->onclickdicehack(3);
    loop.runFor(0.3);
    TapOn(user->tokens[0]->object());
    RunUntil([&] { return manager->currentPlayer != user; });
    loop.runFor(0.5);
    // Way points count from zero while positions count from one, so position 13 is entry 12.
    const WayPoint& cell = user->wayPoints[12];
    const auto arrangement = TokenLayoutTemplate(rules::IsHorizontalLaneCell(13)).Arrangement(2);
    for (int i = 0; i < 2; ++i) {
        const TokenScript& token = *user->tokens[static_cast<std::size_t>(i)];
        ExpectAt(token.object(), cell.pos + arrangement[static_cast<std::size_t>(i)].offset);
        EXPECT_FLOAT_EQ(token.object().scale.x, arrangement[static_cast<std::size_t>(i)].scale)
            << i;
        EXPECT_EQ(token.Layer(), cell.layer + arrangement[static_cast<std::size_t>(i)].orderOffset)
            << i;
    }
    EXPECT_NE(user->tokens[0]->object().worldPosition(), user->tokens[1]->object().worldPosition());
}

}  // namespace
}  // namespace ludo::core::test
