#pragma once

#include <array>
#include <optional>
#include <string>

#include "api/social_link.h"
#include "app/records/game_mode.h"
#include "app/records/gametype.h"
#include "platform/loop/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::app {

// The main menu screen: the header with the user's name, balance and picture, the game
// buttons, the bottom bar and the side menu. Every button ends in `OnClickOnButton`
// with the name of its event.
class MenuHandller : public platform::Behaviour {
  public:
    static constexpr double kSideMenuSlideSeconds = 0.3;
    static constexpr double kOnlineStartDelay = 0.1;
    static constexpr double kFriendsStartDelay = 0.5;
    static constexpr const char* kVideoSite = "https://www.youtube.com/";

    static MenuHandller* instance;
    // The screen's own copy of the social page addresses.
    static inline api::social_link social_link_;

    MenuHandller();
    ~MenuHandller() override;

    // Lays out the main menu in `screen` and attaches its script.
    static MenuHandller& Build(platform::SceneObject& screen);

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

    void OnClickOnButton(const std::string& eventName);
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
    void act(const std::string& eventName);
    void startOnline(double delay, GameMode gameMode, const char* analyticsParameter,
                     std::optional<bool> fourplay);
    platform::Routine switchSideMenuNextFrame(bool On);
};

}  // namespace ludo::app
