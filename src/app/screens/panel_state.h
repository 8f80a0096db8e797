/*
 * Gives a panel's two states fixed integer values, Expanded being zero.
 */
#pragma once

namespace ludo::app {

enum class PanelState : int { Expanded = 0, Collapsed = 1 };

}  // namespace ludo::app
