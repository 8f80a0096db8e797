/*
 * Picks one entry of the movable list with a single draw, whatever the board or throw; an empty
 * list gives none without drawing.
 */
#include "core/rules/random_policy.h"

namespace ludo::core::rules {

std::optional<int> RandomPolicy::ChooseToken(const BoardState&, int, DiceNumber,
                                             const SeatTokenIndices& movable,
                                             RandomSource& random) {
    if (movable.empty()) return std::nullopt;
    return movable[static_cast<std::size_t>(random.Range(0, static_cast<int>(movable.size())))];
}

}  // namespace ludo::core::rules
