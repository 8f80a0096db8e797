#pragma once

namespace ludo::app {

// Columns of the win table of the progress record.
enum class MatchCounters : int { ClassicWin = 0, QuickWin = 1, ClassicLose = 2, QuickLose = 3 };

inline constexpr int matchCountersCount = 4;

}  // namespace ludo::app
