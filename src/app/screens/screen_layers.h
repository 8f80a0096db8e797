#pragma once

namespace ludo::app {

// The four screen containers of a scene, drawn in this order (Layer4 on top).
enum class ScreenLayers : int { Layer1 = 0, Layer2 = 1, Layer3 = 2, Layer4 = 3 };

inline constexpr int screenLayersCount = 4;

}  // namespace ludo::app
