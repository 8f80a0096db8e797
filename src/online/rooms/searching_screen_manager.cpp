/*
 * Keeps the waiting players of a table in slots and draws them onto seat tiles. Build lays out the
 * screen and then publishes the script through the static instance, which the hooks of
 * MatchScreens look up at every call. A player list travels from OnServerResponseFound into slots_
 * and on to showSeats, which repaints the opponents' seats. Slots follow the server's order and
 * may include the user, while seat 0 is always the user's, so slot and seat numbers can differ.
 */
#include "online/rooms/searching_screen_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/controller/global_game_manager.h"
#include "app/records/gametype.h"
#include "app/screens/in_game_screens.h"
#include "app/screens/main_menu_screens.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "core/online_driver/table_leaver.h"
#include "match_ui/in_game_ui_manager.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"

namespace ludo::online {

using app::ScreenLayout;
using app::UiStyle;
using nlohmann::json;
namespace sprites = platform::media::sprites;

// Not owning: Build sets it and the destructor clears it.
SearchingScreenManager* SearchingScreenManager::instance = nullptr;

namespace {
constexpr float kSeatSize = 300;

std::string entryCaption(app::Gametype gametype) {
    switch (gametype) {
        case app::Gametype::Timer:
            return "Timer > Entry Amount :";
        case app::Gametype::Moves36:
            return "Move36 > Entry Amount :";
        case app::Gametype::LudoEkGoti:
            return "Ek Goti > Entry Amount :";
        case app::Gametype::Classic:
            break;
    }
    // Reached by Classic and by a value outside the listed cases.
    return "CLASSIC > Entry Amount :";
}

std::string textOf(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// The players of a "playerObject" argument list: its first argument, or the list itself
// when it is the player array.
const json* playerArray(const json& arguments) {
    // Text that failed to parse is no array either, so it ends here as null.
    if (!arguments.is_array()) return nullptr;
    // [[p1, p2]] gives the inner array and [p1, p2] the outer one. The pointer refers into
    // `arguments`, which must outlive its use.
    if (!arguments.empty() && arguments.front().is_array()) return &arguments.front();
    return &arguments;
}

// Seat positions for 2, 3 and 4 players, seat 0 first.
platform::Vec2 seatPosition(int seat, int seats) {
    if (seats == 2) return seat == 0 ? platform::Vec2{0, -450} : platform::Vec2{0, 450};
    // Three seats take the first three corners and leave {-250, 150} empty.
    static const platform::Vec2 corners[] = {{-250, -450}, {250, -450}, {250, 150}, {-250, 150}};
    return corners[seat % 4];
}
}  // namespace

SearchingScreenManager& SearchingScreenManager::Build(platform::SceneObject& screen,
                                                      Context context) {
    SearchingScreenManager& script = screen.addBehaviour<SearchingScreenManager>(context);
    script.layOut(screen);
    // Set only after layOut, so a hook cannot reach the script before its labels and seats exist.
    instance = &script;
    return script;
}

SearchingScreenManager::~SearchingScreenManager() {
    // A newer screen may already have taken over the pointer; the check keeps the old screen's end
    // from clearing it.
    if (instance == this) instance = nullptr;
}

// The hooks capture nothing and read `instance` when called, so they can be made before a search
// screen exists and used after it is gone; the text hooks then do nothing.
core::OnlineMatchScreens SearchingScreenManager::MatchScreens() {
    core::OnlineMatchScreens screens;
    screens.isSearchScreenOpen = [] {
        // An object already marked destroyed counts as closed even while its script still holds
        // `instance`.
        return instance != nullptr && !instance->object().destroyed();
    };
    screens.searchScreenPlayers = [](const std::string& data) {
        if (instance) instance->OnServerResponseFound(data);
    };
    screens.searchScreenMessage = [](const std::string& text) {
        if (instance) instance->ShowMessage(text);
    };
    screens.searchScreenRemainingTime = [](const std::string& text) {
        if (instance) instance->ShowRemainingTime(text);
    };
    screens.closeSearchScreen = [] {
        // The screen is removed through its UI manager, so without a manager the call has no
        // effect.
        if (match_ui::InGameUiManager::instance) {
            match_ui::InGameUiManager::instance->DestroyOldScreen(
                app::InGameScreens::SearchingScreen);
        }
    };
    return screens;
}

void SearchingScreenManager::layOut(platform::SceneObject& screen) {
    const app::GlobalGameManager& game = context_.controller;
    const app::MatchDetails& match = game.matchDetails;
    const bool isFriends = match.gameMode == app::GameMode::PlAY_WITH_FRIENDS;
    // Must be set before showSeats runs, which uses it to keep the user off the opponents' seats.
    userId_ = game.playerPersonalDetails.userId;

    ScreenLayout::FullScreen(screen);
    ScreenLayout::TitleBar(screen, isFriends ? "FREINDS MULTIPLAYER" : "REAL TIME MULTIPLAYER",
                           tapOn("back"));
    const float top = UiStyle::belowTitleBar;
    ScreenLayout::Label(screen, "EntryText",
                        entryCaption(game._gametype_play) + " " + match.entryAmount, {0, top - 40},
                        {UiStyle::contentWidth, 70}, UiStyle::body);
    platform::SceneObject& code =
        ScreenLayout::Label(screen, "RoomCode", "Room Code : " + game.roomCode, {0, top - 120},
                            {UiStyle::contentWidth, 70}, UiStyle::body);
    code.setActive(isFriends);
    // The countdown sits in the free band between the rows of seats.
    const float countdownY = std::clamp(match.numberOfPlayers, 2, 4) == 2 ? 0.0f : -150.0f;
    // Halfway between the seat rows: rows at -450 and 450 give 0, rows at -450 and 150 give -150.
    remainingTime_ = &ScreenLayout::Label(screen, "RemainingTime", "00:00", {0, countdownY},
                                          {UiStyle::contentWidth, 80}, UiStyle::title);
    // The label is created for friends games too and only hidden, so ShowRemainingTime can write
    // to it in either case.
    remainingTime_->setActive(!isFriends);
    const bool isServerMatch =
        match.gameMode == app::GameMode::ONLINE || match.gameMode == app::GameMode::TOURNAMENT;
    message_ = &ScreenLayout::Label(
        screen, "Message",
        isServerMatch ? "Connecting...." : "We are searching an opponent to join",
        {0, -UiStyle::canvasHeight / 2 + 260}, {UiStyle::contentWidth, 80}, UiStyle::body);

    // The clamp keeps the count within what seatPosition lays out: 1 becomes 2, and 6 becomes 4.
    const int seatCount = std::clamp(match.numberOfPlayers, 2, 4);
    // An empty userId marks a free slot.
    slots_.assign(static_cast<std::size_t>(seatCount), Waiting{});
    platform::SceneObject& seatArea = screen.addChild("Seats");
    for (int index = 0; index < seatCount; ++index) {
        Seat seat;
        seat.seat =
            &ScreenLayout::Image(seatArea, "Seat" + std::to_string(index), sprites::kSeatPanel,
                                 seatPosition(index, seatCount), {kSeatSize, kSeatSize + 80});
        ScreenLayout::Image(*seat.seat, "Picture", sprites::avatar(sprites::kAvatarNames[0]),
                            {0, 40}, {180, 180});
        seat.name = &ScreenLayout::Label(*seat.seat, "Name", "", {0, -110}, {kSeatSize, 60},
                                         UiStyle::small);
        seat.coins =
            &ScreenLayout::Image(*seat.seat, "Coins", sprites::kCoin, {110, 150}, {60, 60});
        // Coins stay hidden until showSeats finds the table full.
        seat.coins->setActive(false);
        // Seat 0 gets no dice because the user is already there; its `searching` stays null.
        if (index > 0) seat.searching = &ScreenLayout::TurningDice(*seat.seat, {0, 40});
        seats_.push_back(seat);
    }
    // showSeats starts at seat 1, so the user's name is written only here.
    seats_[0].name->setLabel(game.playerPersonalDetails.userName);
    showSeats();
}

void SearchingScreenManager::ShowMessage(const std::string& text) {
    if (message_) message_->setLabel(text);
}

void SearchingScreenManager::ShowRemainingTime(const std::string& text) {
    if (remainingTime_) remainingTime_->setLabel("00:" + text);
}

void SearchingScreenManager::OnServerResponseFound(const std::string& players) {
    const json arguments = json::parse(players, nullptr, false);
    const json* list = playerArray(arguments);
    if (!list) return;
    std::size_t slot = 0;
    for (const json& entry : *list) {
        // Players beyond the table's seat count are ignored.
        if (slot >= slots_.size()) break;
        // A skipped entry uses up no slot, so the players after it move up.
        if (!entry.is_object()) continue;
        slots_[slot++] = {textOf(entry, "userId"), textOf(entry, "userName"),
                          textOf(entry, "image")};
    }
    showSeats();
}

void SearchingScreenManager::showSeats() {
    std::size_t seat = 1;
    std::size_t filled = 0;
    for (const Waiting& waiting : slots_) {
        if (waiting.userId.empty()) continue;
        // Counted before the user is passed over, because the user takes one of the slots compared
        // below.
        ++filled;
        // If the user is missing from a full list, there is one opponent more than free seats; the
        // bound keeps the index inside seats_.
        if (waiting.userId == userId_ || seat >= seats_.size()) continue;
        Seat& shown = seats_[seat++];
        shown.name->setLabel(waiting.userName);
        if (shown.searching) shown.searching->setActive(false);
    }
    for (bool first = true; seat < seats_.size(); ++seat, first = false) {
        seats_[seat].name->setLabel(first ? "???" : "");
        if (seats_[seat].searching) seats_[seat].searching->setActive(true);
    }
    // Happens once per screen: after the table has been full, later lists leave the coins as they
    // are.
    if (!allArrived_ && filled == slots_.size()) {
        allArrived_ = true;
        for (Seat& each : seats_) each.coins->setActive(true);
    }
}

void SearchingScreenManager::OnClickOnButton(const std::string& eventName) {
    // The name must match the one layOut gives to the title bar's tapOn; other names are only
    // logged.
    if (eventName == "back") {
        OnClickOnBackButton();
    } else {
        log::info("UnHandlled Event found in SearchingScreenManager = " + eventName);
    }
}

void SearchingScreenManager::OnClickOnBackButton() {
    core::TableLeaver::Leave(app::MainMenuScreens::LudoMenu);
}

}  // namespace ludo::online
