/*
 * A turn policy that picks the computer's token using its own copy of a weight table.
 */
#pragma once

#include "core/rules/action_parameters.h"
#include "core/rules/turn_policy.h"

namespace ludo::core::rules {

// The computer opponent: categories and weight table.
class AiPolicy final : public TurnPolicy {
  public:
    explicit AiPolicy(ActionParameters parameters = ActionParameters::Default())
        : parameters_(parameters) {}

    // Empty when no token can move, such as all four in the yard on a five.
    std::optional<int> ChooseToken(const BoardState& board, int seat, DiceNumber value,
                                   const SeatTokenIndices& movable, RandomSource& random) override;

  private:
    ActionParameters parameters_;
};

}  // namespace ludo::core::rules
