#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/records/match_details.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_base.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The local game screen: two to four people on one phone choose the player count, a
// colour arrangement and their names, and start the match.
class LocalPlayerSelectionScript : public ScreenBase<MainMenuController> {
  public:
    // Lays out the screen in `screen`, attaches its script and loads its first choice.
    static LocalPlayerSelectionScript& Build(platform::SceneObject& screen, Context context);
    static void Register();

    explicit LocalPlayerSelectionScript(Context context);

    MatchDetails& matchDetails;
    bool isSelectPlayer = false;
    bool isSelectColor = false;
    int player1Color = 0;
    int player2Color = 1;
    int player3Color = 2;
    bool isSelectTwoPlayerFirst = true;

    std::array<platform::SceneObject*, 3> playerCheckMark{};
    platform::SceneObject* TwoPlayerObject = nullptr;
    platform::SceneObject* ThreePlayerObject = nullptr;
    platform::SceneObject* FourPlayerObject = nullptr;
    platform::SceneObject* FirstColor = nullptr;
    platform::SceneObject* SecondColor = nullptr;
    std::array<platform::SceneObject*, 3> colorRows{};  // set1Check, set2Check, set3Check
    // The name inputs of the shown form, in player order.
    std::vector<platform::SceneObject*> nameInputs;

    void LoadData();
    // 0, 1, 2: two, three or four players.
    void OnSelectPlayer(int playerCount);
    void SelectTwoPlayerFirstColor();
    void SelectTwoPlayerSecondColor();
    void player1ChooseColor(int color);
    void player2ChooseColor(int color);
    void player3ChooseColor(int color);
    void SetName();
    // "play", "back", "first", "second".
    void OnClickOnButton(const std::string& eventName) override;
    // The back key leads to the main menu.
    bool OnBackAction() override;

  private:
    void selectTwoPlayerOption(bool first);
    void applyThreePlayerColors();
    void clickUnlessAutomatic(bool& chosenBefore);
    void fillNames(const std::vector<platform::SceneObject*>& inputs);

    bool automaticChoice_ = false;
};

}  // namespace ludo::app
