#include "match_ui/setings_in_game.h"

#include "app/controller/global_game_manager.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"
#include "match_ui/in_game_ui_manager.h"
#include "platform/log/log.h"

namespace ludo::match_ui {

using app::ScreenLayout;
using app::UiStyle;

namespace {
constexpr float kCardHeight =
    5 * UiStyle::tapHeight + 7 * UiStyle::gap + UiStyle::tapHeight + 2 * UiStyle::margin;
constexpr float kRowStep = UiStyle::tapHeight + UiStyle::gap;
}  // namespace

SetingsInGame& SetingsInGame::Build(platform::SceneObject& screen) {
    // No veil: the board stays playable while the settings are open.
    platform::SceneObject& card = ScreenLayout::Card(screen, "Card", kCardHeight, 100);
    SetingsInGame& script = screen.addBehaviour<SetingsInGame>();
    float y = kCardHeight / 2 - UiStyle::margin - UiStyle::tapHeight / 2;
    ScreenLayout::Label(card, "Title", "Settings", {0, y},
                        {UiStyle::cardWidth - 2 * UiStyle::margin, UiStyle::tapHeight},
                        UiStyle::title);
    auto row = [&](const char* name, const char* caption, const char* event) {
        y -= kRowStep;
        std::string eventName = event;
        return ScreenLayout::SwitchRow(card, name, caption, y,
                                       [&script, eventName] { script.OnClickOnButton(eventName); })
            .child("Switch");
    };
    script.sfxSwitch = row("Sfx", "Sound effects", "sfx");
    script.musicSwitch = row("Music", "Background music", "music");
    script.vibrationSwitch = row("Vibration", "Vibration", "vibration");
    script.gameChatSwitch = row("GameChat", "Game chat", "gameChat");
    ScreenLayout::Button(card, "BackButton", "Back",
                         {0, -kCardHeight / 2 + UiStyle::margin + UiStyle::tapHeight / 2},
                         {400, UiStyle::tapHeight}, ScreenLayout::ButtonKind::Primary,
                         [&script] { script.OnClickOnButton("back"); });
    script.UpdateData();
    return script;
}

void SetingsInGame::UpdateData() {
    if (!app::GlobalGameManager::instance) return;
    const app::SettingsData& settings = app::GlobalGameManager::instance->GetSettingsData();
    ScreenLayout::ShowSwitch(*sfxSwitch, settings.isSfxOn);
    ScreenLayout::ShowSwitch(*musicSwitch, settings.isMusicOn);
    ScreenLayout::ShowSwitch(*vibrationSwitch, settings.vibration);
    ScreenLayout::ShowSwitch(*gameChatSwitch, settings.gameChat);
}

void SetingsInGame::OnClickOnButton(const std::string& eventName) {
    InGameUiManager* screens = InGameUiManager::instance;
    app::GlobalGameManager* controller = app::GlobalGameManager::instance;
    if (!screens || !controller || !screens->buttonLock().TakeTap(InGameUiManager::kTapClick))
        return;
    if (eventName == "back") {
        screens->DestroyOldScreen(app::InGameScreens::Settings);
        return;
    }
    app::SettingsData settings = controller->GetSettingsData();
    if (eventName == "sfx") {
        settings.isSfxOn = !settings.isSfxOn;
    } else if (eventName == "music") {
        settings.isMusicOn = !settings.isMusicOn;
    } else if (eventName == "vibration") {
        settings.vibration = !settings.vibration;
        app::UiSounds::SetVibrate(settings.vibration);
    } else if (eventName == "gameChat") {
        settings.gameChat = !settings.gameChat;
    } else {
        log::info("UnHandlled Event found in SetingsInGame = " + eventName);
        return;
    }
    controller->SetSettingsData(settings);
    UpdateData();
    app::UiSounds::UpdateSounds(true);
    if (eventName == "gameChat") controller->GetSettingsData().CallChatEVent();
}

}  // namespace ludo::match_ui
