#pragma once

namespace ludo::online {

// Registers the menu's room selection screen ("ColorSelection") and the match scene's
// search screen ("InGame.SearchingScreen"). Call before the match screens' own
// registration, which only fills in the screens nobody registered.
class RoomScreenTemplates {
  public:
    RoomScreenTemplates() = delete;
    static void Register();
};

}  // namespace ludo::online
