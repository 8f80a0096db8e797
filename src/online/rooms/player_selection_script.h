#pragma once

#include <array>
#include <string>
#include <string_view>

#include "api/request_type.h"
#include "app/records/gametype.h"
#include "app/records/match_details.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_base.h"
#include "online/rooms/room_list.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {
class ScrollViewSpawner;
}

namespace ludo::online {

// The menu's room selection screen ("ColorSelection"): the user's colour, then the
// rooms the match server of the chosen game type offers, with entry fee and prize. A
// tapped room passes the balance check, goes into the shared match record and the match
// scene is loaded.
class PlayerSelectionScript : public app::ScreenBase<app::MainMenuController> {
  public:
    static constexpr std::string_view kLowBalanceMessage =
        "You don't have sufficient balance please add balance to continue";

    // Lays out the screen in `screen`, attaches its script and asks for the rooms.
    static PlayerSelectionScript& Build(platform::SceneObject& screen, Context context);

    explicit PlayerSelectionScript(Context context);

    // 0, 1, 2: rooms for 2, 3, 4 players.
    void OnSelectPlayer(int playerCount);
    void OnSelectColor(int colorIndex);
    // 0 Classic, 1 Quick.
    void SelectMode(int Index);
    // A room row was tapped: `index` is the room's place in the sorted list.
    void play_button_click(int index);
    // "play", "joinRoom", "back".
    void OnClickOnButton(const std::string& eventName) override;
    // The back key closes the screen and opens the main menu.
    bool OnBackAction() override;
    void OnServerResponseFound(api::RequestType requestType, std::string serverResponse,
                               bool isShowErrorMessage, std::string errorMessage);

    const RoomList& roomsList() const { return roomsList_; }
    int selectedPlayers() const { return players_; }

  private:
    app::Gametype gametype() const;
    // Shows `message` with OK, which leads to the main menu.
    void showMessageToMainMenu(std::string message);
    void layOut(platform::SceneObject& screen);
    void sendRoomRequest();
    void rebuildRows();
    void fillRow(platform::SceneObject& row, const RoomData& room, int index);
    // Copies the chosen room into the match record, stores it and loads the match.
    void startMatch(const RoomData* room, bool withRoomTerms);

    RoomList roomsList_;
    app::MatchDetails matchDetails;
    int players_ = 2;
    int currentRoomIndex = 0;
    bool isQuickMode = false;
    std::array<platform::SceneObject*, 4> colorChecks_{};
    std::array<platform::SceneObject*, 2> modeChecks_{};
    platform::SceneObject* playerChoice_ = nullptr;
    platform::SceneObject* roomArea_ = nullptr;
    platform::SceneObject* playButton_ = nullptr;
    platform::SceneObject* joinButton_ = nullptr;
    app::ScrollViewSpawner* rows_ = nullptr;
};

}  // namespace ludo::online
