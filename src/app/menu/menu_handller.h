#pragma once

#include <array>
#include <optional>
#include <string>

#include "api/social_link.h"
#include "app/records/game_mode.h"
#include "app/records/gametype.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_base.h"
#include "platform/loop/routine.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The main menu screen: the header with the user's name, balance and picture, the game
// buttons, the bottom bar and the side menu. Every button taps its event.
class MenuHandller : public ScreenBase<MainMenuController> {
  public:
    static constexpr double kSideMenuSlideSeconds = 0.3;
    static constexpr double kOnlineStartDelay = 0.1;
    static constexpr double kFriendsStartDelay = 0.5;
    static constexpr const char* kVideoSite = "https://www.youtube.com/";

    static MenuHandller* instance;
    // The screen's own copy of the social page addresses.
    static inline api::social_link social_link_;

    explicit MenuHandller(Context context);
    ~MenuHandller() override;

    // Lays out the main menu in `screen`, attaches its script and starts it once the
    // screen is open.
    static MenuHandller& Build(platform::SceneObject& screen, Context context);

    platform::SceneObject* userNameText = nullptr;
    platform::SceneObject* currentBalanceText = nullptr;
    platform::SceneObject* EmailText = nullptr;
    platform::SceneObject* userImage = nullptr;
    platform::SceneObject* static_bannersprite = nullptr;
    platform::SceneObject* SideMenuTransform = nullptr;
    platform::SceneObject* SideMenuPicture = nullptr;
    platform::SceneObject* LocalSlideMenu = nullptr;
    // The sliding panel's x when closed (0) and open (1).
    std::array<float, 2> SdieMenuXPoses{};
    bool isSdemMenuOn = false;

    // When the screen starts: banner, game type, header, links, the name check.
    void Start();

    void OnClickOnButton(const std::string& eventName) override;
    // The main menu's back key is the menu's own exit question, also asked when no
    // screen is open.
    bool OnBackAction() override { return false; }
    void UpdateText();
    void UpdateProfilePic();
    void ToggleSidemenu();
    void AnimateSiddemenu(bool On);
    void shareroomcode();
    void whatsapp_btn();
    void telegram_btn();
    void instagramurl_btn();
    void youtube_btn();
    void online_click_btn(Gametype _gametype, bool fourplay);
    void playwithcomputer_click_btn();

  private:
    void startOnline(double delay, GameMode gameMode, const char* analyticsParameter,
                     std::optional<bool> fourplay);
    platform::Routine switchSideMenuNextFrame(bool On);
};

}  // namespace ludo::app
