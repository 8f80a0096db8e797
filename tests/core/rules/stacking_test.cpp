/*
 * Checks how tokens that stand on the same cell are found and grouped for display. A token's
 * position counts from its own seat's start, so it is first turned into a key that means the same
 * cell for all seats. Tokens with equal keys then form one group, which also says whether its lane
 * runs horizontally.
 */
#include "core/rules/stacking.h"

#include <gtest/gtest.h>

#include "board_builder.h"

namespace ludo::core::rules {
namespace {

using test::MakeBoard;
using test::Place;

TEST(Stacking, KeysAreGlobalCellsOrPerSeatColumnKeys) {
    struct Case {
        int pos, offset;
        std::optional<int> key;
    };
    // On the shared track the key is position plus offset, wrapped at 52: 51 + 39 = 90 gives 38.
    // From 52 on it is 100 + offset + position, so 53 with offset 39 gives 192 and cannot meet a
    // track cell. Position 0 has no key.
    for (const Case& c :
         {Case{0, 0, std::nullopt}, Case{20, 0, 20}, Case{7, 13, 20}, Case{51, 39, 38},
          Case{52, 0, 152}, Case{53, 39, 192}, Case{57, 26, 183}}) {
        EXPECT_EQ(StackingKey(c.pos, c.offset), c.key) << c.pos << " + " << c.offset;
    }
}

TEST(Stacking, GroupsTokensOfAllSeatsSharingACell) {
    BoardState board = MakeBoard();
    Place(board, {0, 0}, 20);
    Place(board, {0, 2}, 20);
    Place(board, {3, 1}, 7);   // global 20 as well
    Place(board, {0, 3}, 53);  // seat 0's home column: horizontal
    Place(board, {1, 0}, 53);  // seat 1's home column: vertical
    Place(board, {2, 0}, 10);  // global 36: vertical lane
    // The groups are not sorted by key: 36 comes last, after 192.
    const std::vector<PlayersOnSamePos> groups = GroupTokensBySamePos(board);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].tokenGlobalPos, 20);
    EXPECT_EQ(groups[0].tokens, (std::vector<TokenRef>{{0, 0}, {0, 2}, {3, 1}}));
    EXPECT_TRUE(groups[0].isOnHorizontalLane);
    EXPECT_EQ(groups[1].tokenGlobalPos, 153);
    EXPECT_TRUE(groups[1].isOnHorizontalLane);
    EXPECT_EQ(groups[2].tokenGlobalPos, 192);
    EXPECT_FALSE(groups[2].isOnHorizontalLane);
    EXPECT_EQ(groups[3].tokenGlobalPos, 36);
    EXPECT_FALSE(groups[3].isOnHorizontalLane);
}

TEST(Stacking, SixteenTokensCanShareASafeCell) {
    BoardState board = MakeBoard();
    for (int s = 0; s < kSeatCount; ++s) {
        for (int t = 0; t < kTotalTokens; ++t) {
            // Works back from global cell 9 to each seat's own position. For seat 3, with offset
            // 13, 9 - 13 = -4 is lifted to 48, and 48 + 13 = 61 wraps to 9 again.
            int pos = 9 - StartOffsetOfSeat(s);
            Place(board, {s, t}, pos < 1 ? pos + kTotalGlobalPos : pos);
        }
    }
    const std::vector<PlayersOnSamePos> groups = GroupTokensBySamePos(board);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].tokens.size(), 16u);
}

}  // namespace
}  // namespace ludo::core::rules
