/*
 * Builds the settings screen as two sibling panels, the main rows and the theme picker, and reacts
 * to the taps on them. Build creates both panels and fills the member pointers, then calls start,
 * which needs those pointers to show the stored choices. Rows and links carry an event name that
 * OnClickOnButton matches, while the plate and token buttons call their handlers with an index.
 * The choices live outside the screen, the switches in the controller's settings record and the
 * theme and token numbers in its key-value store, so reopening the screen restores them.
 */
#include "account/settings_manager.h"

#include "account/account_prompts.h"
#include "account/zendari_settings.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/records/store_keys.h"
#include "app/screens/analytics_hook.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"

namespace ludo::account {

using app::ScreenLayout;
using app::UiStyle;
namespace sprites = platform::media::sprites;

namespace {
// Distance between the centres of two neighbouring rows, which leaves one gap free between them.
constexpr float kRowStep = UiStyle::tapHeight + UiStyle::gap;
// Positions are centres, so half a row is taken off to put the first row's top edge right at
// belowTitleBar.
constexpr float kFirstRowY = UiStyle::belowTitleBar - UiStyle::tapHeight / 2;

platform::SceneObject& panel(platform::SceneObject& screen, std::string name) {
    platform::SceneObject& container = screen.addChild(std::move(name));
    container.size = {UiStyle::contentWidth, UiStyle::canvasHeight};
    return container;
}
}  // namespace

// settingsData binds to the record that GetSettingsData returns instead of copying it, so a
// flipped switch changes that record at once.
SettingsManager::SettingsManager(Context context)
    : ScreenBase(context), settingsData(context.controller.GetSettingsData()) {}

SettingsManager& SettingsManager::Build(platform::SceneObject& screen, Context context,
                                        const std::string& clientVersion) {
    using Kind = ScreenLayout::ButtonKind;
    // The script is attached before the rows are made because the button callbacks below capture a
    // reference to it.
    SettingsManager& script = screen.addBehaviour<SettingsManager>(context);
    auto event = [&script](std::string name) { return script.tapOn(std::move(name)); };
    ScreenLayout::PlainScreen(screen, "Settings", event("back"));

    script.settingScreen = &panel(screen, "SettingScreen");
    // y steps down one row at a time: Music sits at kFirstRowY, Sfx one step lower, the seven
    // links two to eight steps lower and the version text nine.
    float y = kFirstRowY;
    script.musicImage =
        ScreenLayout::SwitchRow(*script.settingScreen, "Music", "Music", y, event("music"))
            .child("Switch");
    y -= kRowStep;
    script.sfxImage =
        ScreenLayout::SwitchRow(*script.settingScreen, "Sfx", "Sound effects", y, event("sfx"))
            .child("Switch");
    // Shown from top to bottom in this order. Each event must match a branch in OnClickOnButton,
    // or the tap is only logged.
    const struct {
        const char* name;
        const char* caption;
        const char* event;
    } links[] = {{"ThemeButton", "Themes", "themeSelect"},
                 {"AccountButton", "Account", "account"},
                 {"SupportButton", "Support", "support"},
                 {"LeaderboardButton", "Leaderboard", "leaderboard"},
                 {"TermsButton", "Terms & Conditions", "terms_conditions"},
                 {"PrivacyButton", "Privacy Policy", "privacy_policy"},
                 {"RulesButton", "Rules", "rules"}};
    for (const auto& link : links) {
        y -= kRowStep;
        ScreenLayout::Button(*script.settingScreen, link.name, link.caption, {0, y},
                             {UiStyle::contentWidth, UiStyle::tapHeight}, Kind::Secondary,
                             event(link.event));
    }
    script.versionText =
        &ScreenLayout::Label(*script.settingScreen, "VersionText", "", {0, y - kRowStep},
                             {UiStyle::contentWidth, 60}, UiStyle::small);
    script.versionText->text->color = UiStyle::secondaryText;

    script.themeScreen = &panel(screen, "ThemeScreen");
    ScreenLayout::Label(*script.themeScreen, "BoardCaption", "Name plates", {0, kFirstRowY},
                        {UiStyle::contentWidth, UiStyle::tapHeight}, UiStyle::title);
    // Two panels share the width with one gap between them: theme 0 is centred at minus half of
    // (entryWidth + gap), theme 1 at plus half. The formula for x has just these two places, so a
    // third theme would need a new layout.
    const float entryWidth = (UiStyle::contentWidth - UiStyle::gap) / 2;
    for (int theme = 0; theme < kBoardThemes; ++theme) {
        const float x = (theme == 0 ? -1 : 1) * (entryWidth + UiStyle::gap) / 2;
        platform::SceneObject& entry =
            ScreenLayout::Panel(*script.themeScreen, "Board" + std::to_string(theme),
                                {x, kFirstRowY - 260}, {entryWidth, 360});
        ScreenLayout::Image(entry, "Preview", sprites::namePlate(theme), {0, 60},
                            {entryWidth - 60, 160});
        // The index is captured by value, since the loop variable is gone when the tap comes.
        // Entries are pushed in theme order, so a theme number is also the index into boardObject.
        platform::SceneObject& select = ScreenLayout::Button(
            entry, "Button", "Select", {0, -110}, {entryWidth - 80, UiStyle::tapHeight},
            Kind::Primary, [&script, theme] { script.OnSelectedBoard(theme); });
        script.themeObjectes.push_back(&entry);
        script.boardObject.push_back(&select);
    }
    const float tokensY = kFirstRowY - 560;
    ScreenLayout::Label(*script.themeScreen, "TokenCaption", "Tokens", {0, tokensY},
                        {UiStyle::contentWidth, UiStyle::tapHeight}, UiStyle::title);
    // The designs fill one row: the gaps, one fewer than the designs, come off the width before it
    // is divided. Design 0 then starts at the left edge of the content and the last one ends at
    // the right edge.
    const float tokenWidth = (UiStyle::contentWidth - (sprites::kTokenDesigns - 1) * UiStyle::gap) /
                             sprites::kTokenDesigns;
    for (int design = 0; design < sprites::kTokenDesigns; ++design) {
        const float x =
            -UiStyle::contentWidth / 2 + tokenWidth / 2 + design * (tokenWidth + UiStyle::gap);
        platform::SceneObject& token =
            ScreenLayout::Button(*script.themeScreen, "Token" + std::to_string(design), "",
                                 {x, tokensY - 200}, {tokenWidth, 240}, Kind::Secondary,
                                 [&script, design] { script.OnSelectedToken(design); });
        // The four tokens form a two by two grid: color 0 at (-50, 55), 1 at (50, 55), 2 at (-50,
        // -55) and 3 at (50, -55).
        for (int color = 0; color < 4; ++color) {
            ScreenLayout::Image(
                token, "Color" + std::to_string(color), sprites::token(color, design),
                {(color % 2 ? 1 : -1) * 50.0f, (color < 2 ? 1 : -1) * 55.0f}, {90, 90});
        }
        script.selectedToken.push_back(&token);
    }
    ScreenLayout::Button(*script.themeScreen, "CloseTheme", "Done",
                         {0, -UiStyle::canvasHeight / 2 + UiStyle::margin + UiStyle::tapHeight / 2},
                         {480, UiStyle::tapHeight}, Kind::Primary, event("closeTheme"));
    // Must come last: start uses both switches, the version text, the theme panel and the button
    // lists.
    script.start(clientVersion);
    return script;
}

void SettingsManager::start(const std::string& clientVersion) {
    const app::GlobalGameManager& controller = context_.controller;
    currentScene = controller.GetSceneName();
    UpdateData();
    versionText->setLabel("app - " + clientVersion);
    themeScreen->setActive(false);
    // With nothing stored yet, theme 0 and design 0 are taken. The select functions are called
    // directly, so opening the screen plays no click; they also write the number back and, for the
    // token, set the controller's match scene.
    const platform::KeyValueStore& store = context_.controller.store();
    selectBoard(store.getInt(app::StoreKeys::themeNumber).value_or(0));
    selectToken(store.getInt(app::StoreKeys::tokenNumber).value_or(0));
}

void SettingsManager::UpdateData() {
    ScreenLayout::ShowSwitch(*musicImage, settingsData.isMusicOn);
    ScreenLayout::ShowSwitch(*sfxImage, settingsData.isSfxOn);
}

void SettingsManager::OnSelectedBoard(int themeNumber) {
    app::UiSounds::PlayClick();
    selectBoard(themeNumber);
}

// All plates are made tappable first, then the chosen one is locked, which marks it as current and
// undoes the previous choice without having to remember it. A number outside the list locks none.
void SettingsManager::selectBoard(int themeNumber) {
    for (platform::SceneObject* board : boardObject) board->button->interactable = true;
    context_.controller.store().setInt(app::StoreKeys::themeNumber, themeNumber);
    if (themeNumber >= 0 && themeNumber < static_cast<int>(boardObject.size())) {
        boardObject[themeNumber]->button->interactable = false;
    }
}

void SettingsManager::OnSelectedToken(int tokennumber) {
    app::UiSounds::PlayClick();
    selectToken(tokennumber);
}

// Works like selectBoard and also sets the controller's match scene. A design without a scene of
// its own uses scene 0, yet its number is still stored: with two scenes, design 3 stores 3 and
// sets index 0.
void SettingsManager::selectToken(int tokennumber) {
    for (platform::SceneObject* token : selectedToken) token->button->interactable = true;
    app::GlobalGameManager& controller = context_.controller;
    controller.store().setInt(app::StoreKeys::tokenNumber, tokennumber);
    if (tokennumber >= 0 && tokennumber < static_cast<int>(selectedToken.size())) {
        selectedToken[tokennumber]->button->interactable = false;
    }
    // The next match scene is the one of this design, when there is one of its own.
    const auto& designs = controller.ingameScensPrefabs;
    controller.inGameSceneIndex =
        tokennumber >= 0 && tokennumber < static_cast<int>(designs.size()) ? tokennumber : 0;
    controller.gameScensPrefabs[static_cast<int>(app::GameScenes::InGame)] =
        designs[controller.inGameSceneIndex];
}

void SettingsManager::DeselectAllThemes() {
    for (platform::SceneObject* entry : themeObjectes) entry->child("Button")->setActive(true);
}

void SettingsManager::OnSelectTheme(int themeNumber) {
    DeselectAllThemes();
    app::UiSounds::PlayClick();
    context_.controller.store().setInt(app::StoreKeys::themeNumber, themeNumber);
    if (themeNumber >= 0 && themeNumber < static_cast<int>(themeObjectes.size())) {
        themeObjectes[themeNumber]->child("Button")->setActive(false);
    }
}

// The address is built from the request client's urls, so without a client nothing is opened.
void SettingsManager::openWebPage(const char* path) const {
    if (context_.requests) AccountPrompts::OpenInBrowser(context_.requests->urls().webSite(path));
}

void SettingsManager::OnClickOnButton(const std::string& eventName) {
    app::GlobalGameManager& controller = context_.controller;
    app::MainMenuController& menu = context_.screens;
    if (eventName == "music") {
        settingsData.isMusicOn = !settingsData.isMusicOn;
        UpdateData();
        controller.SetSettingsData(settingsData);
        app::UiSounds::UpdateSounds(false);
    } else if (eventName == "sfx") {
        settingsData.isSfxOn = !settingsData.isSfxOn;
        UpdateData();
        controller.SetSettingsData(settingsData);
    } else if (eventName == "themeSelect" || eventName == "closeTheme") {
        const bool showTheme = eventName == "themeSelect";
        themeScreen->setActive(showTheme);
        settingScreen->setActive(!showTheme);
    } else if (eventName == "back") {
        // Back works in two levels: from the theme picker it returns to the rows, and from the
        // rows it leaves for the main menu.
        if (themeScreen->active()) {
            themeScreen->setActive(false);
            settingScreen->setActive(true);
        } else {
            menu.ShowScreen(app::MainMenuScreens::MainMenu);
        }
    } else if (eventName == "account") {
        ZendariSettings::Build(object());
    } else if (eventName == "support") {
        menu.ShowScreen(app::MainMenuScreens::Support);
    } else if (eventName == "leaderboard") {
        menu.ShowScreen(app::MainMenuScreens::LeaderBoard);
        app::AnalyticsHook::Log("Leaderboard", "Leaderboard");
    } else if (eventName == "terms_conditions") {
        openWebPage("/terms-condition.html");
        app::AnalyticsHook::Log("Settings", "Terms&Conditions");
    } else if (eventName == "privacy_policy") {
        openWebPage("/privacy-policy.html");
        app::AnalyticsHook::Log("Settings", "Privacy_Policy");
    } else if (eventName == "rules") {
        // The address is a constant, so unlike the two pages above this one needs no request
        // client.
        AccountPrompts::OpenInBrowser(kRulesArticle);
    } else {
        log::info("UnHandlled Event found in SettingsManager = " + eventName);
    }
}

bool SettingsManager::OnBackAction() {
    context_.screens.ShowScreen(app::MainMenuScreens::MainMenu);
    return true;
}

}  // namespace ludo::account
