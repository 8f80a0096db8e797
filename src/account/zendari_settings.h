#pragma once

#include "app/records/settings_data.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::account {

// The account settings panel: sounds, music, vibration, game chat, online status,
// buddy requests and friends' notifications, the page links, sharing the referral
// code and signing out. Every switch is stored at once.
class ZendariSettings : public platform::Behaviour {
  public:
    // Slides the panel "AccountSettings" in over `screen` and attaches its script.
    static ZendariSettings& Build(platform::SceneObject& screen);

    explicit ZendariSettings(app::SettingsData& settings) : settingsData(settings) {}

    app::SettingsData& settingsData;
    platform::SceneObject* musicImage = nullptr;
    platform::SceneObject* notification = nullptr;
    platform::SceneObject* vibration = nullptr;
    platform::SceneObject* gameChat = nullptr;
    platform::SceneObject* musicButton = nullptr;
    platform::SceneObject* notificationButton = nullptr;
    platform::SceneObject* vibrationButton = nullptr;
    platform::SceneObject* gameChatButton = nullptr;
    platform::SceneObject* OnlineStatus = nullptr;
    platform::SceneObject* BuddyRequest = nullptr;
    platform::SceneObject* FriendsNotification = nullptr;
    platform::SceneObject* FacebookLogout = nullptr;
    platform::SceneObject* BackButton = nullptr;
    platform::SceneObject* statusTick = nullptr;
    platform::SceneObject* buddyTick = nullptr;
    platform::SceneObject* friendsTick = nullptr;

    void tandc();
    void pp();
    void How_To_Play();
    void GameRules();
    void shareroomcode();
    void logout();
    void OnclickNotification();
    void UpdateData();
    void SaveSettingsAndApply();

  private:
    void wireButtons();
    void flip(bool app::SettingsData::*flag);
    void signOut(bool eraseStore);
    void openWebPage(const char* path);
};

}  // namespace ludo::account
