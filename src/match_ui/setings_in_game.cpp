/*
 * Builds the in-match settings card and keeps its switches in step with the settings held by the
 * global controller. A tap arrives in OnClickOnButton as a name, changes a copy of the settings,
 * stores the copy and then redraws the switches from the stored record. The switches therefore
 * hold no state of their own, and UpdateData has to follow a store, not precede it.
 */
#include "match_ui/setings_in_game.h"

#include "app/controller/global_game_manager.h"
#include "app/screens/layout_box.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"
#include "match_ui/in_game_ui_manager.h"
#include "platform/log/log.h"

namespace ludo::match_ui {

using app::LayoutArea;
using app::LayoutBox;
using app::ScreenLayout;
using app::UiStyle;
using Slot = app::LayoutSlot;

namespace {
// The height is a fixed sum and is not measured from the rows, so another switch needs one more
// tapHeight and gap here. The six tap heights stand for the title, four switches and the back
// button.
constexpr float kCardHeight =
    5 * UiStyle::tapHeight + 7 * UiStyle::gap + UiStyle::tapHeight + 2 * UiStyle::margin;
// The back button stands apart from the switches.
constexpr float kBackButtonSpace = 3 * UiStyle::gap;
}  // namespace

SetingsInGame& SetingsInGame::Build(platform::SceneObject& screen, Context context) {
    // No veil: the board stays playable while the settings are open.
    platform::SceneObject& card = ScreenLayout::Card(screen, "Card", kCardHeight, 100);
    const float inner = UiStyle::cardWidth - 2 * UiStyle::margin;
    platform::SceneObject& title = ScreenLayout::Label(card, "Title", "Settings", {},
                                                       {inner, UiStyle::tapHeight}, UiStyle::title);
    // Rows start without a position or a handler: the column below places them, and the handlers
    // need the script, which does not exist yet.
    const auto row = [&card](const char* name, const char* caption) -> platform::SceneObject& {
        return ScreenLayout::SwitchRow(card, name, caption, 0, {});
    };
    platform::SceneObject& sfx = row("Sfx", "Sound effects");
    platform::SceneObject& music = row("Music", "Background music");
    platform::SceneObject& vibration = row("Vibration", "Vibration");
    platform::SceneObject& gameChat = row("GameChat", "Game chat");
    platform::SceneObject& back =
        ScreenLayout::Button(card, "BackButton", "Back", {}, {400, UiStyle::tapHeight},
                             ScreenLayout::ButtonKind::Primary, {});
    LayoutBox::Column(
        LayoutArea::Inside(card).Padded(UiStyle::margin), UiStyle::gap,
        {Slot::Fixed(title), Slot::Fixed(sfx), Slot::Fixed(music), Slot::Fixed(vibration),
         Slot::Fixed(gameChat), Slot::Fixed(back).After(kBackButtonSpace)});

    // The script holds references to the switch pictures, so the rows must be built first. The
    // child name "Switch" has to exist in each row, as the lookup is dereferenced directly.
    SetingsInGame& script = screen.addBehaviour<SetingsInGame>(
        context, Parts{*sfx.child("Switch"), *music.child("Switch"), *vibration.child("Switch"),
                       *gameChat.child("Switch")});
    // These names must match the strings compared in OnClickOnButton; a name unknown there is
    // logged and changes nothing.
    sfx.button->onClick = script.tapOn("sfx");
    music.button->onClick = script.tapOn("music");
    vibration.button->onClick = script.tapOn("vibration");
    gameChat.button->onClick = script.tapOn("gameChat");
    back.button->onClick = script.tapOn("back");
    script.UpdateData();
    return script;
}

void SetingsInGame::UpdateData() {
    const app::SettingsData& settings = context_.controller.GetSettingsData();
    ScreenLayout::ShowSwitch(parts_.sfxSwitch, settings.isSfxOn);
    ScreenLayout::ShowSwitch(parts_.musicSwitch, settings.isMusicOn);
    ScreenLayout::ShowSwitch(parts_.vibrationSwitch, settings.vibration);
    ScreenLayout::ShowSwitch(parts_.gameChatSwitch, settings.gameChat);
}

bool SetingsInGame::OnBackAction() {
    context_.screens.DestroyOldScreen(app::InGameScreens::Settings);
    return true;
}

void SetingsInGame::OnClickOnButton(const std::string& eventName) {
    if (eventName == "back") {
        OnBackAction();
        return;
    }
    app::GlobalGameManager& controller = context_.controller;
    // This is a copy, so the changes below reach the controller only through SetSettingsData. The
    // early return for an unknown name leaves the stored settings as they were.
    app::SettingsData settings = controller.GetSettingsData();
    if (eventName == "sfx") {
        settings.isSfxOn = !settings.isSfxOn;
    } else if (eventName == "music") {
        settings.isMusicOn = !settings.isMusicOn;
    } else if (eventName == "vibration") {
        settings.vibration = !settings.vibration;
        // Vibration is passed on separately here, in addition to the general sound update that
        // follows the store.
        app::UiSounds::SetVibrate(settings.vibration);
    } else if (eventName == "gameChat") {
        settings.gameChat = !settings.gameChat;
    } else {
        log::info("UnHandlled Event found in SetingsInGame = " + eventName);
        return;
    }
    controller.SetSettingsData(settings);
    UpdateData();
    app::UiSounds::UpdateSounds(true);
    // The chat event is raised on the controller's own record, not on the local copy, and after
    // the store, so it sees the new value.
    if (eventName == "gameChat") controller.GetSettingsData().CallChatEVent();
}

}  // namespace ludo::match_ui
