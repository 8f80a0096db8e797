/*
 * Provides the scene that the match tests share: a real board driven by a manual clock, with
 * sounds, analytics and results recorded instead of shown. A test may first set configure, then
 * calls Build or BuildOnline, and after that moves time forward through the loop and reads the
 * recorders. The board keeps pointers to the recorders and the random source held here, so the
 * destructor takes the board down before those members go.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/controller/global_game_manager.h"
#include "core/match/dice_script.h"
#include "core/match/in_game_manager.h"
#include "core/match/match_board_template.h"
#include "core/match/player_script.h"
#include "core/match/token_script.h"
#include "core/rules/seeded_random.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::core::test {

// Records every sound effect played.
class RecordingSounds final : public MatchSounds {
  public:
    void PlaySound(Sounds sound) override { played.push_back(sound); }
    void StopbgSound() override { ++musicStops; }
    // The warning tick is not recorded, and IsWarningTickPlaying reports that it is off even after
    // a start.
    void StartWarningTick(int) override {}
    void StopWarningTick(int) override {}
    bool IsWarningTickPlaying(int) const override { return false; }

    std::vector<Sounds> played;
    int musicStops = 0;
};

// Records every analytics event.
class RecordingAnalytics final : public MatchAnalytics {
  public:
    void LogEvent(std::string_view eventName, std::string_view parameter) override {
        // The views are copied into strings because the text they point to may be gone once the
        // call returns.
        events.emplace_back(std::string(eventName), std::string(parameter));
    }
    std::vector<std::pair<std::string, std::string>> events;
};

// Tests fill this with braces by position, so the order of the fields is part of its use and new
// ones belong at the end.
struct MatchSetup {
    app::GameMode mode = app::GameMode::OFFLINE;
    int players = 4;
    app::BoardColors color = app::BoardColors::BLUE;
    app::Gametype type = app::Gametype::Classic;
    bool quick = false;
};

// A match scene on a manual clock: the real loop, scene, store and controller, a
// seeded random source and recording hooks. The signed-in user is "me".
class MatchSceneTest : public ::testing::Test {
  public:
    static constexpr const char* kUser = "me";

    // The controller takes the scene and the store, so both have to be declared before it in the
    // member list.
    MatchSceneTest() : gameManager(scene, store) {
        log::setLevel(log::Level::Off);
        gameManager.playerPersonalDetails.userId = kUser;
        gameManager.playerPersonalDetails.mobileNo = "9876543210";
    }
    ~MatchSceneTest() override {
        if (board) board->destroy();
        // Gives the loop a moment to finish work left over from the destroyed board while the
        // scene and store still exist.
        loop.runFor(0.05);
        log::setLevel(log::Level::Info);
    }

    InGameManager& Build(const MatchSetup& setup, std::uint64_t seed = 1) {
        app::MatchDetails& details = gameManager.matchDetails;
        details.gameMode = setup.mode;
        details.numberOfPlayers = setup.players;
        details.userChoosenColor = setup.color;
        details.isQuickMode = setup.quick;
        gameManager._gametype_play = setup.type;
        // The source is created anew for each build, so the same seed and the same taps replay the
        // same match.
        random.emplace(seed);
        MatchServices services;
        services.sounds = &sounds;
        services.analytics = &analytics;
        services.random = &*random;
        services.hooks.showWinnerScreen = [this](const std::vector<std::string>& winners) {
            results.push_back({loop.time(), winners});
            // Ends the match once its result is recorded; a test that replaces this hook has to
            // take over both steps.
            InGameManager::instance->StopGame();
        };
        // Runs after the defaults are set, so a test can replace any of them, but before the
        // services are moved into the board.
        if (configure) configure(services);
        InGameManager& manager =
            BuildMatchBoard(scene.root(), scene, gameManager, std::move(services));
        board = &manager.object();
        return manager;
    }

    // Online boards are built by the server's players; here the test plays the server.
    InGameManager& BuildOnline(const MatchSetup& setup, const std::vector<std::string>& userIds) {
        // The mode and the player count of the given setup are overwritten, so callers can leave
        // them at any value.
        MatchSetup online = setup;
        online.mode = app::GameMode::ONLINE;
        online.players = static_cast<int>(userIds.size());
        InGameManager& manager = Build(online);
        for (const std::string& id : userIds) {
            app::PlayerDetails player;
            player.userId = id;
            player.userName = "name " + id;
            player.playerLife = 2;
            gameManager.matchDetails.playerDetails.push_back(player);
        }
        // The players have to be in the match details before this call, since it seats them from
        // there. Two ids end up in seats 0 and 2, in that order.
        manager.Init(gameManager.matchDetails);
        return manager;
    }

    // Taps at the world position of an object, as a finger would.
    platform::SceneObject* TapOn(const platform::SceneObject& target) {
        return scene.tap(target.worldPosition());
    }

    // Runs the clock until `done` holds; fails the test after `limit` seconds.
    void RunUntil(const std::function<bool()>& done, double limit = 30) {
        // A fatal assertion leaves only this helper: the test is marked as failed, but its body
        // carries on with the next statement.
        ASSERT_TRUE(loop.runUntil(done, limit));
    }

    // Tweens end on their targets up to float rounding.
    static void ExpectAt(const platform::SceneObject& object, platform::Vec2 expected) {
        EXPECT_NEAR(object.worldPosition().x, expected.x, 1e-3);
        EXPECT_NEAR(object.worldPosition().y, expected.y, 1e-3);
    }

    // Counts from the start of the test, so a sound made by an earlier step is included.
    int Played(Sounds sound) const {
        return static_cast<int>(std::count(sounds.played.begin(), sounds.played.end(), sound));
    }

    static std::vector<TokenScript*> MarkedTokens(const PlayerScript& seat) {
        std::vector<TokenScript*> marked;
        for (TokenScript* token : seat.tokens) {
            if (token->canMoveThisToken) marked.push_back(token);
        }
        return marked;
    }

    struct Result {
        // Time on the manual clock at which the result hook was called.
        double time;
        std::vector<std::string> winners;
    };

    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    app::GlobalGameManager gameManager;
    std::optional<rules::SeededRandom> random;
    RecordingSounds sounds;
    RecordingAnalytics analytics;
    std::vector<Result> results;
    // Set by Build. A test that destroys the board itself must reset this to null, or the
    // destructor destroys it a second time.
    platform::SceneObject* board = nullptr;
    // Changes the services before the board is built.
    std::function<void(MatchServices&)> configure;
};

}  // namespace ludo::core::test
