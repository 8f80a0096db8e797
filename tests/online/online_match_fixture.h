/*
 * Builds a complete match scene around a scripted server and gives tests short calls to drive it.
 * SetUp only registers scene builders and fills in the match details; the scene itself is made
 * when LoadMatchScene or EnterMatch runs, so a test can change the mode, the factory or
 * `networked` before that. ServerSends then passes JSON to the newest connection and runs the loop
 * until the client has taken it. What the client would show on its search, chat, message and
 * result screens is collected in vectors for the checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/global_game_manager.h"
#include "app/records/game_constant.h"
#include "app/screens/main_menu_controller.h"
#include "app/settings/deployment_settings.h"
#include "core/match/dice_script.h"
#include "core/match/in_game_manager.h"
#include "core/match/match_board_template.h"
#include "core/match/player_script.h"
#include "core/match/token_script.h"
#include "core/online_driver/online_match_session.h"
#include "core/online_driver/table_leaver.h"
#include "core/rules/seeded_random.h"
#include "fake_socket_server.h"
#include "match_ui/in_game_manager_control.h"
#include "match_ui/in_game_screen_templates.h"
#include "match_ui/in_game_ui_manager.h"
#include "match_ui/match_screen_hooks.h"
#include "online/socket_controller.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/scene/scene.h"
#include "platform/scene/template_registry.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::online::testing {

// One entry of a "playerObject" array as a match server sends it.
struct Entry {
    std::string userId;
    std::vector<int> positions = {0, 0, 0, 0};
    int isturn = 0;
    int isWin = 0;
    int isStart = 0;
    std::string status = "Active";
    long long totalLifes = 4;
    std::string Score = "0";
    // Left empty, the field is missing from the JSON altogether, which is different from sending
    // 0.
    std::optional<int> isOneKill;
    // Additional fields for one entry; they are merged last, so a key that already exists is
    // overwritten.
    nlohmann::json extra = nlohmann::json::object();
};

inline nlohmann::json EntryJson(const Entry& entry, const std::string& tableId) {
    nlohmann::json tokens = nlohmann::json::array();
    // The index is the place in `positions`, so a vector with five values produces a fifth token,
    // as the test for overlong rows needs.
    for (std::size_t t = 0; t < entry.positions.size(); ++t) {
        tokens.push_back({{"tokenIndex", t}, {"position", entry.positions[t]}});
    }
    nlohmann::json json = {{"userId", entry.userId},   {"userName", "name " + entry.userId},
                           {"mobile1", "98******10"},  {"image", ""},
                           {"Score", entry.Score},     {"totalLifes", entry.totalLifes},
                           {"isturn", entry.isturn},   {"isWin", entry.isWin},
                           {"isStart", entry.isStart}, {"tableId", tableId},
                           {"status", entry.status},   {"fourToken", tokens},
                           {"randomBooster", 0},       {"choiseBooster", 0}};
    if (entry.isOneKill) json["isOneKill"] = *entry.isOneKill;
    json.update(entry.extra);
    return json;
}

// The argument list of one "playerObject" event.
inline nlohmann::json PlayerObject(const std::vector<Entry>& entries,
                                   const std::string& tableId = "T7") {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries) list.push_back(EntryJson(entry, tableId));
    // The outer array is the event's argument list and the inner one its single argument, giving
    // [[entry, entry]].
    return nlohmann::json::array({list});
}

// A networked match scene on the manual clock, built as the app builds it: the scene's
// control, the online session over a scripted server, the real board and the real
// in-match screens. The signed-in user is "12"; the opponent of a two-player table "34".
class OnlineMatchTest : public ::testing::Test {
  protected:
    static constexpr const char* kMe = "12";
    static constexpr const char* kOther = "34";

    struct Message {
        std::string text;
        std::string button;
        std::function<void()> action;
    };
    struct Chat {
        std::string from, to, title, desc;
    };

    void SetUp() override {
        log::setLevel(log::Level::Off);
        // A static setting shared by all tests in the process, which is why TearDown sets it again
        // for a test that changed it.
        app::GameConstant::POS_VALIDATE_DELAY = 0.1f;
        auto& registry = platform::TemplateRegistry::instance();
        registry.add("MainMenuScene", [](platform::SceneObject& menu) {
            menu.addBehaviour<app::MainMenuController>(menu);
        });
        // The builder captures this fixture, so every SetUp registers its own.
        registry.add("InGameScene",
                     [this](platform::SceneObject& matchScene) { BuildMatchScene(matchScene); });
        match_ui::InGameScreenTemplates::Register();
        game = std::make_unique<app::GlobalGameManager>(scene, store);
        game->SetUserId(kMe);
        app::MatchDetails& match = game->matchDetails;
        match.gameMode = app::GameMode::ONLINE;
        match.numberOfPlayers = 2;
        match.roomId = "101";
        match.entryAmount = "10";
        settings.matchClassic = {"http", "127.0.0.1", 3002, ""};
        settings.matchMoves36 = {"http", "127.0.0.1", 3003, ""};
        settings.matchLudoEkGoti = {"http", "127.0.0.1", 3004, ""};
        settings.tournament = {"http", "127.0.0.2", 3003, ""};
        factory = server.factory();
    }

    void TearDown() override {
        // The scene goes first, while the loop, the control and the server it uses still exist.
        // The short run lets work that is already queued finish before the control is taken away.
        if (game->liveScene()) game->liveScene()->destroy();
        loop.runFor(0.05);
        match_ui::MatchControl::Install(nullptr);
        app::GameConstant::POS_VALIDATE_DELAY = 0.1f;
        log::setLevel(log::Level::Info);
    }

    // Runs whenever the match scene is loaded. The order matters: the session is started before
    // the board, because the board's services need its connection, and the services are moved away
    // when the board is built, so they have to be complete by then.
    void BuildMatchScene(platform::SceneObject& matchScene) {
        matchScene.addBehaviour<core::TableLeaver>(*game);
        match_ui::MatchControl::Install(&control);
        core::MatchServices services;
        services.random = &random;
        match_ui::MatchScreenHooks::Fill(services.hooks);
        // Replaces the hook that Fill may have set, so it has to come after that call; the winners
        // are recorded and no result screen opens.
        services.hooks.showWinnerScreen = [this](const std::vector<std::string>& winners) {
            results.push_back(winners);
        };
        // Without a network there is no session: `session` stays null, so socket() and driver()
        // are not usable, and nothing reaches the scripted server.
        if (!networked) {
            manager = &core::BuildMatchBoard(matchScene, scene, *game, std::move(services));
            matchScene.addBehaviour<match_ui::InGameUiManager>(matchScene);
            return;
        }
        // The factory is handed over here, so a test that wants another one must assign it before
        // the scene is loaded.
        core::OnlineMatchSession::Setup setup{*game, settings, reachability, {}, {}, factory};
        setup.screenHooks.showMessage = [this](const std::string& text, const std::string& button,
                                               std::function<void()> action) {
            messages.push_back({text, button, std::move(action)});
        };
        setup.screens.searchScreenPlayers = [this](const std::string& data) {
            searchPlayers.push_back(data);
        };
        setup.screens.searchScreenMessage = [this](const std::string& text) {
            searchMessages.push_back(text);
        };
        setup.screens.searchScreenRemainingTime = [this](const std::string& text) {
            searchTimes.push_back(text);
        };
        setup.screens.showChatMessage = [this](const std::string& from, const std::string& to,
                                               const std::string& title, const std::string& desc) {
            chats.push_back({from, to, title, desc});
        };
        session = &core::OnlineMatchSession::Start(matchScene, std::move(setup));
        // Ties the board to the session, which lets the user's own throws and moves reach the
        // socket.
        services.connection = &session->connection();
        manager = &core::BuildMatchBoard(matchScene, scene, *game, std::move(services));
        matchScene.addBehaviour<match_ui::InGameUiManager>(matchScene);
    }

    void LoadMatchScene() { game->LoadScene(app::GameScenes::InGame); }

    // Loads the match scene; the connection opens and "joinRoom" goes out.
    void EnterMatch() {
        LoadMatchScene();
        loop.runFor(0.5);
    }

    SocketController& socket() { return session->socket(); }
    core::OnlineMatchDriver& driver() { return session->driver(); }

    // The server sends an event; the test runs until the socket client has handled it.
    void ServerSends(const std::string& event, const nlohmann::json& arguments) {
        // Needs a connection, so the match has to be entered first. The event is handed over
        // directly, then the loop runs until the client's queue is empty, or for 1 s at most.
        // Effects with their own delay are still to come when this returns.
        server.latest->serverSends(event, arguments);
        loop.runUntil([this] { return socket().socketResponse.empty(); }, 1.0);
    }

    // Enters the match and starts it with the user and one opponent; `turn` holds the turn.
    void StartTwoPlayerMatch(const std::string& turn = kMe) {
        EnterMatch();
        ServerSends(
            "playerObject",
            PlayerObject({{.userId = kMe, .isturn = turn == kMe ? 1 : 0, .isStart = 1},
                          {.userId = kOther, .isturn = turn == kOther ? 1 : 0, .isStart = 1}}));
        loop.runFor(0.2);
    }

    core::PlayerScript& Seat(const std::string& userId) {
        core::PlayerScript* seat = manager->GetPlayerObject(userId);
        EXPECT_NE(seat, nullptr) << userId;
        return *seat;
    }

    // Lists currentPos in token order, counted along the seat's own path; 0 means the token is
    // still in the yard.
    std::vector<int> Positions(const std::string& userId) {
        std::vector<int> positions;
        for (core::TokenScript* token : Seat(userId).tokens) positions.push_back(token->currentPos);
        return positions;
    }

    bool AnyTokenMoving() const {
        for (core::PlayerScript* seat : manager->playersScript) {
            // Seats nobody sits in are null, such as 1 and 3 at a two-player table.
            if (seat && seat->AnyTokenMoving()) return true;
        }
        return false;
    }

    // Takes the names from index `first` on, so a size stored earlier gives just the later events
    // and 0 gives all of them. The event that is skipped belongs to connecting, not to play, and
    // would clutter the expected lists.
    std::vector<std::string> EmittedSince(std::size_t first) const {
        std::vector<std::string> names;
        for (std::size_t i = first; i < server.emitted.size(); ++i) {
            if (server.emitted[i].event != "connnectsenduserid")
                names.push_back(server.emitted[i].event);
        }
        return names;
    }

    // Members are destroyed in reverse order, so the game further down goes before the store, the
    // scene and the loop that it works with.
    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    app::DeploymentSettings settings;
    platform::FixedReachability reachability{true};
    FakeSocketServer server;
    // The scripted server's connections unless a test says otherwise.
    SocketConnectionFactory factory;
    // False: the scene of an offline or local match, without a socket client.
    bool networked = true;
    // A fixed seed makes the user's throws the same in each run.
    core::rules::SeededRandom random{7};
    // The match screens reach the match through it, as in the app.
    match_ui::InGameManagerControl control{core::TableLeaver::Leave};
    std::unique_ptr<app::GlobalGameManager> game;
    // Both pointers are set by BuildMatchScene and do not own what they point to; they are null
    // until a scene has been built.
    core::OnlineMatchSession* session = nullptr;
    core::InGameManager* manager = nullptr;

    // Filled by the hooks in the order the calls arrive, so a test can check the sequence as well
    // as the content.
    std::vector<Message> messages;
    std::vector<std::string> searchPlayers;
    std::vector<std::string> searchMessages;
    std::vector<std::string> searchTimes;
    std::vector<Chat> chats;
    std::vector<std::vector<std::string>> results;
};

}  // namespace ludo::online::testing
