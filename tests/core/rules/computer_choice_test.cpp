/*
 * Checks how a computer seat picks the token to move. GetTokenStats lists the seat's tokens under
 * action categories for one throw, and GetBestTokenToMove chooses from those lists, using a
 * probability table and a random source. If no category is taken, it falls back to the movable
 * token furthest along. Some tests take the lists from a board, others fill them by hand to
 * isolate one category. ScriptedRandom supplies fixed draws, so a change in the order or number of
 * draws can change the expected results.
 */
#include "core/rules/computer_choice.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board_builder.h"
#include "scripted_random.h"

namespace ludo::core::rules {
namespace {

using test::MakeBoard;
using test::Place;
using test::ScriptedRandom;

// Puts a token of `seat` on global cell `global`.
void PlaceGlobal(BoardState& board, TokenRef ref, int global) {
    // Undoes the folding of global cells: cell 4 for seat 1 gives 4 - 39 = -35, then 17. Do not
    // ask for the cell just behind the seat's start, because that yields 52, which is in the home
    // column and not on the track.
    int pos = global - StartOffsetOfSeat(ref.seat);
    if (pos < 1) pos += kTotalGlobalPos;
    Place(board, ref, pos);
}

struct StatsCase {
    const char* name;
    int ownPos;          // token 0 of seat 0; the others stay in the yard
    int opponentGlobal;  // token 0 of seat 2, 0 for none
    DiceNumber value;
    // Must follow the order of the enum, because the test collects the categories by counting up
    // through it.
    std::vector<ActionStates> listed;  // categories that list token 0, Movables excluded
};

class TokenStats : public ::testing::TestWithParam<StatsCase> {};

TEST_P(TokenStats, ListsTheTokenUnderItsCategories) {
    const StatsCase& c = GetParam();
    BoardState board = MakeBoard({0, 2});
    Place(board, {0, 0}, c.ownPos);
    if (c.opponentGlobal > 0) PlaceGlobal(board, {2, 0}, c.opponentGlobal);
    const MovableTokensData data = GetTokenStats(board, 0, c.value);
    std::vector<ActionStates> listed;
    // Movables is left out because it lists a token for being able to move at all, which would add
    // it to nearly every expected list.
    for (int s = 0; s < static_cast<int>(ActionStates::Movables); ++s) {
        const auto state = static_cast<ActionStates>(s);
        for (int t : data.List(state)) {
            if (t == 0) listed.push_back(state);
        }
    }
    EXPECT_EQ(listed, c.listed);
}

// Kill needs an opponent exactly at the thrown distance, 20 + 3 = 23, and off the safe cells: 19 +
// 3 = 22 is safe, so that case lists NormalTokenToSafe instead. Chase takes the opponent 5 cells
// ahead but not the one 10 ahead. Both 54 + 3 and 51 + 6 reach home at 57, yet the first is Pass
// and the second WinningTokenToSafe, because the token starts from 51, still on the track. One
// token can fall under several categories, as the token on 51 with an opponent 5 cells behind
// does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TokenStats,
    ::testing::Values(
        StatsCase{"OpenWithSix", 0, 0, DiceNumber::SIX, {ActionStates::Open}},
        StatsCase{"YardWithoutSixIsNothing", 0, 0, DiceNumber::FIVE, {}},
        StatsCase{"KillAtTheThrownDistance", 20, 23, DiceNumber::THREE, {ActionStates::Kill}},
        StatsCase{"PassFromTheHomeColumn", 54, 0, DiceNumber::THREE, {ActionStates::Pass}},
        StatsCase{"InDangerOnWinningPos",
                  51,
                  46,
                  DiceNumber::ONE,
                  {ActionStates::InDangerOnWinningPos, ActionStates::WinningTokenToSafe,
                   ActionStates::InDangerOnNormalPos}},
        StatsCase{"WinningTokenToSafeIsNotPass",
                  51,
                  0,
                  DiceNumber::SIX,
                  {ActionStates::WinningTokenToSafe}},
        StatsCase{"NormalTokenToSafe", 5, 0, DiceNumber::FOUR, {ActionStates::NormalTokenToSafe}},
        StatsCase{
            "InDangerOnNormalPos", 20, 15, DiceNumber::THREE, {ActionStates::InDangerOnNormalPos}},
        StatsCase{"Chase", 20, 25, DiceNumber::ONE, {ActionStates::Chase}},
        StatsCase{"TooFarToChase", 20, 30, DiceNumber::ONE, {}},
        StatsCase{"AnOpponentOnASafeCellIsNotAKill",
                  19,
                  22,
                  DiceNumber::THREE,
                  {ActionStates::NormalTokenToSafe}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TokenStats, ListsATokenOncePerQualifyingOpponentAndSkipsOvershoots) {
    BoardState board = MakeBoard();
    Place(board, {0, 0}, 20);
    // Two opponents of different seats stand on 20 + 4 = 24, so token 0 is listed under Kill
    // twice, but under Movables once.
    PlaceGlobal(board, {2, 0}, 24);
    PlaceGlobal(board, {3, 1}, 24);
    // 56 + 4 = 60 lies beyond home at 57, so this token must not appear in a list.
    Place(board, {0, 1}, 56);
    const MovableTokensData data = GetTokenStats(board, 0, DiceNumber::FOUR);
    EXPECT_EQ(data.List(ActionStates::Kill), (std::vector<int>{0, 0}));
    EXPECT_EQ(data.List(ActionStates::Movables), (std::vector<int>{0}));
}

// The longest lists a board can give: every own token against every opponent token.
TEST(TokenStats, ListsEveryPairOnAFullBoard) {
    BoardState board = MakeBoard();
    for (int t = 0; t < kTotalTokens; ++t) {
        Place(board, {0, t}, 20);
        for (int s = 1; s < kSeatCount; ++s) PlaceGlobal(board, {s, t}, 24);
    }
    const MovableTokensData data = GetTokenStats(board, 0, DiceNumber::FOUR);
    std::vector<int> everyPair;
    // Three opposing seats with four tokens each give 12 entries per own token, 48 in all, grouped
    // by own token in rising order.
    for (int t = 0; t < kTotalTokens; ++t) everyPair.insert(everyPair.end(), 12, t);
    EXPECT_EQ(data.List(ActionStates::Kill), everyPair);
    // An opponent exactly at the thrown distance counts as Kill and not also as Chase.
    EXPECT_TRUE(data.List(ActionStates::Chase).empty());
    EXPECT_EQ(data.List(ActionStates::Movables), (std::vector<int>{0, 1, 2, 3}));
}

// Threats are counted around the board: across the seam between cells 52 and 1 in
// both directions, seven cells ahead and behind and no further.
TEST(TokenStats, CountsThreatsAcrossTheStartOfTheTrack) {
    BoardState board = MakeBoard();
    Place(board, {0, 0}, 50);  // cell 50
    Place(board, {0, 1}, 3);   // cell 3
    // From cell 50, cells 52, 2 and 4 are 2, 4 and 6 ahead, and 49, 46 and 43 are 1, 4 and 7
    // behind. From cell 3, cell 4 is 1 ahead, and 2, 52 and 49 are 1, 3 and 6 behind; 46 and 43,
    // at 9 and 12 behind, are out of range.
    const std::vector<std::pair<TokenRef, int>> opponents = {
        {{1, 0}, 2}, {{1, 1}, 4}, {{2, 0}, 46}, {{2, 1}, 43}, {{3, 0}, 49}, {{3, 1}, 52}};
    for (const auto& [ref, cell] : opponents) PlaceGlobal(board, ref, cell);
    const MovableTokensData data = GetTokenStats(board, 0, DiceNumber::FOUR);
    EXPECT_EQ(data.List(ActionStates::Kill), (std::vector<int>{0}));         // 2
    EXPECT_EQ(data.List(ActionStates::Chase), (std::vector<int>{0, 0, 1}));  // 4, 52; 4
    EXPECT_EQ(data.List(ActionStates::InDangerOnNormalPos),
              (std::vector<int>{0, 0, 0, 1, 1, 1}));  // 43, 46, 49; 2, 49, 52
}

TEST(TokenDistance, CountsForwardAroundTheTrack) {
    BoardState board = MakeBoard();
    PlaceGlobal(board, {0, 0}, 50);
    PlaceGlobal(board, {1, 0}, 3);
    Place(board, {2, 0}, 0);
    Place(board, {3, 0}, 53);
    // 50 to 3 crosses the seam: 3 - 50 + 52 = 5. The way back is 47, and the two add up to the
    // full 52 cells.
    EXPECT_EQ(GetTokenDistance(board, {0, 0}, {1, 0}), 5);
    EXPECT_EQ(GetTokenDistance(board, {1, 0}, {0, 0}), 47);
    // -1 means there is no distance, because one of the two tokens is in the yard or, in the next
    // check, in the home column.
    EXPECT_EQ(GetTokenDistance(board, {0, 0}, {2, 0}), -1);
    EXPECT_EQ(GetTokenDistance(board, {3, 0}, {0, 0}), -1);
}

TEST(BestToken, OpenComesBeforeAPossibleCapture) {
    BoardState board = MakeBoard({0, 2});
    Place(board, {0, 1}, 19);
    PlaceGlobal(board, {2, 0}, 25);
    const MovableTokensData data = GetTokenStats(board, 0, DiceNumber::SIX);
    // Token 1 can reach the opponent with 19 + 6 = 25. Without a listed Kill, the test would say
    // nothing about which category comes first.
    ASSERT_FALSE(data.List(ActionStates::Kill).empty());
    ScriptedRandom random({99, 0});
    const std::optional<int> chosen =
        GetBestTokenToMove(data, board, 0, ActionParameters::Default(), random);
    ASSERT_TRUE(chosen);
    // The board still shows the position before the move, so 0 means a yard token was chosen.
    // Which of the three it is stays open.
    EXPECT_EQ(board.Token({0, *chosen}).currentPos, 0);
}

TEST(BestToken, TakesACategoryWithItsProbability) {
    struct Case {
        ActionStates state;
        int roll;
        bool taken;
    };
    // The roll is compared with a percentage, and a roll equal to it still takes the category: 10
    // passes and 11 fails for InDangerOnNormalPos.
    for (const Case& c :
         {Case{ActionStates::InDangerOnNormalPos, 10, true},
          Case{ActionStates::InDangerOnNormalPos, 11, false},
          Case{ActionStates::NormalTokenToSafe, 50, true},
          Case{ActionStates::NormalTokenToSafe, 51, false}, Case{ActionStates::Chase, 70, true},
          Case{ActionStates::Chase, 71, false}, Case{ActionStates::Kill, 99, true}}) {
        BoardState board = MakeBoard({0});
        Place(board, {0, 0}, 12);
        Place(board, {0, 1}, 30);
        MovableTokensData data;
        // The category holds token 0 on 12, while token 1 on 30 is further along. The answer
        // therefore tells whether the category was taken (0) or the fallback decided (1).
        data.List(c.state) = {0};
        data.List(ActionStates::Movables) = {0, 1};
        ScriptedRandom random({c.roll, 0});
        EXPECT_EQ(GetBestTokenToMove(data, board, 0, ActionParameters::Default(), random),
                  std::optional<int>(c.taken ? 0 : 1))
            << static_cast<int>(c.state) << " roll " << c.roll;
    }
}

TEST(BestToken, AChangedTableEntryChangesOnlyItsCategory) {
    BoardState board = MakeBoard({0});
    Place(board, {0, 0}, 12);
    Place(board, {0, 1}, 30);
    Place(board, {0, 2}, 40);
    MovableTokensData data;
    data.List(ActionStates::Kill) = {0};
    data.List(ActionStates::Chase) = {1};
    data.List(ActionStates::Movables) = {0, 1, 2};
    ActionParameters table = ActionParameters::Default();
    // An entry's first number of 0 switches the category off: Kill fails even on a roll of 1, and
    // Chase, with its default entry, takes the next roll.
    table.actions[static_cast<std::size_t>(ActionStates::Kill)] = {0, 10};
    ScriptedRandom random({1, 1, 0});
    EXPECT_EQ(GetBestTokenToMove(data, board, 0, table, random), std::optional<int>(1));
    // A second number of 0 must give probability 0 as well. Kill is still off from above, so both
    // categories fail and the fallback picks token 2 on 40.
    table.actions[static_cast<std::size_t>(ActionStates::Chase)] = {7, 0};
    ScriptedRandom again({1, 1});
    EXPECT_EQ(GetBestTokenToMove(data, board, 0, table, again), std::optional<int>(2));
    EXPECT_DOUBLE_EQ(table.Probability(ActionStates::Chase), 0.0);
}

TEST(BestToken, FallsBackToTheTokenFurthestAlong) {
    BoardState board = MakeBoard({0, 2});
    Place(board, {0, 0}, 12);
    Place(board, {0, 1}, 30);
    const MovableTokensData data = GetTokenStats(board, 0, DiceNumber::ONE);
    // Confirms that this board fills no category, so the result below comes from the fallback
    // alone.
    for (int s = 0; s < static_cast<int>(ActionStates::Movables); ++s) {
        EXPECT_TRUE(data.List(static_cast<ActionStates>(s)).empty()) << s;
    }
    ScriptedRandom random;
    EXPECT_EQ(GetBestTokenToMove(data, board, 0, ActionParameters::Default(), random),
              std::optional<int>(1));
    // Empty categories use up no random numbers, and neither does the fallback.
    EXPECT_EQ(random.draws, 0);

    // With nothing listed as movable there is no token to return, and the caller gets an empty
    // optional.
    MovableTokensData none;
    EXPECT_EQ(GetBestTokenToMove(none, board, 0, ActionParameters::Default(), random),
              std::nullopt);
}

TEST(BestToken, OnTiesTheEarliestListedTokenWins) {
    BoardState board = MakeBoard({0});
    Place(board, {0, 2}, 30);
    Place(board, {0, 3}, 30);
    MovableTokensData data;
    // Token 3 is listed before token 2 on the same position, so a result of 3 shows that list
    // order decides, not the token number.
    data.List(ActionStates::Movables) = {3, 2};
    ScriptedRandom random;
    EXPECT_EQ(GetBestTokenToMove(data, board, 0, ActionParameters::Default(), random),
              std::optional<int>(3));
}

}  // namespace
}  // namespace ludo::core::rules
