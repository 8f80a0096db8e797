#pragma once

#include <vector>

#include "platform/scene/geometry.h"

namespace ludo::core {

// Where one of n tokens sharing a cell stands: offset from the cell centre, scale and
// drawing-order offset.
struct TokenArrangementPoint {
    platform::Vec2 offset;
    float scale = 1;
    int orderOffset = 0;
};

// Layouts of 1 to 16 tokens on one cell. On a horizontal lane tokens line up side by
// side and then fill rows; on a vertical lane they line up one above the other and then
// fill columns. Later tokens draw on top.
class TokenLayoutTemplate {
  public:
    static constexpr int kMaxTokens = 16;

    explicit TokenLayoutTemplate(bool isOnHorizontalLane) : horizontal_(isOnHorizontalLane) {}

    // The arrangement for `count` tokens (clamped to 1 ... 16).
    std::vector<TokenArrangementPoint> Arrangement(int count) const;

  private:
    bool horizontal_;
};

}  // namespace ludo::core
