#pragma once

#include <array>

#include "match_ui/result_screen.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::match_ui {

// The result screen as a summary: one panel per kind of match. Offline and local
// matches list the finishing order; online matches show the money won or lost; both
// online and tournament matches show the win and loss counters of the mode.
class WinningScreenManager : public platform::Behaviour {
  public:
    // Lays out the screen in `screen`, attaches its script and starts it.
    static WinningScreenManager& Build(platform::SceneObject& screen,
                                       ResultScreen::Context context);

    std::array<platform::SceneObject*, 4> playersRecord{};
    platform::SceneObject* headingText = nullptr;
    platform::SceneObject* messageText = nullptr;
    platform::SceneObject* onlineModeScreen = nullptr;
    platform::SceneObject* offlineModeScreen = nullptr;
    platform::SceneObject* tournamentModeScreen = nullptr;

    void ShowPlayersDetails();

  private:
    void showOffline(bool won);
    void showTournament(bool won, int wins, int losses);
    void showOnline(bool won, int wins, int losses);
    void showOnly(platform::SceneObject* panel);
};

}  // namespace ludo::match_ui
