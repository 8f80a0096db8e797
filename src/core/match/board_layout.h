#pragma once

#include <array>

#include "core/rules/board_geometry.h"
#include "platform/scene/geometry.h"

namespace ludo::core {

// One point of the board data: world position and drawing order.
struct BoardPoint {
    platform::Vec2 pos;
    int layer = 0;
};

// The board data in world units: the board picture's grid (15 × 15 cells, 1000 units
// wide) centred at (0, 120). The user's quarter (quarter 0) is at the bottom left and
// play runs clockwise. Points lower on the screen draw above the ones behind them.
class BoardLayout {
  public:
    static constexpr platform::Vec2 kCentre{0, 120};
    static constexpr float kSize = 1000;
    static constexpr float kCell = kSize / 15;

    // Main-track point of global cell g is entry g - 1.
    static const std::array<BoardPoint, rules::kTotalGlobalPos>& MainTrack();
    // The five lane cells and the home point of a quarter's home column.
    static const std::array<BoardPoint, rules::kHomeColumnPoints>& HomeColumn(int quarter);
    // World position of a token's place in a quarter's yard.
    static platform::Vec2 YardPlace(int quarter, int tokenId);
    // Centre of a quarter's yard.
    static platform::Vec2 YardCentre(int quarter);
};

}  // namespace ludo::core
