/*
 * Lays out the account settings panel, connects its buttons and keeps the stored settings in step
 * with what the rows show. Build has to fill the widget pointers first, because wireButtons and
 * UpdateData dereference them without a check. A click on a setting row then goes through flip,
 * which changes one field of settingsData, redraws the rows and hands the settings to
 * GlobalGameManager. Other buttons open web pages, share the referral code, return to the menu or
 * sign out.
 */
#include "account/zendari_settings.h"

#include "account/account_prompts.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/screens/animatable_object.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"
#include "device/native_functionality_integration.h"
#include "platform/media/ui_sprites.h"

namespace ludo::account {

using app::ScreenLayout;
using app::UiStyle;
namespace sprites = platform::media::sprites;

namespace {
// Two buttons of tapHeight placed this far apart leave exactly one gap between them.
constexpr float kRowStep = UiStyle::tapHeight + UiStyle::gap;
// Two halves and the gap between them add up to contentWidth.
constexpr float kHalfWidth = (UiStyle::contentWidth - UiStyle::gap) / 2;

// Reuses the switch row for its caption, then swaps the switch for a box and a tick. The finished
// row has no child "Switch"; its state is shown by turning the child "Tick" on or off.
platform::SceneObject& tickRow(platform::SceneObject& panel, const char* name, const char* caption,
                               float y) {
    platform::SceneObject& row = ScreenLayout::SwitchRow(panel, name, caption, y, {});
    row.child("Switch")->destroy();
    // An empty box with the tick over it, so that an unticked row still reads as a choice.
    const platform::Vec2 at{UiStyle::contentWidth / 2 - 60, 0};
    ScreenLayout::Image(row, "Box", sprites::kInputField, at, {80, 80});
    ScreenLayout::Image(row, "Tick", sprites::kCheck, at, {72, 72});
    return row;
}

// Places button `index` in a grid of two columns, filled left to right and then downwards. For
// index 3 the remainder 1 picks the right column, and 3 / 2 = 1 puts it one kRowStep below `top`.
// Each centre lies (kHalfWidth + gap) / 2 from the middle, so a pair spans contentWidth.
platform::SceneObject& halfButton(platform::SceneObject& panel, const char* name,
                                  const char* caption, int index, float top) {
    const float x = (index % 2 == 0 ? -1 : 1) * (kHalfWidth + UiStyle::gap) / 2;
    const float y = top - (index / 2) * kRowStep;
    return ScreenLayout::Button(panel, name, caption, {x, y}, {kHalfWidth, UiStyle::tapHeight},
                                ScreenLayout::ButtonKind::Secondary, {});
}
}  // namespace

ZendariSettings& ZendariSettings::Build(platform::SceneObject& screen) {
    platform::SceneObject& panel = screen.addChild("AccountSettings");
    ScreenLayout::FullScreen(panel);
    // The script keeps a reference to the object GetSettingsData returns, so
    // GlobalGameManager::instance must exist before the panel is built.
    ZendariSettings& script =
        panel.addBehaviour<ZendariSettings>(app::GlobalGameManager::instance->GetSettingsData());
    script.BackButton = ScreenLayout::TitleBar(panel, "Account", {}).child("BackButton");

    float y = UiStyle::belowTitleBar - UiStyle::tapHeight / 2;
    // Captures y by reference and moves it one row down per call, so the order of the calls is the
    // order on the screen. After the four calls y is the position of the first tick row.
    auto switchRow = [&](const char* name, const char* caption) {
        platform::SceneObject& row = ScreenLayout::SwitchRow(panel, name, caption, y, {});
        y -= kRowStep;
        return &row;
    };
    script.musicButton = switchRow("musicButton", "Sound");
    script.notificationButton = switchRow("notificationButton", "Music");
    script.vibrationButton = switchRow("vibrationButton", "Vibration");
    script.gameChatButton = switchRow("gameChatButton", "Game chat");
    script.musicImage = script.musicButton->child("Switch");
    script.notification = script.notificationButton->child("Switch");
    script.vibration = script.vibrationButton->child("Switch");
    script.gameChat = script.gameChatButton->child("Switch");
    script.OnlineStatus = &tickRow(panel, "OnlineStatus", "Show my online status", y);
    script.BuddyRequest = &tickRow(panel, "BuddyRequest", "Buddy requests", y - kRowStep);
    script.FriendsNotification =
        &tickRow(panel, "FriendsNotification", "Friends' notifications", y - 2 * kRowStep);
    script.statusTick = script.OnlineStatus->child("Tick");
    script.buddyTick = script.BuddyRequest->child("Tick");
    script.friendsTick = script.FriendsNotification->child("Tick");

    // y stays put from the first tick row on: the tick rows take offsets of 0, 1 and 2 steps, and
    // the buttons start at 3.
    const float top = y - 3 * kRowStep;
    // The names are also lookup keys: wireButtons finds these children by name, so a renamed entry
    // must be renamed there too. An added entry needs the loop's count of 8 raised and an action
    // wired.
    const char* links[][2] = {
        {"TermsButton", "Terms"},           {"PrivacyButton", "Privacy"},
        {"HowToPlayButton", "How to play"}, {"GameRulesButton", "Game rules"},
        {"ShareButton", "Share code"},      {"NotificationsButton", "Notifications"},
        {"FacebookLogout", "Sign out"},     {"LogoutButton", "Sign out & clear"}};
    for (int i = 0; i < 8; ++i) halfButton(panel, links[i][0], links[i][1], i, top);
    script.FacebookLogout = panel.child("FacebookLogout");

    panel.addBehaviour<app::AnimatableObject>(app::AnimationDirection::RIGHT).Animate(true);
    // Both calls need the pointers set above. UpdateData makes the rows show the stored settings
    // instead of the state they were created with.
    script.wireButtons();
    script.UpdateData();
    return script;
}

void ZendariSettings::wireButtons() {
    // Wraps an action so that the click sound comes first. An action that captures `this` needs
    // the script to live as long as its button can be clicked.
    auto wire = [](platform::SceneObject* button, std::function<void()> action) {
        button->button->onClick = [action = std::move(action)] {
            app::UiSounds::PlayClick();
            action();
        };
    };
    wire(musicButton, [this] { flip(&app::SettingsData::isSfxOn); });
    wire(notificationButton, [this] { flip(&app::SettingsData::isMusicOn); });
    wire(vibrationButton, [this] {
        // flip runs first, so SetVibrate receives the new value.
        flip(&app::SettingsData::vibration);
        app::UiSounds::SetVibrate(settingsData.vibration);
    });
    wire(gameChatButton, [this] { flip(&app::SettingsData::gameChat); });
    wire(OnlineStatus, [this] { flip(&app::SettingsData::OnlineStatus); });
    wire(BuddyRequest, [this] { flip(&app::SettingsData::BuddyRequest); });
    wire(FriendsNotification, [this] { flip(&app::SettingsData::FriendsNotification); });
    wire(FacebookLogout, [this] { signOut(false); });
    wire(BackButton, [] {
        // Looked up at the click, not while wiring, so the panel can be built without a main menu;
        // the click then only plays its sound.
        if (app::MainMenuController::instance)
            app::MainMenuController::instance->ShowScreen(app::MainMenuScreens::LudoMenu);
    });
    platform::SceneObject& panel = object();
    wire(panel.child("TermsButton"), [this] { tandc(); });
    wire(panel.child("PrivacyButton"), [this] { pp(); });
    wire(panel.child("HowToPlayButton"), [this] { How_To_Play(); });
    wire(panel.child("GameRulesButton"), [this] { GameRules(); });
    wire(panel.child("ShareButton"), [this] { shareroomcode(); });
    wire(panel.child("NotificationsButton"), [this] { OnclickNotification(); });
    wire(panel.child("LogoutButton"), [this] { logout(); });
}

// Copies settingsData to the seven setting rows and changes no setting, so it can be called
// repeatedly.
void ZendariSettings::UpdateData() {
    ScreenLayout::ShowSwitch(*musicImage, settingsData.isSfxOn);
    ScreenLayout::ShowSwitch(*notification, settingsData.isMusicOn);
    ScreenLayout::ShowSwitch(*vibration, settingsData.vibration);
    ScreenLayout::ShowSwitch(*gameChat, settingsData.gameChat);
    statusTick->setActive(settingsData.OnlineStatus);
    buddyTick->setActive(settingsData.BuddyRequest);
    friendsTick->setActive(settingsData.FriendsNotification);
}

void ZendariSettings::SaveSettingsAndApply() {
    app::GlobalGameManager::instance->SetSettingsData(settingsData);
    app::UiSounds::UpdateSounds(false);
}

// The member pointer names the bool to invert, so one method serves all seven rows. With
// &SettingsData::gameChat and a stored true, the field becomes false, the row is redrawn as off
// and the settings are saved.
void ZendariSettings::flip(bool app::SettingsData::*flag) {
    settingsData.*flag = !(settingsData.*flag);
    UpdateData();
    SaveSettingsAndApply();
}

void ZendariSettings::OnclickNotification() {
    settingsData.notification = !settingsData.notification;
    ScreenLayout::ShowSwitch(*notification, settingsData.notification);
    SaveSettingsAndApply();
}

// Ends the session before the login screen is shown. Without a main menu the player is still
// signed out, but no screen changes. GlobalGameManager::instance must not be null here.
void ZendariSettings::signOut(bool eraseStore) {
    app::GlobalGameManager& controller = *app::GlobalGameManager::instance;
    if (eraseStore) {
        controller.LogOutAndEraseStore();
    } else {
        controller.LogOut();
    }
    if (app::MainMenuController::instance) {
        app::MainMenuController::instance->ShowRegistrionSubScreen(app::RegistrationScreens::Login);
    }
}

void ZendariSettings::logout() {
    signOut(true);
}

// `path` starts with a slash and is turned into a full address by the configured web site. Without
// a WebServices instance the click opens nothing.
void ZendariSettings::openWebPage(const char* path) {
    if (api::WebServices::instance)
        AccountPrompts::OpenInBrowser(api::WebServices::instance->urls().webSite(path));
}

void ZendariSettings::tandc() {
    openWebPage("/terms-condition.html");
}
void ZendariSettings::pp() {
    openWebPage("/privacy-policy.html");
}
void ZendariSettings::How_To_Play() {
    openWebPage("/howtoplay.html");
}
void ZendariSettings::GameRules() {
    openWebPage("/gamerules.html");
}

// What gets shared is the player's referral code, read at the moment of the click. Nothing happens
// when there is no device integration.
void ZendariSettings::shareroomcode() {
    if (auto* device = device::NativeFunctionalityIntegration::SharedInstance()) {
        device->ShareReferalCode(
            app::GlobalGameManager::instance->GetPlayerPersonalDetails().referralCode);
    }
}

}  // namespace ludo::account
