#pragma once

#include <functional>

#include "match_ui/match_control.h"

namespace ludo::match_ui {

// The match screens' view of the match controller of the live match scene. Leaving the
// table belongs to the match's connection side, which hands its operation in.
class InGameManagerControl final : public MatchControl {
  public:
    using LeaveTable = std::function<void(app::MainMenuScreens screen)>;

    explicit InGameManagerControl(LeaveTable leaveTable) : leaveTable_(std::move(leaveTable)) {}

    void LoadMainMenu(app::MainMenuScreens screen) override;
    void ShowWinnerScreen() override;
    void StopGame() override;
    std::optional<Seat> GetPlayerObject(std::string_view userId) const override;

  private:
    LeaveTable leaveTable_;
};

}  // namespace ludo::match_ui
