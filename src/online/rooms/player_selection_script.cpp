/*
 * Runs the screen where a player picks a colour, a mode, a player count and, in networked modes, a
 * room. Build lays out the widgets, applies the default choices and asks the server for rooms; the
 * answer fills roomsList_, from which rebuildRows makes the rows for the chosen count. The choices
 * gather in matchDetails and are handed to the controller just before the game scene is loaded.
 * The layout must come first, because Build then works through the widget pointers it stores.
 */
#include "online/rooms/player_selection_script.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/records/gametype.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_layout.h"
#include "app/screens/scroll_view_spawner.h"
#include "app/screens/ui_style.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"

namespace ludo::online {

using app::MainMenuController;
using app::MainMenuScreens;
using app::ScreenLayout;
using app::UiStyle;
namespace sprites = platform::media::sprites;

namespace {
// Each row is placed relative to the one above, so changing this value moves them all. Measured
// from belowTitleBar, the colours sit at -90, the modes at -290, the player counts at -450 and the
// top of the room area at -550.
constexpr float kColorRowY = UiStyle::belowTitleBar - 90;
constexpr float kModeRowY = kColorRowY - 200;
constexpr float kPlayerRowY = kModeRowY - 160;
constexpr float kRoomAreaTop = kPlayerRowY - 100;
constexpr float kRoomAreaHeight = 1100;
constexpr float kRowHeight = 220;
constexpr platform::Color kUnselected = platform::Color{255, 255, 255, 60};
constexpr int kTokenDesign = 0;

// 27, 13.5: no trailing zeros.
std::string generalNumber(double value) {
    // The default stream format keeps up to six significant digits and drops a bare fraction, so
    // 27.0 is written as 27.
    std::ostringstream text;
    text << value;
    return text.str();
}

// 13.5 becomes "13.50". std::snprintf stops at the buffer's size, so an extremely large value is
// shortened, not written past the end.
std::string twoDecimals(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The mode decides first; the game type matters only for ONLINE. Classic leaves the switch for the
// shared return, as would a value outside the enum.
std::string titleFor(app::GameMode mode, app::Gametype gametype) {
    if (mode == app::GameMode::PlAY_WITH_FRIENDS) return "Play With Friends";
    if (mode != app::GameMode::ONLINE) return "Select Color";
    switch (gametype) {
        case app::Gametype::Timer:
            return "Online Timer";
        case app::Gametype::Moves36:
            return "Online 36 Move";
        case app::Gametype::LudoEkGoti:
            return "Online Ek Goti";
        case app::Gametype::Classic:
            break;
    }
    return "Online Classic";
}

// An unselected mark is only tinted differently, not hidden. Null or a mark without a picture is
// skipped.
void highlight(platform::SceneObject* check, bool isOn) {
    if (!check || !check->picture) return;
    check->picture->tint = isOn ? UiStyle::text : kUnselected;
}
}  // namespace

// The order matters: layOut creates what the later lines use, and the default choices are set
// before the room request so that players_ already names a list when the answer arrives.
PlayerSelectionScript& PlayerSelectionScript::Build(platform::SceneObject& screen,
                                                    Context context) {
    PlayerSelectionScript& script = screen.addBehaviour<PlayerSelectionScript>(context);
    script.layOut(screen);
    context.screens.UnlockButtonEvents();

    const app::GlobalGameManager& game = context.controller;
    const app::GameMode mode = script.matchDetails.gameMode;
    script.OnSelectColor(static_cast<int>(app::BoardColors::BLUE));
    script.SelectMode(0);
    // OnSelectPlayer takes a button index, not a count: 0 is "2 Players" and 2 is "4 Players". In
    // ONLINE mode the buttons are hidden below, so this choice stands.
    script.OnSelectPlayer(mode == app::GameMode::ONLINE && game.noplayer ? 2 : 0);
    script.playerChoice_->setActive(mode != app::GameMode::ONLINE);
    // In ONLINE mode neither bottom button is shown and a match starts from a room row. With
    // friends, Join Room takes the place of Play, which is why both are laid out at the same spot.
    script.playButton_->setActive(mode != app::GameMode::ONLINE &&
                                  mode != app::GameMode::PlAY_WITH_FRIENDS);
    script.joinButton_->setActive(mode == app::GameMode::PlAY_WITH_FRIENDS);
    if (app::isNetworked(mode)) {
        script.sendRoomRequest();
    } else {
        script.roomArea_->setActive(false);
    }
    return script;
}

PlayerSelectionScript::PlayerSelectionScript(Context context)
    : ScreenBase(context), matchDetails(context.controller.GetMatchDetails()) {}

app::Gametype PlayerSelectionScript::gametype() const {
    return context_.controller._gametype_play;
}

// Creates the widgets and keeps pointers to those that change later. The tap handlers capture
// `this`, which fits because the script is a behaviour of the same screen that holds the buttons.
void PlayerSelectionScript::layOut(platform::SceneObject& screen) {
    using Kind = ScreenLayout::ButtonKind;
    ScreenLayout::PlainScreen(screen, titleFor(matchDetails.gameMode, gametype()), tapOn("back"));

    ScreenLayout::Label(screen, "ColorCaption", "Choose your colour", {0, kColorRowY + 80},
                        {UiStyle::contentWidth, 60}, UiStyle::small);
    for (int color = 0; color < app::boardColorsCount; ++color) {
        // Colours are 220 apart starting at -330, so four of them stand at -330, -110, 110 and
        // 330, centred on the screen.
        platform::SceneObject& option = ScreenLayout::Image(
            screen, "Color" + std::to_string(color), sprites::token(color, kTokenDesign),
            {-330 + color * 220.0f, kColorRowY}, {120, 120});
        option.button.emplace();
        option.button->onClick = [this, color] { OnSelectColor(color); };
        colorChecks_[static_cast<std::size_t>(color)] =
            &ScreenLayout::Image(option, "check", sprites::kCheck, {50, 40}, {48, 48});
    }

    const float halfWidth = (UiStyle::contentWidth - UiStyle::gap) / 2;
    const char* modes[] = {"ClassicMode", "QuickMode"};
    const char* modeCaptions[] = {"Classic", "Quick"};
    for (int index = 0; index < 2; ++index) {
        // index - 0.5 gives -0.5 and 0.5, which puts the two buttons half a step to either side of
        // the centre with one gap between them.
        platform::SceneObject& button = ScreenLayout::Button(
            screen, modes[index], modeCaptions[index],
            {(index - 0.5f) * (halfWidth + UiStyle::gap), kModeRowY},
            {halfWidth, UiStyle::tapHeight}, Kind::Secondary, [this, index] { SelectMode(index); });
        modeChecks_[static_cast<std::size_t>(index)] = &ScreenLayout::Image(
            button, "CheckMark", sprites::kCheck, {halfWidth / 2 - 36, 36}, {56, 56});
    }

    playerChoice_ = &screen.addChild("PlayerChoice");
    const float countWidth = (UiStyle::contentWidth - 2 * UiStyle::gap) / 3;
    const char* counts[] = {"TwoPlayers", "ThreePlayers", "FourPlayers"};
    for (int index = 0; index < 3; ++index) {
        // index - 1 gives -1, 0 and 1 steps from the centre. The caption shows index + 2, while
        // the tap passes on the bare index.
        ScreenLayout::Button(*playerChoice_, counts[index], std::to_string(index + 2) + " Players",
                             {(index - 1) * (countWidth + UiStyle::gap), kPlayerRowY},
                             {countWidth, UiStyle::tapHeight}, Kind::Secondary,
                             [this, index] { OnSelectPlayer(index); });
    }

    // A panel is placed by its centre, so half its height is taken off the wanted top edge.
    roomArea_ = &ScreenLayout::Panel(screen, "Rooms", {0, kRoomAreaTop - kRoomAreaHeight / 2},
                                     {UiStyle::contentWidth, kRoomAreaHeight});
    // The function gives a row its size, picture and button; fillRow writes through the last two
    // without checking, so they must be set here.
    rows_ = &roomArea_->addBehaviour<app::ScrollViewSpawner>(
        *roomArea_, [](platform::SceneObject& row) {
            row.size = {UiStyle::contentWidth - 2 * UiStyle::gap, kRowHeight};
            row.picture.emplace();
            row.picture->sprite = sprites::kPanel;
            row.picture->tint = UiStyle::text;
            row.button.emplace();
        });

    // The origin is the middle of the canvas, so its lower edge lies at minus half the height.
    // Adding the margin and half a button gives the button's centre.
    const float bottom = -UiStyle::canvasHeight / 2 + UiStyle::margin + UiStyle::tapHeight / 2;
    playButton_ = &ScreenLayout::Button(screen, "Play", "Play", {0, bottom},
                                        {480, UiStyle::tapHeight}, Kind::Primary, tapOn("play"));
    joinButton_ =
        &ScreenLayout::Button(screen, "JoinRoom", "Join Room", {0, bottom},
                              {480, UiStyle::tapHeight}, Kind::Secondary, tapOn("joinRoom"));
}

// The game type selects both the request and the timer number in its body. Classic keeps the
// starting values, and Timer uses the same request as Classic but with a body of its own.
void PlayerSelectionScript::sendRoomRequest() {
    if (!context_.requests) {
        log::error("No server client for request = GetRoomDetails");
        return;
    }
    api::RequestType type = api::RequestType::GetRoomDetails;
    std::string body = "{}";
    switch (gametype()) {
        case app::Gametype::Timer:
            body = R"({"timer":1})";
            break;
        case app::Gametype::Moves36:
            type = api::RequestType::GetRoomDetails_move36;
            body = R"({"timer":2})";
            break;
        case app::Gametype::LudoEkGoti:
            type = api::RequestType::GetRoomDetails_LudoEkGoti;
            body = R"({"timer":3})";
            break;
        case app::Gametype::Classic:
            break;
    }
    // The loading screen goes up before the request is sent, so OnServerResponseFound has one to
    // close even if the answer comes at once.
    context_.screens.ShowScreen(MainMenuScreens::LoadingScreen);
    // The callback captures `this`, so the object's life() is handed over with it.
    context_.requests->SendRequest(
        type, std::move(body), true, true,
        [this](api::RequestType requestType, std::string answer, bool show, std::string error) {
            OnServerResponseFound(requestType, std::move(answer), show, std::move(error));
        },
        std::nullopt, object().life());
}

void PlayerSelectionScript::OnServerResponseFound(api::RequestType requestType,
                                                  std::string serverResponse,
                                                  bool isShowErrorMessage,
                                                  std::string errorMessage) {
    // Answers to other requests are left alone before the loading screen is touched, so they
    // cannot close it early.
    if (requestType != api::RequestType::GetRoomDetails &&
        requestType != api::RequestType::GetRoomDetails_move36 &&
        requestType != api::RequestType::GetRoomDetails_LudoEkGoti) {
        return;
    }
    context_.screens.DestroyScreen(MainMenuScreens::LoadingScreen);
    // On an error the rows stay as they were, and the message appears only if the request asked
    // for it.
    if (!errorMessage.empty()) {
        if (isShowErrorMessage) showMessageToMainMenu(std::move(errorMessage));
        return;
    }
    if (const std::optional<std::string> problem = roomsList_.Read(serverResponse)) {
        showMessageToMainMenu(*problem);
        return;
    }
    rebuildRows();
}

void PlayerSelectionScript::showMessageToMainMenu(std::string message) {
    MainMenuController& menu = context_.screens;
    // The OK handler captures the menu and not `this`, so it does not depend on this screen still
    // existing when it is tapped.
    menu.ShowMessage(
        std::move(message), [&menu] { menu.ShowScreen(MainMenuScreens::MainMenu); }, "OK");
}

void PlayerSelectionScript::OnSelectPlayer(int playerCount) {
    if (playerCount < 0 || playerCount > 2) return;
    players_ = playerCount + RoomList::kMinPlayers;
    // Each player count has its own room list, so an index into the previous one means nothing any
    // more.
    currentRoomIndex = 0;
    rebuildRows();
}

void PlayerSelectionScript::OnSelectColor(int colorIndex) {
    // The check keeps a number outside the enum from being cast into matchDetails.
    if (colorIndex < 0 || colorIndex >= app::boardColorsCount) return;
    matchDetails.userChoosenColor = static_cast<app::BoardColors>(colorIndex);
    for (int color = 0; color < app::boardColorsCount; ++color) {
        highlight(colorChecks_[static_cast<std::size_t>(color)], color == colorIndex);
    }
}

void PlayerSelectionScript::SelectMode(int Index) {
    // Index 1 is quick mode; any other value selects classic.
    isQuickMode = Index == 1;
    highlight(modeChecks_[0], !isQuickMode);
    highlight(modeChecks_[1], isQuickMode);
}

void PlayerSelectionScript::rebuildRows() {
    if (!rows_) return;
    rows_->ClearContainer();
    const std::vector<RoomData>& rooms = roomsList_.rooms(players_);
    for (std::size_t index = 0; index < rooms.size(); ++index) {
        // A hidden room still uses up its index. If room 0 is inactive, the first visible row is
        // "Room1" and its tap passes 1, which is the position play_button_click looks up in the
        // unfiltered list.
        if (rooms[index].status.find("Inactive") != std::string::npos) continue;
        fillRow(rows_->SpawnElement(), rooms[index], static_cast<int>(index));
    }
    roomArea_->setActive(app::isNetworked(matchDetails.gameMode));
}

void PlayerSelectionScript::fillRow(platform::SceneObject& row, const RoomData& room, int index) {
    const float width = row.size.x;
    const float left = -width / 2 + UiStyle::margin;
    // The width inside the margins is split into three equal columns. The first is centred at left
    // + column / 2, the middle one at 0 and the last at the mirrored place, -left - column / 2.
    const float column = (width - 2 * UiStyle::margin) / 3;
    const bool isFriends = matchDetails.gameMode == app::GameMode::PlAY_WITH_FRIENDS;
    row.setName("Room" + std::to_string(index));
    ScreenLayout::Label(row, "Title", room.roomName, {0, 60}, {width - 2 * UiStyle::margin, 60},
                        UiStyle::body);
    ScreenLayout::Label(
        row, "Entry", room.entryAmount <= 0 ? "Free" : "Entry: " + generalNumber(room.entryAmount),
        {left + column / 2, -40}, {column, 60}, UiStyle::small);
    ScreenLayout::Label(row, "Prize", generalNumber(room.winningAmount), {0, -40}, {column, 60},
                        UiStyle::small);
    platform::SceneObject& players =
        ScreenLayout::Label(row, "Players", "Player : " + std::to_string(room.playercount),
                            {-left - column / 2, -40}, {column, 60}, UiStyle::small);
    players.setActive(!isFriends);
    if (gametype() == app::Gametype::Timer) {
        // RoomTime is text holding seconds: "150" gives 150 / 60 = 2 and 150 % 60 = 30, shown as
        // "2m 30s". Text that does not start with a number shows "0m 0s".
        const long seconds = std::strtol(room.RoomTime.c_str(), nullptr, 10);
        ScreenLayout::Label(
            row, "Time", std::to_string(seconds / 60) + "m " + std::to_string(seconds % 60) + "s",
            {-left - column / 2, 60}, {column, 60}, UiStyle::small);
    }
    if (matchDetails.gameMode == app::GameMode::ONLINE && room.playercount > 0) {
        row.picture->tint = UiStyle::danger;
    }
    // The handler keeps the index rather than a reference to the room, so the tap looks the room
    // up in the list as it is then.
    row.button->onClick = tapThen([this, index] { play_button_click(index); });
}

void PlayerSelectionScript::play_button_click(int index) {
    MainMenuController& menu = context_.screens;
    currentRoomIndex = index;
    if (!app::isNetworked(matchDetails.gameMode)) return;
    const std::vector<RoomData>& rooms = roomsList_.rooms(players_);
    if (index < 0 || static_cast<std::size_t>(index) >= rooms.size()) return;
    const RoomData& room = rooms[static_cast<std::size_t>(index)];
    // Coins are kept as text. Text that does not start with a number counts as 0, which lets only
    // free rooms through.
    const double coins =
        std::strtod(context_.controller.GetPlayerPersonalDetails().coins.c_str(), nullptr);
    // A fee equal to the balance is accepted: with 50 coins a room at 50 starts the match, and one
    // at 50.5 offers to add balance instead.
    if (room.entryAmount > coins) {
        menu.ShowMessage(
            std::string(kLowBalanceMessage),
            [&menu] { menu.ShowScreen(MainMenuScreens::PayoutManagement); }, {}, "Add Balance",
            "Cancel");
        return;
    }
    startMatch(&room, true);
}

void PlayerSelectionScript::OnClickOnButton(const std::string& eventName) {
    MainMenuController& menu = context_.screens;
    if (eventName == "back") {
        menu.DestroyScreen(MainMenuScreens::ColorSelection);
    } else if (eventName == "play") {
        if (!app::isNetworked(matchDetails.gameMode)) {
            startMatch(nullptr, false);
            return;
        }
        const std::vector<RoomData>& rooms = roomsList_.rooms(players_);
        // A negative index turns into a huge unsigned number, so this one comparison refuses it as
        // well.
        if (static_cast<std::size_t>(currentRoomIndex) >= rooms.size()) return;
        startMatch(&rooms[static_cast<std::size_t>(currentRoomIndex)], false);
    } else if (eventName == "joinRoom") {
        // Joining does not go through startMatch: the count and mode are stored, but no room id or
        // amounts are taken from the list.
        matchDetails.isRoomCreator = false;
        matchDetails.numberOfPlayers = players_;
        matchDetails.isQuickMode = isQuickMode;
        context_.controller.SetMatchDetails(matchDetails);
        menu.LoadInGameScene();
    } else {
        log::info("UnHandlled Event found in PlayerSelectionScript = " + eventName);
    }
}

// A null room stands for an offline match, with no room id and amounts of "0". Otherwise the
// pointer leads into roomsList_, so it is read only before the scene is loaded.
void PlayerSelectionScript::startMatch(const RoomData* room, bool withRoomTerms) {
    matchDetails.numberOfPlayers = players_;
    matchDetails.isQuickMode = isQuickMode;
    if (!room) {
        matchDetails.roomId.clear();
        matchDetails.entryAmount = "0";
        matchDetails.winnigAmount = "0";
    } else {
        if (matchDetails.gameMode == app::GameMode::PlAY_WITH_FRIENDS) {
            matchDetails.isRoomCreator = true;
            // With friends the tapped row supplies the amounts, but the room id comes from
            // friendRoom() and the player becomes the room's creator.
            matchDetails.roomId = roomsList_.friendRoom();
        } else {
            matchDetails.roomId = room->roomId;
        }
        matchDetails.entryAmount = twoDecimals(room->entryAmount);
        matchDetails.winnigAmount = twoDecimals(room->winningAmount);
        // Only a tap on a room row asks for these terms. Starting with the Play button leaves the
        // earlier commission, time and type in place.
        if (withRoomTerms) {
            matchDetails.commision = room->commission;
            matchDetails.RoomTime = room->RoomTime;
            matchDetails.RoomType = room->RoomType;
        }
    }
    // The details are stored before the scene is loaded, so that it starts with the choices made
    // here.
    context_.controller.SetMatchDetails(matchDetails);
    context_.screens.LoadInGameScene();
}

bool PlayerSelectionScript::OnBackAction() {
    context_.screens.DestroyScreen(MainMenuScreens::ColorSelection);
    context_.screens.ShowScreen(MainMenuScreens::MainMenu);
    return true;
}

}  // namespace ludo::online
