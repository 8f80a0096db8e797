#pragma once

#include <string>

#include "app/records/match_details.h"
#include "app/screens/scroll_view_spawner.h"
#include "match_ui/result_screen.h"
#include "platform/scene/scene_object.h"

namespace ludo::match_ui::zendari {

// The result screen as a ranked list: every player with place, name and prize (or
// "Loser"), the finishers first in finishing order, then the others in seat order.
class WinnerScreenManager : public app::ScrollViewSpawner {
  public:
    explicit WinnerScreenManager(platform::SceneObject& list);

    // Lays out the screen in `screen`, attaches its script and starts it.
    static WinnerScreenManager& Build(platform::SceneObject& screen, ResultScreen::Context context);

    platform::SceneObject* win_image = nullptr;
    platform::SceneObject* loss_image = nullptr;

    // The list (except in tournaments), the counters, the analytics event and the upload.
    void ShowPlayersDetails();
    void SpawnWinner(const app::MatchDetails& matchData);

  private:
    static void BuildRow(platform::SceneObject& row);
    platform::SceneObject& addRow(const std::string& name, const std::string& rank,
                                  const std::string& amount);
};

}  // namespace ludo::match_ui::zendari
