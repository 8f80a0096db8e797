#pragma once

namespace ludo::app {

// Which enumeration names a screen.
enum class ScreenCategory : int { MainMenu = 0, InGame = 1, Registraion = 2 };

}  // namespace ludo::app
