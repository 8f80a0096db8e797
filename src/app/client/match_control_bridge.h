#pragma once

#include "core/match/in_game_manager.h"
#include "match_ui/match_control.h"

namespace ludo::app::client {

// The match screens' view of the match: answered by the match controller of the live
// match scene, installed for as long as that scene lives.
class MatchControlBridge final : public match_ui::MatchControl {
public:
    explicit MatchControlBridge(core::InGameManager& match);
    ~MatchControlBridge() override;

    void LoadMainMenu(app::MainMenuScreens screen) override;
    void ShowWinnerScreen() override;
    void StopGame() override;
    std::optional<Seat> GetPlayerObject(std::string_view userId) const override;

private:
    core::InGameManager& match_;
};

}  // namespace ludo::app::client
