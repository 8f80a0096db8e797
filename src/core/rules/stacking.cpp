/*
 * Gives each token on the board an integer for its cell and gathers tokens with equal integers
 * into groups. GroupTokensBySamePos gets the keys from StackingKey, passes over tokens without
 * one, and settles a group's lane once, from the token that opens it.
 */
#include "core/rules/stacking.h"

namespace ludo::core::rules {

namespace {

constexpr int kHomeColumnKeyBase = 100;

}  // namespace

std::optional<int> StackingKey(int currentPos, int globalValue) {
    if (currentPos <= 0) return std::nullopt;
    const int global = GlobalPos(currentPos, globalValue);
    if (global > 0) return global;
    // When GlobalPos gives nothing above 0, position 53 with globalValue 13 would yield 53 + 13 +
    // 100 = 166.
    return currentPos + globalValue + kHomeColumnKeyBase;
}

bool IsOnHorizontalLane(bool isHomeColumnKey, int key, int globalValue) {
    return isHomeColumnKey ? IsHorizontalHomeColumn(globalValue) : IsHorizontalLaneCell(key);
}

std::vector<PlayersOnSamePos> GroupTokensBySamePos(const BoardState& board) {
    std::vector<PlayersOnSamePos> groups;
    for (int s = 0; s < kSeatCount; ++s) {
        const SeatState& seat = board.seats[static_cast<std::size_t>(s)];
        if (!seat.exists) continue;
        for (int t = 0; t < kTotalTokens; ++t) {
            const std::optional<int> key =
                StackingKey(seat.tokens[static_cast<std::size_t>(t)].currentPos, seat.globalValue);
            if (!key) continue;
            PlayersOnSamePos* group = nullptr;
            for (PlayersOnSamePos& existing : groups) {
                if (existing.tokenGlobalPos == *key) group = &existing;
            }
            if (!group) {
                const bool homeColumnKey = *key > kTotalGlobalPos;
                groups.push_back(
                    {*key, {}, IsOnHorizontalLane(homeColumnKey, *key, seat.globalValue)});
                // Appending may move the groups in memory, so this pointer is looked up afresh for
                // each token.
                group = &groups.back();
            }
            group->tokens.push_back({s, t});
        }
    }
    return groups;
}

}  // namespace ludo::core::rules
