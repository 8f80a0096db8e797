#pragma once

#include <string>
#include <vector>

#include "app/screens/screen_base.h"
#include "core/online_driver/online_match_screens.h"
#include "match_ui/in_game_ui_manager.h"
#include "platform/scene/scene_object.h"

namespace ludo::online {

// The match scene's search screen ("InGame.SearchingScreen") while the seats of an
// online table fill: the user on seat 0, the arriving opponents on the next seats, the
// server's messages and its start countdown.
class SearchingScreenManager : public app::ScreenBase<match_ui::InGameUiManager> {
  public:
    // Set while a search screen is open.
    static SearchingScreenManager* instance;

    // Lays out the screen in `screen` for the shared match record and attaches its script.
    static SearchingScreenManager& Build(platform::SceneObject& screen, Context context);
    // The online match's search-screen hooks, all routed to the open search screen.
    static core::OnlineMatchScreens MatchScreens();

    explicit SearchingScreenManager(Context context) : ScreenBase(context) {}
    ~SearchingScreenManager() override;
    SearchingScreenManager(const SearchingScreenManager&) = delete;
    SearchingScreenManager& operator=(const SearchingScreenManager&) = delete;

    void ShowMessage(const std::string& text);
    // The countdown as the server sent it: "00:" followed by it.
    void ShowRemainingTime(const std::string& text);
    // A "playerObject" argument list (JSON text): the players at the table so far.
    void OnServerResponseFound(const std::string& players);
    // "back": `OnClickOnBackButton`.
    void OnClickOnButton(const std::string& eventName) override;
    // Leaves the search (and the table) for the menu.
    void OnClickOnBackButton();
    // The match's back key has no rule for the search screen.
    bool OnBackAction() override { return false; }

  private:
    struct Seat {
        platform::SceneObject* seat = nullptr;
        platform::SceneObject* name = nullptr;
        platform::SceneObject* searching = nullptr;
        platform::SceneObject* coins = nullptr;
    };
    struct Waiting {
        std::string userId;
        std::string userName;
        std::string image;
    };

    void layOut(platform::SceneObject& screen);
    void showSeats();

    std::vector<Seat> seats_;
    // One slot per seat, filled in arrival order.
    std::vector<Waiting> slots_;
    std::string userId_;
    platform::SceneObject* message_ = nullptr;
    platform::SceneObject* remainingTime_ = nullptr;
    bool allArrived_ = false;
};

}  // namespace ludo::online
