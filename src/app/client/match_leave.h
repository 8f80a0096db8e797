#pragma once

#include "app/screens/main_menu_screens.h"

namespace ludo::app::client {

// Leaves an offline or local match for the menu, which then opens `screen`.
void leaveLocalMatch(MainMenuScreens screen);

}  // namespace ludo::app::client
