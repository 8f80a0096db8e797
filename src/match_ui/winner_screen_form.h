#pragma once

namespace ludo::match_ui {

// Which controller the result screen's template carries.
enum class WinnerScreenForm : int { RankedList = 0, Summary = 1 };

}  // namespace ludo::match_ui
