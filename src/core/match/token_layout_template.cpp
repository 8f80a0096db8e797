/*
 * Spreads the tokens sharing a cell evenly over six tenths of the cell, in one line for up to
 * three tokens and in a grid beyond that, and shrinks them as the grid gets finer.
 */
#include "core/match/token_layout_template.h"

#include <algorithm>

#include "core/match/board_layout.h"

namespace ludo::core {

namespace {

// Up to three tokens share one line; more fill a square grid.
int LinesFor(int count) {
    if (count <= 3) return 1;
    if (count <= 4) return 2;
    if (count <= 9) return 3;
    return 4;
}

}  // namespace

std::vector<TokenArrangementPoint> TokenLayoutTemplate::Arrangement(int count) const {
    count = std::clamp(count, 1, kMaxTokens);
    if (count == 1) return {{{0, 0}, 1.0f, 0}};
    const int lines = LinesFor(count);
    // Rounded up, so the last line may be shorter: 7 tokens give 3 lines of 3, 3 and 1, at scale
    // 0.9 - 0.12 * 3 = 0.54.
    const int perLine = (count + lines - 1) / lines;
    const float span = BoardLayout::kCell * 0.6f;
    const float step = perLine > 1 ? span / static_cast<float>(perLine - 1) : 0.0f;
    const float lineStep = lines > 1 ? span / static_cast<float>(lines - 1) : 0.0f;
    const float scale = std::max(0.4f, 0.9f - 0.12f * static_cast<float>(std::max(perLine, lines)));

    std::vector<TokenArrangementPoint> points;
    for (int i = 0; i < count; ++i) {
        const int line = i / perLine;
        const int place = i % perLine;
        const float along = -span / 2 + step * static_cast<float>(place);
        const float across = lines > 1 ? span / 2 - lineStep * static_cast<float>(line) : 0.0f;
        const platform::Vec2 offset =
            horizontal_ ? platform::Vec2{along, across} : platform::Vec2{across, -along};
        points.push_back({offset, scale, i});
    }
    return points;
}

}  // namespace ludo::core
