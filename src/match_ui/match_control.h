#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/screens/main_menu_screens.h"
#include "platform/scene/components.h"

namespace ludo::match_ui {

// What the match screens ask of the match: leave the table for a menu screen, open the
// result screen, stop the match and look up a player's seat. The match controller's
// side installs an implementation for as long as the match scene lives.
class MatchControl {
  public:
    // The parts of a seat the result screens show.
    struct Seat {
        std::string userName;
        platform::SpriteRef picture;
    };

    virtual ~MatchControl() = default;

    // Leaves the table and returns to the menu, which then opens `screen`.
    virtual void LoadMainMenu(app::MainMenuScreens screen) = 0;
    // Opens the result screen 2 s later, unless it is open already.
    virtual void ShowWinnerScreen() = 0;
    virtual void StopGame() = 0;
    // The seat of the player `userId`, or none.
    virtual std::optional<Seat> GetPlayerObject(std::string_view userId) const = 0;

    static MatchControl* current() { return current_; }
    static void Install(MatchControl* control) { current_ = control; }

  private:
    static inline MatchControl* current_ = nullptr;
};

}  // namespace ludo::match_ui
