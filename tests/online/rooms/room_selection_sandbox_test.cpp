/*
 * Runs the room selection screen against a live server process instead of scripted answers. One
 * process serves the whole suite, while each test builds its own HTTP client and web services from
 * the settings that process reports. A test opens the screen for one game type, pumps loop and
 * network together until the first row has a title, and then compares the row labels with the
 * rooms the sandbox offers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "api/web_services.h"
#include "app/screens/menu_scene_fixture.h"
#include "online/rooms/room_screen_templates.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/net/http/http_client.h"
#include "support/network_pump.h"
#include "support/sandbox_process.h"

namespace ludo::online {
namespace {

class RoomSelectionSandbox : public app::testing::MenuSceneFixture {
  protected:
    static void SetUpTestSuite() { sandbox = new test::SandboxProcess(); }
    static void TearDownTestSuite() {
        delete sandbox;
        sandbox = nullptr;
    }

    void SetUp() override {
        // Fatal, so a sandbox that did not come up ends SetUp here with its output, and gtest does
        // not run the test body.
        ASSERT_TRUE(sandbox->ready()) << sandbox->output();
        MenuSceneFixture::SetUp();
        RoomScreenTemplates::Register();
        settings = sandbox->settings();
        http =
            std::make_unique<platform::HttpClient>(platform::HttpClient::Options{settings.caFile});
        web = std::make_unique<api::WebServices>(settings, *http, reachability, loop);
        controller->matchDetails.gameMode = app::GameMode::ONLINE;
        test::pumpFor(loop, *http, 1.0);
    }
    void TearDown() override {
        MenuSceneFixture::TearDown();
        // The services were built on `*http`, so they go before the client does.
        web.reset();
        http.reset();
    }

    // Opens the room selection for `gametype` and waits for its first row.
    bool openAndWait(app::Gametype gametype) {
        // Must be set before the screen is shown, because the request for the rooms depends on the
        // game type.
        controller->_gametype_play = gametype;
        menu().ShowScreen(app::MainMenuScreens::ColorSelection);
        // The answer comes over a real connection, so this waits for a condition, with a limit of
        // 20, and returns false if no titled row appears.
        return test::pumpUntil(
            loop, *http, [this] { return row(0, "Title") != nullptr; }, 20);
    }
    platform::SceneObject* row(int index, const std::string& part) {
        return screenAt(2, "ColorSelection/Rooms/Room" + std::to_string(index) + "/" + part);
    }
    std::string text(int index, const std::string& part) {
        platform::SceneObject* found = row(index, part);
        return found ? std::string(found->label()) : "<missing>";
    }

    static test::SandboxProcess* sandbox;
    app::DeploymentSettings settings;
    std::unique_ptr<platform::HttpClient> http;
    platform::FixedReachability reachability{true};
    std::unique_ptr<api::WebServices> web;
};

test::SandboxProcess* RoomSelectionSandbox::sandbox = nullptr;

TEST_F(RoomSelectionSandbox, ListsTheClassicRoomsForTwoPlayersByEntryFee) {
    ASSERT_TRUE(openAndWait(app::Gametype::Classic));
    EXPECT_EQ(text(0, "Title"), "Classic Bronze");
    EXPECT_EQ(text(0, "Entry"), "Entry: 10");
    // Two entries of 10 make 20, and a tenth less leaves 18.
    EXPECT_EQ(text(0, "Prize"), "18");
    EXPECT_EQ(text(1, "Title"), "Quick Two");
    EXPECT_EQ(text(2, "Title"), "Classic Silver");
    EXPECT_EQ(text(2, "Prize"), "90");
    EXPECT_EQ(text(3, "Title"), "Classic Gold");
    // A missing fifth row pins the list to exactly four rooms; Classic rows also carry no match
    // length.
    EXPECT_EQ(row(4, "Title"), nullptr);
    EXPECT_EQ(row(0, "Time"), nullptr);
}

TEST_F(RoomSelectionSandbox, ListsTheTimerRoomsWithTheirLength) {
    ASSERT_TRUE(openAndWait(app::Gametype::Timer));
    EXPECT_EQ(text(0, "Title"), "Timer Five");
    EXPECT_EQ(text(0, "Time"), "5m 0s");
    EXPECT_EQ(text(1, "Title"), "Timer Ten");
    EXPECT_EQ(text(1, "Time"), "10m 0s");
}

TEST_F(RoomSelectionSandbox, ListsTheRoomsOfTheMoves36Server) {
    ASSERT_TRUE(openAndWait(app::Gametype::Moves36));
    EXPECT_EQ(text(0, "Title"), "36 Moves Bronze");
    EXPECT_EQ(text(1, "Title"), "36 Moves Silver");
}

}  // namespace
}  // namespace ludo::online
