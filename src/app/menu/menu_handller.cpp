/*
 * Builds the main menu screen in code and turns its taps into screen changes, match settings or a
 * scene load. `Build` creates the object tree, keeps pointers to the parts that change later, and
 * queues `Start`, which fills them with the account's data and asks for the banner and the social
 * links. Buttons carry event names that `OnClickOnButton` compares one by one. The online games
 * take a longer way, through a short timer in `startOnline`. Choices for the next match are
 * written into the controller's shared match details before the next screen opens.
 */
#include "app/menu/menu_handller.h"

#include <utility>
#include <vector>

#include "account/account_prompts.h"
#include "api/picture_sprite.h"
#include "api/social_link_fetch.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/menu/main_menu_startup.h"
#include "app/screens/analytics_hook.h"
#include "app/screens/layout_box.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "device/native_functionality_integration.h"
#include "platform/loop/main_loop.h"
#include "platform/loop/tween.h"
#include "platform/media/ui_sprites.h"

namespace ludo::app {

// Points to the handler created last, or to nothing once that one is destroyed.
MenuHandller* MenuHandller::instance = nullptr;

namespace {

namespace sprites = platform::media::sprites;
using platform::SceneObject;
using platform::Vec2;
using Kind = ScreenLayout::ButtonKind;
using Slot = LayoutSlot;

// `event` serves twice: as the name of the button's scene object and as the text that
// `OnClickOnButton` compares. A new row therefore needs a matching branch there, or a row in
// `plainScreenOf`; without one its tap does nothing.
struct MenuButton {
    const char* event;
    const char* caption;
};

// The game buttons, two to a row.
constexpr MenuButton kGames[] = {
    {"online2", "Classic 2 Players"},   {"online4", "Classic 4 Players"},
    {"timer_game2", "Timer 2 Players"}, {"timer_game4", "Timer 4 Players"},
    {"move36_2", "36 Moves"},           {"LudoEkGoti", "Ek Goti"},
    {"quick_play", "Quick Play"},       {"tournament", "Tournament"},
    {"offline", "Play with Computer"},  {"localplayer", "Pass and Play"},
    {"Request", "Join Requests"},       {"play_with_friends", "Play with Friends"},
};
// Names may repeat between this bar and the side menu, since the buttons have different parents.
// "wallet" leads to the same branch as the side menu's "payout".
constexpr MenuButton kBottomBar[] = {
    {"wallet", "Wallet"},   {"leaderboard", "Leaders"}, {"settings", "Settings"},
    {"profile", "Profile"}, {"share", "Share"},
};
// The side menu, three to a row.
constexpr MenuButton kSideMenu[] = {
    {"profile", "Profile"},
    {"payout", "Wallet"},
    {"payout_add", "Add Money"},
    {"payout_withdraw", "Withdraw"},
    {"leaderboard", "Leaderboard"},
    {"leaderboard_refer", "Referral Board"},
    {"transaction", "Transactions"},
    {"history", "Game History"},
    {"spin", "Spin Wheel"},
    {"notification", "Notifications"},
    {"store", "Store"},
    {"buddy", "Buddies"},
    {"LudoMenu", "Ludo Menu"},
    {"howtoplay", "How to Play"},
    {"privacy", "Privacy"},
    {"settings", "Settings"},
    {"share", "Refer a Friend"},
    {"tube", "Videos"},
    {"logout", "Logout"},
};

// The coin stands close to the balance it marks.
constexpr float kCoinToBalance = 8;
constexpr float kRowStep = UiStyle::tapHeight + UiStyle::gap;
constexpr float kGameHeight = 150;
constexpr float kGameStep = kGameHeight + UiStyle::gap;
// Two of these and the gap between them make up the full content width.
constexpr float kHalfWidth = (UiStyle::contentWidth - UiStyle::gap) / 2;
// Positions count from the centre of the canvas with y upwards, so this is the centre of a row
// whose upper edge is one margin below the top. Negated, it places the bottom bar the same
// distance from the lower edge.
constexpr float kTopRowY = UiStyle::canvasHeight / 2 - UiStyle::margin - UiStyle::tapHeight / 2;
constexpr float kBannerHeight = 240;
// One margin narrower than the canvas, which leaves a strip of the veil uncovered beside the open
// panel.
constexpr float kDrawerWidth = UiStyle::canvasWidth - UiStyle::margin;
// Closed, the panel's right edge touches the canvas's left edge; open, the two left edges meet.
// With a canvas 1000 wide and a margin of 40, the panel is 960 wide, closed at x = -980 and open
// at x = -20.
constexpr float kDrawerClosedX = -UiStyle::canvasWidth / 2 - kDrawerWidth / 2;
constexpr float kDrawerOpenX = -UiStyle::canvasWidth / 2 + kDrawerWidth / 2;

// An empty address is ignored, so a link whose address has not been filled in does nothing when
// tapped.
void openLink(const std::string& url) {
    if (!url.empty()) account::AccountPrompts::OpenInBrowser(url);
}

// Looks up the events that need no check or set-up before their screen opens. The caller must test
// `first`: it is null for an unknown event, while `second` is `MainMenu` both then and for "back".
std::pair<const char*, MainMenuScreens> plainScreenOf(const std::string& eventName) {
    static constexpr std::pair<const char*, MainMenuScreens> kPlain[] = {
        {"spin", MainMenuScreens::SpinWheel},
        {"history", MainMenuScreens::History},
        {"transaction", MainMenuScreens::TransactionHistory},
        {"privacy", MainMenuScreens::Privacy},
        {"store", MainMenuScreens::AssetStore},
        {"howtoplay", MainMenuScreens::HowToPlay},
        {"notification", MainMenuScreens::Notifications},
        {"buddy", MainMenuScreens::BuddyScreen},
        {"LudoMenu", MainMenuScreens::LudoMenu},
        {"back", MainMenuScreens::MainMenu},
    };
    for (const auto& entry : kPlain) {
        if (eventName == entry.first) return entry;
    }
    return {nullptr, MainMenuScreens::MainMenu};
}

}  // namespace

MenuHandller::MenuHandller(Context context) : ScreenBase(context) {
    instance = this;
}

MenuHandller::~MenuHandller() {
    // A newer menu may already have taken over `instance`; the test keeps the old one's
    // destruction from clearing it.
    if (instance == this) instance = nullptr;
}

// Creates the whole screen and returns its script. Most parts are made with an empty position
// because a layout box places them afterwards, so a part added here also needs a slot or a
// position of its own.
MenuHandller& MenuHandller::Build(SceneObject& screen, Context context) {
    ScreenLayout::FullScreen(screen);
    MenuHandller& script = screen.addBehaviour<MenuHandller>(context);
    // Holds the script by reference, so the script must be added before the first button is wired.
    const auto wire = [&script](const char* event) { return script.tapOn(event); };

    // Header: side menu, picture, name, balance, add money.
    SceneObject& header = screen.addChild("Header");
    header.size = {UiStyle::contentWidth, UiStyle::tapHeight};
    const platform::Vec2 square{UiStyle::tapHeight, UiStyle::tapHeight};
    SceneObject& sideMenu = ScreenLayout::Button(header, "SideMenu", "\u2261", {}, square,
                                                 Kind::Secondary, wire("SideMenu"));
    script.userImage =
        &ScreenLayout::Image(header, "UserImage", sprites::kDefaultAvatar, {}, square);
    // Made with no width: its `Fill` slot in the row below gives it what the fixed parts leave
    // over.
    script.userNameText =
        &ScreenLayout::Label(header, "UserName", "", {}, {0, UiStyle::tapHeight}, UiStyle::body);
    script.userNameText->text->align = platform::TextAlign::Left;
    script.userNameText->text->bold = true;
    SceneObject& coin = ScreenLayout::Image(header, "Coin", sprites::kCoin, {}, {60, 60});
    script.currentBalanceText =
        &ScreenLayout::Label(header, "Balance", "", {}, {140, UiStyle::tapHeight}, UiStyle::body);
    script.currentBalanceText->text->align = platform::TextAlign::Left;
    SceneObject& addCash =
        ScreenLayout::IconButton(header, "AddCash", sprites::kIconAddCash, {}, wire("payout_add"));
    // Slots run from left to right. `After` replaces the usual gap before the balance with the
    // smaller one, which keeps the coin next to its number.
    LayoutBox::Row(
        LayoutArea::Inside(header), UiStyle::gap,
        {Slot::Fixed(sideMenu), Slot::Fixed(*script.userImage), Slot::Fill(*script.userNameText),
         Slot::Fixed(coin), Slot::Fixed(*script.currentBalanceText).After(kCoinToBalance),
         Slot::Fixed(addCash)});

    // Shows the plain panel sprite until `Start` has downloaded the banner, and keeps it if no
    // picture arrives.
    script.static_bannersprite = &ScreenLayout::Image(screen, "StaticBanner", sprites::kPanel, {},
                                                      {UiStyle::contentWidth, kBannerHeight});

    // The games stand two to a row.
    SceneObject& games = screen.addChild("Games");
    // Whole-number division: 12 games give 6 rows, but 13 would also give 6, so the table must
    // keep an even count for the height to fit.
    constexpr float gameRows = std::size(kGames) / 2;
    // The last row has no gap below it: 6 rows come to 6 heights and 5 gaps.
    games.size = {UiStyle::contentWidth, gameRows * kGameStep - UiStyle::gap};
    LayoutSlots gameSlots;
    for (std::size_t i = 0; i < std::size(kGames); ++i) {
        // The first six entries, "online2" to "LudoEkGoti", get the primary look. The test goes by
        // position, so reordering the table changes which games stand out.
        gameSlots.push_back(Slot::Fixed(ScreenLayout::Button(
            games, kGames[i].event, kGames[i].caption, {}, {kHalfWidth, kGameHeight},
            i < 6 ? Kind::Primary : Kind::Secondary, wire(kGames[i].event))));
    }
    LayoutBox::Grid(LayoutArea::Inside(games), 2, {UiStyle::gap, UiStyle::gap}, gameSlots);
    // Header, banner and games from the top of the screen down.
    LayoutBox::Column(
        LayoutArea::Inside(screen).Padded(UiStyle::margin), UiStyle::gap,
        {Slot::Fixed(header), Slot::Fixed(*script.static_bannersprite), Slot::Fixed(games)});

    SceneObject& bar = screen.addChild("BottomBar");
    // Placed directly instead of through the column above, so it stays at the bottom whatever the
    // height of the games.
    bar.position = {0, -kTopRowY};
    bar.size = {UiStyle::contentWidth, UiStyle::tapHeight};
    constexpr float barCount = std::size(kBottomBar);
    // Five buttons share the width left by four gaps; another entry makes them all narrower.
    const float barWidth = (UiStyle::contentWidth - (barCount - 1) * UiStyle::gap) / barCount;
    LayoutSlots barSlots;
    for (const MenuButton& entry : kBottomBar) {
        SceneObject& button = ScreenLayout::Button(bar, entry.event, entry.caption, {},
                                                   {barWidth, UiStyle::tapHeight}, Kind::Secondary,
                                                   wire(entry.event));
        button.child("Text")->text->fontSize = UiStyle::small;
        barSlots.push_back(Slot::Fixed(button));
    }
    LayoutBox::Row(LayoutArea::Inside(bar), UiStyle::gap, barSlots);

    // Side menu: a veil that closes it and the sliding panel.
    SceneObject& drawer = screen.addChild("Drawer");
    // Spans the canvas and holds both veil and panel, so switching this one object shows or hides
    // the two together.
    drawer.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    script.SideMenuTransform = &drawer;
    script.SideMenuPicture = &ScreenLayout::Veil(drawer);
    // Veil, header button and close button send the same event, which toggles. The veil can be
    // tapped while the drawer is open, so there it closes.
    script.SideMenuPicture->button->onClick = wire("SideMenu");
    SceneObject& panel = ScreenLayout::Panel(drawer, "Panel", {kDrawerClosedX, 0},
                                             {kDrawerWidth, UiStyle::canvasHeight});
    panel.button.emplace();  // taps between the rows stay on the panel
    script.LocalSlideMenu = &panel;
    // Index 0 is closed and 1 is open; `AnimateSiddemenu` picks by that order.
    script.SdieMenuXPoses = {kDrawerClosedX, kDrawerOpenX};
    const float inner = kDrawerWidth - 2 * UiStyle::margin;
    ScreenLayout::Label(panel, "Title", "Menu", {0, kTopRowY}, {inner, UiStyle::tapHeight},
                        UiStyle::title);
    // Half a tap height in from the inner right edge, so that a button one tap height wide ends
    // flush with the rows below.
    ScreenLayout::IconButton(panel, "Close", sprites::kIconClose,
                             {inner / 2 - UiStyle::tapHeight / 2, kTopRowY}, wire("SideMenu"));
    const float cellWidth = (inner - 2 * UiStyle::gap) / 3;
    const Vec2 cell{cellWidth, UiStyle::tapHeight};
    LayoutSlots cells;
    for (const MenuButton& entry : kSideMenu) {
        SceneObject& button = ScreenLayout::Button(panel, entry.event, entry.caption, {}, cell,
                                                   Kind::Secondary, wire(entry.event));
        button.child("Text")->text->fontSize = UiStyle::small;
        cells.push_back(Slot::Fixed(button));
    }
    using Link = void (MenuHandller::*)();
    // These buttons call their method directly and do not pass through `OnClickOnButton`. They
    // join the same grid: 19 menu entries and 4 links make 23 cells, which is seven full rows and
    // one of two.
    constexpr std::pair<const char*, Link> kLinks[] = {
        {"WhatsApp", &MenuHandller::whatsapp_btn},
        {"Telegram", &MenuHandller::telegram_btn},
        {"Instagram", &MenuHandller::instagramurl_btn},
        {"YouTube", &MenuHandller::youtube_btn},
    };
    for (const auto& [name, link] : kLinks) {
        // `action` copies the member pointer into the closure, which is still needed after
        // `kLinks` and the loop variable are gone.
        SceneObject& button =
            ScreenLayout::Button(panel, name, name, {}, cell, Kind::Primary,
                                 [&script, action = link] { (script.*action)(); });
        button.child("Text")->text->fontSize = UiStyle::small;
        cells.push_back(Slot::Fixed(button));
    }
    // Three to a row, from the row below the title down.
    const float cellsTop = kTopRowY - kRowStep + UiStyle::tapHeight / 2;
    // The grid's area reaches from one gap below the title down to the canvas's lower edge, and is
    // given by its centre. With a canvas 2000 high and `cellsTop` at 800, the height is 1800 and
    // the centre lies at -100.
    const float cellsHeight = cellsTop + UiStyle::canvasHeight / 2;
    LayoutBox::Grid({{0, cellsTop - cellsHeight / 2}, {inner, cellsHeight}}, 3,
                    {UiStyle::gap, UiStyle::gap}, cells);
    drawer.setActive(false);
    // Starts once the screen stack has finished opening the screen.
    context.loop.atEndOfFrame([&script, alive = screen.life()] {
        // The screen can be destroyed before the frame ends, and the script with it; the life
        // token is tested before the reference is used.
        if (alive.alive()) script.Start();
    });
    return script;
}

// Fills the built screen with live data. `requests` may be null, in which case banner and links
// are left as they are and the rest still runs.
void MenuHandller::Start() {
    GlobalGameManager& game = context_.controller;
    api::WebServices* web = context_.requests;
    if (static_bannersprite && web) {
        // The callback holds a bare pointer to the banner, so the banner's life token goes along
        // to tie the answer to it.
        web->DownloadImage(
            web->urls().STATIC_BANNER_URL, "sb",
            [banner = static_bannersprite](std::optional<platform::Picture> picture, std::string) {
                if (picture) banner->picture->show(api::pictureSprite(*picture));
            },
            static_bannersprite->life());
    }
    // Opening the menu puts the game type back to Classic; the online buttons set theirs again
    // when tapped.
    game._gametype_play = Gametype::Classic;
    context_.screens.UnlockButtonEvents();
    UpdateText();
    if (web) {
        // The closure captures nothing because `social_link_` is static: the links outlast this
        // screen, and a later menu can use them before its own answer arrives.
        api::SocialLinkFetch::Start(
            *web, [](const api::social_link& links) { social_link_ = links; }, object().life());
    }
    // Matches the text anywhere in the name, so "USER_1207" goes straight to the profile and
    // "USER_21" does not. It stands after `UpdateText`, so the header is already filled by then.
    if (game.GetPlayerPersonalDetails().userName.find("USER_12") != std::string::npos)
        tap("profile");
    AnalyticsHook::Log("Main_Menu", "Main_Menu");
}

// Copies the controller's current record into the header and asks for nothing from the network, so
// call it again after the record changes. `Build` does not set `EmailText`, hence the test; the
// other parts are set there and used unchecked.
void MenuHandller::UpdateText() {
    const PlayerPersonalDetails& record = context_.controller.GetPlayerPersonalDetails();
    userNameText->setLabel(record.userName);
    currentBalanceText->setLabel(record.coins);
    if (EmailText) EmailText->setLabel(record.emailId);
    UpdateProfilePic();
}

void MenuHandller::UpdateProfilePic() {
    const platform::SpriteRef& picture = GlobalGameManager::userProfileSprite;
    // The picture is shared by the whole app and may be empty, for example before a download. The
    // default avatar is then shown by name, which also replaces a picture drawn earlier.
    if (picture.empty()) {
        userImage->picture->show({std::string(sprites::kDefaultAvatar), nullptr});
    } else {
        userImage->picture->show(picture);
    }
}

// Runs the first branch that matches the event and ignores names it does not know. `match` refers
// to the controller's own details, so an assignment takes effect at once, and one made before a
// `CheckUserVerification` that fails stays in place.
void MenuHandller::OnClickOnButton(const std::string& eventName) {
    GlobalGameManager& game = context_.controller;
    MainMenuController& menu = context_.screens;
    MatchDetails& match = game.GetMatchDetails();
    const PlayerPersonalDetails& record = game.GetPlayerPersonalDetails();

    if (const auto plain = plainScreenOf(eventName); plain.first) {
        menu.ShowScreen(plain.second);
    } else if (eventName == "profile") {
        if (!game.CheckUserVerification()) return;
        menu.ShowScreen(MainMenuScreens::Profile);
        AnalyticsHook::Log("PlayerProfile", "PlayerProfile");
    } else if (eventName == "settings") {
        menu.ShowScreen(MainMenuScreens::Settings);
        AnalyticsHook::Log("Settings", "Settings");
    } else if (eventName == "payout" || eventName == "wallet") {
        if (game.CheckUserVerification()) menu.ShowScreen(MainMenuScreens::PayoutManagement);
    } else if (eventName == "payout_add" || eventName == "payout_withdraw") {
        if (!game.CheckUserVerification()) return;
        // The empty alternative makes this expression a temporary copy, which the const reference
        // keeps alive to the end of the branch. It covers the case where no start-up object
        // exists.
        const std::string& addMoneyOnly =
            MainMenuStartup::instance
                ? MainMenuStartup::instance->settings().addMoneyOnlyMobileNumber
                : std::string();
        // Adding money passes true; withdrawing passes true only if the account's mobile number
        // equals the configured one. The test for empty keeps an account without a number from
        // matching a setting left blank. The choice is made before the screen opens.
        game.OpenWalletDirectlyOn(eventName == "payout_add" ||
                                  (!addMoneyOnly.empty() && record.mobileNo == addMoneyOnly));
        menu.ShowScreen(MainMenuScreens::PayoutManagement);
    } else if (eventName == "leaderboard" || eventName == "leaderboard_refer") {
        if (!game.CheckUserVerification()) return;
        // Set before `ShowScreen`, so the choice is in place when the leaderboard opens.
        game.OpenLeaderboardOn(eventName == "leaderboard_refer");
        menu.ShowScreen(MainMenuScreens::LeaderBoard);
    } else if (eventName == "tournament") {
        if (!game.CheckUserVerification()) return;
        match.gameMode = GameMode::TOURNAMENT;
        menu.ShowScreen(MainMenuScreens::Tournament);
    } else if (eventName == "online2" || eventName == "online4") {
        // The comparison itself is the four-player flag: "online2" passes false and "online4"
        // true. Verification is left to the delayed part in `startOnline`.
        online_click_btn(Gametype::Classic, eventName == "online4");
    } else if (eventName == "timer_game2" || eventName == "timer_game4") {
        online_click_btn(Gametype::Timer, eventName == "timer_game4");
    } else if (eventName == "move36_2") {
        online_click_btn(Gametype::Moves36, false);
    } else if (eventName == "LudoEkGoti") {
        online_click_btn(Gametype::LudoEkGoti, false);
    } else if (eventName == "quick_play") {
        match.gameMode = GameMode::ONLINE;
        if (!game.CheckUserVerification()) return;
        match.isQuickMode = true;
        menu.ShowScreen(MainMenuScreens::ColorSelection);
        AnalyticsHook::Log("Main_Menu", "Online_Multiplayer");
    } else if (eventName == "offline") {
        // Practice needs no verified account and no colour screen, so the branch sets mode, type
        // and two players itself, all before the game scene loads.
        game._gametype_play = Gametype::Classic;
        match.isQuickMode = false;
        match.gameMode = GameMode::OFFLINE;
        match.numberOfPlayers = 2;
        game.SetMatchDetails(match);
        menu.LoadInGameScene();
        AnalyticsHook::Log("Main_Menu", "PracticeMode");
    } else if (eventName == "localplayer") {
        game._gametype_play = Gametype::Classic;
        if (!game.CheckUserVerification()) return;
        match.isQuickMode = false;
        match.gameMode = GameMode::LOCAL_PLAYER;
        menu.ShowScreen(MainMenuScreens::LocalPlayerSelection);
    } else if (eventName == "Request") {
        match.gameMode = GameMode::PlAY_WITH_FRIENDS;
        if (game.CheckUserVerification()) {
            match.isQuickMode = false;
            menu.ShowScreen(MainMenuScreens::ColorSelection);
        }
        game.Request_show_window = true;
        match.isRoomCreator = false;
        menu.LoadInGameScene();
    } else if (eventName == "play_with_friends") {
        menu.ShowMessage("Comming Soon!", {}, "OK");
    } else if (eventName == "share") {
        shareroomcode();
    } else if (eventName == "SideMenu") {
        ToggleSidemenu();
    } else if (eventName == "tube") {
        openLink(kVideoSite);
    } else if (eventName == "logout") {
        game.LogOutAndEraseStore();
        menu.ShowRegistrionSubScreen(RegistrationScreens::Login);
    }
}

// The flag changes here and not in `AnimateSiddemenu`; calling that one directly would leave the
// next toggle working from the old state.
void MenuHandller::ToggleSidemenu() {
    isSdemMenuOn = !isSdemMenuOn;
    AnimateSiddemenu(isSdemMenuOn);
}

void MenuHandller::AnimateSiddemenu(bool On) {
    SideMenuPicture->setActive(On);
    SideMenuTransform->setActive(On);
    // Starts from where the panel is now, not from the opposite end, so a tap during a slide does
    // not make it jump. From -980 to -20, an eased `t` of 0.5 puts it at -500.
    const float from = LocalSlideMenu->position.x;
    const float to = SdieMenuXPoses[On ? 1 : 0];
    platform::SceneObject* panel = LocalSlideMenu;
    object().startRoutine(platform::tween(
        kSideMenuSlideSeconds, platform::Ease::OutQuad,
        [panel, from, to](float t) { panel->position.x = from + (to - from) * t; }));
    // Both routines are started on the screen's object, not on the drawer, which is itself being
    // switched on or off.
    object().startRoutine(switchSideMenuNextFrame(On));
}

// Applies the drawer's state once more a frame later. `On` is taken by value because the coroutine
// reads it after being suspended, when a reference to the caller's variable would no longer be
// valid.
platform::Routine MenuHandller::switchSideMenuNextFrame(bool On) {
    co_await platform::nextFrame();
    SideMenuTransform->setActive(On);
}

void MenuHandller::shareroomcode() {
    // Does nothing where there is no device integration.
    if (auto* device = device::NativeFunctionalityIntegration::SharedInstance()) {
        device->ShareReferalCode(context_.controller.GetPlayerPersonalDetails().referralCode);
    }
}

void MenuHandller::whatsapp_btn() {
    openLink(social_link_.facebook_url);
}
void MenuHandller::telegram_btn() {
    openLink(social_link_.telegram_url);
}
void MenuHandller::instagramurl_btn() {
    openLink(social_link_.instagram_url);
}
void MenuHandller::youtube_btn() {
    openLink(social_link_.youtube_url);
}

void MenuHandller::online_click_btn(Gametype _gametype, bool fourplay) {
    // The type is stored at once, while player count, mode and the verification check wait for the
    // timer.
    context_.controller._gametype_play = _gametype;
    startOnline(kOnlineStartDelay, GameMode::ONLINE, "Online_Multiplayer", fourplay);
}

void MenuHandller::playwithcomputer_click_btn() {
    // Passing no player choice leaves `noplayer` as it was; the game type is not touched either.
    startOnline(kFriendsStartDelay, GameMode::PlAY_WITH_FRIENDS, "Play_With_Friends", std::nullopt);
}

// Common end of the online starts: after `delay` seconds it stores the choices, checks the account
// and opens the colour selection. The closure uses `this`, so the screen's life token is handed to
// the timer to keep it from running on a destroyed menu.
void MenuHandller::startOnline(double delay, GameMode gameMode, const char* analyticsParameter,
                               std::optional<bool> fourplay) {
    context_.loop.after(
        delay,
        [this, gameMode, analyticsParameter, fourplay] {
            GlobalGameManager& game = context_.controller;
            // Tests whether a choice was given, not whether it is true: "online2" arrives as a
            // present false and must still overwrite an earlier true.
            if (fourplay) game.noplayer = *fourplay;
            MatchDetails& match = game.GetMatchDetails();
            match.gameMode = gameMode;
            // A refused account stops here, with `noplayer` and `gameMode` already changed but
            // `isQuickMode` as it was.
            if (!game.CheckUserVerification()) return;
            // Clears what an earlier Quick Play tap may have set, before the shared colour
            // selection opens.
            match.isQuickMode = false;
            context_.screens.ShowScreen(MainMenuScreens::ColorSelection);
            AnalyticsHook::Log("Main_Menu", analyticsParameter);
        },
        object().life());
}

}  // namespace ludo::app
