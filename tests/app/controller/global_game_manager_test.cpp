/*
 * Checks how the controller switches scenes, keeps the player records and reacts to pause, logout
 * and location, using an in-memory store and a loop that moves when a test steps it. The fixture
 * tests build a controller through one helper, pass callbacks that count or capture what it asks
 * for, call it directly, and then read the scene tree, the store or the counters. The store
 * belongs to the fixture, so a second controller built in the same test stands for a restart of
 * the application.
 */
#include "app/controller/global_game_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/records/player_prefs_data.h"
#include "app/records/store_keys.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/template_registry.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::app {
namespace {

// Counts its own destruction in the fixture's counter, so a test can tell that the old scene was
// torn down and did not just drop out of lookups.
struct SceneMarker : platform::Behaviour {
    explicit SceneMarker(int& destroyed) : destroyed(destroyed) {}
    void onDestroy() override { ++destroyed; }
    int& destroyed;
};

class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The registry is a process-wide singleton while the menu builder captures this, so
        // registration is repeated in every SetUp to tie the builder to the counter of the current
        // fixture.
        auto& registry = platform::TemplateRegistry::instance();
        registry.add("MainMenuScene", [this](platform::SceneObject& scene) {
            scene.addBehaviour<SceneMarker>(menuDestroyed);
        });
        registry.add("InGameScene", [](platform::SceneObject& scene) { scene.addChild("Board"); });
        registry.add("InGameScene1",
                     [](platform::SceneObject& scene) { scene.addChild("Board1"); });
    }

    // Whatever a test wants the controller to find at start-up has to be in the store before this
    // call, because the constructor already loads the records.
    std::unique_ptr<GlobalGameManager> makeController(ControllerHooks hooks = {}) {
        return std::make_unique<GlobalGameManager>(scene, store, std::move(hooks));
    }

    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    int menuDestroyed = 0;
};

// Construction alone marks the first run in the store but writes no player record; Guest and the
// two players are defaults held in memory. The menu scene is a separate step that comes with
// Start().
TEST_F(ControllerTest, EmptyStoreStartsWithDefaultsAndTheMenuScene) {
    auto controller = makeController();
    EXPECT_EQ(GlobalGameManager::instance, controller.get());
    EXPECT_EQ(controller->GetPlayerPersonalDetails().userName, "Guest");
    EXPECT_EQ(controller->GetMatchDetails().numberOfPlayers, 2);
    EXPECT_TRUE(controller->IsGameJustOpened());
    EXPECT_EQ(store.getInt(StoreKeys::firstTime), 1);
    EXPECT_FALSE(store.hasKey("PlayerPersonalDetails"));

    controller->Start();
    EXPECT_EQ(controller->GetSceneName(), GameScenes::MainMenu);
    ASSERT_NE(controller->liveScene(), nullptr);
    EXPECT_EQ(controller->liveScene()->name(), "MainMenuScene");
}

TEST_F(ControllerTest, LoadSceneReplacesTheLiveSceneAndKeepsTheAction) {
    auto controller = makeController();
    controller->Start();
    bool ran = false;
    // The action is kept in OnSceneLoaded for the loaded scene to call; the test makes that call
    // itself further down.
    controller->LoadScene(GameScenes::InGame, [&] { ran = true; });
    EXPECT_EQ(controller->GetSceneName(), GameScenes::InGame);
    EXPECT_EQ(scene.root().find("MainMenuScene"), nullptr);
    ASSERT_NE(scene.root().find("InGameScene/Board"), nullptr);
    // Lookups miss the old menu straight away, but its onDestroy is checked after a loop step,
    // once the removal has been carried out.
    loop.step(0.01);
    EXPECT_EQ(menuDestroyed, 1);
    EXPECT_EQ(scene.root().children().size(), 1u);
    ASSERT_TRUE(controller->OnSceneLoaded);
    controller->OnSceneLoaded();
    EXPECT_TRUE(ran);
}

TEST_F(ControllerTest, TheStoredTokenDesignChoosesTheMatchScene) {
    store.setInt(StoreKeys::firstTime, 1);
    // Token design 1 picks index 1 of ingameScensPrefabs, counted from zero, which is
    // InGameScene1. With firstTime already at 1 the store looks like one left by an earlier run.
    store.setInt(StoreKeys::tokenNumber, 1);
    auto controller = makeController();
    controller->ingameScensPrefabs = {"InGameScene", "InGameScene1"};
    controller->Start();
    controller->LoadScene(GameScenes::InGame);
    EXPECT_NE(scene.root().find("InGameScene1/Board1"), nullptr);
}

TEST_F(ControllerTest, CheckUserVerificationAsksForLoginOnlyInTheMenu) {
    int popups = 0;
    ControllerHooks hooks;
    hooks.showLoginPopup = [&] {
        ++popups;
        return true;
    };
    auto controller = makeController(hooks);
    controller->Start();
    EXPECT_FALSE(controller->CheckUserVerification());
    EXPECT_EQ(popups, 1);
    // In a match the check still answers false for a missing user id but shows no popup, so the
    // counter stays at 1.
    controller->LoadScene(GameScenes::InGame);
    EXPECT_FALSE(controller->CheckUserVerification());
    EXPECT_EQ(popups, 1);
    controller->SetUserId("u1");
    EXPECT_TRUE(controller->CheckUserVerification());
}

TEST_F(ControllerTest, ProgressSetWithServerReflectionUploadsAndStoresTheSameText) {
    std::string uploaded;
    int totalsFetches = 0;
    ControllerHooks hooks;
    hooks.uploadPlayerProgress = [&](const std::string& body) { uploaded = body; };
    hooks.fetchProgressTotals = [&] { ++totalsFetches; };
    auto controller = makeController(hooks);
    controller->SetUserId("42");
    PlayerProgressData progress;
    progress.count(GameMode::OFFLINE, MatchCounters::ClassicWin) = 3;
    controller->SetPlayerProgressData(progress, true);

    const auto stored = store.getString("PlayerProgressData");
    ASSERT_TRUE(stored.has_value());
    const auto body = nlohmann::json::parse(uploaded);
    EXPECT_EQ(body["userId"], "42");
    // The progress travels as JSON text inside a string field, so it is compared with the stored
    // string directly and not as a nested object.
    EXPECT_EQ(body["playerProgress"], *stored);
    // Position 1 is right behind the opening brace, so userId must be the first key. The raw text
    // is searched because a parsed nlohmann::json object sorts its keys and hides the order they
    // were sent in.
    EXPECT_EQ(uploaded.find("\"userId\""), 1u);
    EXPECT_EQ(totalsFetches, 1);

    uploaded.clear();
    // An empty optional leaves the 3 wins from above in place, and false suppresses the upload.
    controller->SetPlayerProgressData(std::nullopt, false);
    EXPECT_TRUE(uploaded.empty());
    EXPECT_EQ(
        controller->GetPlayerProgressData().count(GameMode::OFFLINE, MatchCounters::ClassicWin), 3);
    // The first set brought the count to 1; the set without data and the get together add two more
    // fetches.
    EXPECT_EQ(totalsFetches, 3);
}

PlayerPersonalDetails signedInUser() {
    PlayerPersonalDetails user;
    user.userId = "7";
    user.userName = "Asha";
    user.mobileNo = "9876543210";
    user.coins = "150";
    user.isMobileVerified = true;
    user.isKycApproved = true;
    return user;
}

TEST_F(ControllerTest, LogOutResetsMemoryButARestartBringsTheStoredUserBack) {
    {
        // The inner block ends this controller's life before the next one is built, since the
        // controller publishes itself through the static instance.
        auto controller = makeController();
        controller->SetPlayerPersonalDetails(signedInUser());
        controller->LogOut();
        // Logging out resets the record in memory and leaves the stored copy alone, which is why
        // the restart below finds Asha again. Approval is withdrawn, yet isMobileVerified stays
        // true.
        const auto& user = controller->GetPlayerPersonalDetails();
        EXPECT_EQ(user.userId, "");
        EXPECT_EQ(user.userName, "Guest");
        EXPECT_EQ(user.coins, "000");
        EXPECT_FALSE(user.isKycApproved);
        EXPECT_TRUE(user.isMobileVerified);
        EXPECT_EQ(GlobalGameManager::userProfileSprite.sprite, "user_icon/user");
    }
    auto restarted = makeController();
    EXPECT_EQ(restarted->GetPlayerPersonalDetails().userId, "7");
    EXPECT_EQ(restarted->GetPlayerPersonalDetails().userName, "Asha");
}

TEST_F(ControllerTest, LogOutWithEraseSurvivesARestart) {
    {
        auto controller = makeController();
        controller->SetPlayerPersonalDetails(signedInUser());
        // Erasing takes the stored record away too, so the restart has nothing to load and begins
        // as Guest.
        controller->LogOutAndEraseStore();
    }
    auto restarted = makeController();
    EXPECT_EQ(restarted->GetPlayerPersonalDetails().userId, "");
    EXPECT_EQ(restarted->GetPlayerPersonalDetails().userName, "Guest");
}

TEST_F(ControllerTest, ForegroundResumesTheSocketOnlyInNetworkedMatches) {
    struct Case {
        GameMode mode;
        bool socketExists;
        bool blocked;
        bool resumes;
    };
    // A resume needs a networked mode, an existing socket client and no block from the match. The
    // first two rows fail on the mode, the last two on the missing client and on the block.
    const Case cases[] = {
        {GameMode::OFFLINE, true, false, false},   {GameMode::LOCAL_PLAYER, true, false, false},
        {GameMode::ONLINE, true, false, true},     {GameMode::PlAY_WITH_FRIENDS, true, false, true},
        {GameMode::TOURNAMENT, true, false, true}, {GameMode::ONLINE, false, false, false},
        {GameMode::ONLINE, true, true, false},
    };
    for (const auto& c : cases) {
        int resumes = 0;
        ControllerHooks hooks;
        hooks.socketClientExists = [&] { return c.socketExists; };
        hooks.inMatchBlocksResume = [&] { return c.blocked; };
        hooks.resumeSocket = [&] { ++resumes; };
        auto controller = makeController(hooks);
        controller->GetMatchDetails().gameMode = c.mode;
        // The count is checked between the two calls, so a resume on the way to the background
        // would show up.
        controller->OnApplicationPause(true);
        EXPECT_EQ(resumes, 0);
        controller->OnApplicationPause(false);
        EXPECT_EQ(resumes, c.resumes ? 1 : 0) << static_cast<int>(c.mode);
    }
}

// start() jumps straight to the status the case asks for, so a case can hold the service at
// Initializing or Failed. The coordinates are exact in binary, which keeps their text at 12.5 and
// 77.25.
struct FakeLocation : platform::LocationService {
    bool enabled = true;
    Status afterStart = Status::Running;
    Status current = Status::Stopped;
    int starts = 0;
    int stops = 0;
    bool isEnabledByUser() const override { return enabled; }
    void start(float, float) override {
        ++starts;
        current = afterStart;
    }
    Status status() const override { return current; }
    Position lastPosition() const override { return {12.5f, 77.25f}; }
    void stop() override {
        ++stops;
        current = Status::Stopped;
    }
};

TEST_F(ControllerTest, LocationFetchWaitsThreeSecondsAndKeepsNotFoundUnlessRunning) {
    struct Case {
        bool enabled;
        platform::LocationService::Status afterStart;
        std::string expected;
        int starts;
    };
    using Status = platform::LocationService::Status;
    const Case cases[] = {
        {true, Status::Running, "12.5_77.25", 1},
        {false, Status::Running, "not_found", 0},
        {true, Status::Initializing, "not_found", 1},
        {true, Status::Failed, "not_found", 1},
    };
    for (const auto& c : cases) {
        // Declared before the controller and so destroyed after it; the hooks carry a bare pointer
        // to this object.
        FakeLocation location;
        location.enabled = c.enabled;
        location.afterStart = c.afterStart;
        ControllerHooks hooks;
        hooks.location = &location;
        auto controller = makeController(hooks);
        // At 2.9 s the wait must still be running. Another 1.5 s reaches 4.4 s, which leaves room
        // for the start and the status check behind it.
        loop.runFor(2.9);
        EXPECT_EQ(location.starts, 0);
        loop.runFor(1.5);
        EXPECT_EQ(controller->location_data, c.expected);
        EXPECT_EQ(location.starts, c.starts);
        EXPECT_EQ(location.stops, c.expected == "not_found" ? 0 : 1);
    }
}

TEST(CameraSize, FollowsTheScreenProportions) {
    // A portrait screen of 1080 by 1920 gives 5 * 1920 / 1080, about 8.89. With a width of 0 there
    // is no ratio to form, so the passed size comes back unchanged.
    EXPECT_FLOAT_EQ(GlobalGameManager::AdjustCameraSize(7.5f, 1080, 1920),
                    5.0f * (1920.0f / 1080.0f));
    EXPECT_FLOAT_EQ(GlobalGameManager::AdjustCameraSize(7.5f, 0, 1920), 7.5f);
}

}  // namespace
}  // namespace ludo::app
