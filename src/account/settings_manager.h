#pragma once

#include <string>
#include <vector>

#include "app/controller/game_scenes.h"
#include "app/records/settings_data.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_base.h"
#include "platform/scene/scene_object.h"

namespace ludo::account {

// The theme settings screen: music and sound effects, the board theme (which picks the
// seat name plates) and the token design of the next match, the links and the support
// screen. In the match it closes the match's settings screen instead of leaving.
class SettingsManager : public app::ScreenBase<app::MainMenuController> {
  public:
    static constexpr int kBoardThemes = 2;
    static constexpr const char* kRulesArticle = "https://en.wikipedia.org/wiki/Ludo";

    // Lays out the screen in `screen`, attaches its script and shows the current choices.
    static SettingsManager& Build(platform::SceneObject& screen, Context context,
                                  const std::string& clientVersion);

    explicit SettingsManager(Context context);

    app::SettingsData& settingsData;
    platform::SceneObject* musicImage = nullptr;
    platform::SceneObject* sfxImage = nullptr;
    app::GameScenes currentScene = app::GameScenes::MainMenu;
    platform::SceneObject* versionText = nullptr;
    std::vector<platform::SceneObject*> themeObjectes;
    std::vector<platform::SceneObject*> boardObject;
    std::vector<platform::SceneObject*> selectedToken;
    platform::SceneObject* settingScreen = nullptr;
    platform::SceneObject* themeScreen = nullptr;

    // "music", "sfx", "themeSelect", "closeTheme", "back", "support", "account",
    // "leaderboard", "terms_conditions", "privacy_policy", "rules".
    void OnClickOnButton(const std::string& eventName) override;
    // The back key leads to the main menu.
    bool OnBackAction() override;
    void OnSelectedBoard(int themeNumber);
    void OnSelectedToken(int tokennumber);
    void OnSelectTheme(int themeNumber);
    void DeselectAllThemes();
    void UpdateData();

  private:
    void start(const std::string& clientVersion);
    void selectBoard(int themeNumber);
    void selectToken(int tokennumber);
    void openWebPage(const char* path) const;
};

}  // namespace ludo::account
