/*
 * Builds the waiting screen of an online match in a bare scene and drives it through the hooks
 * returned by `MatchScreens`. User, seat count, entry and game type are set before `Build`, since
 * the first texts come from them. The test then sends growing player lists as JSON and follows
 * names, dice and coins from the first opponent to the full table.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/screens/menu_scene_fixture.h"
#include "online/rooms/searching_screen_manager.h"

namespace ludo::online {
namespace {

class SearchingScreen : public app::testing::MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        controller->playerPersonalDetails.userId = "17";
        controller->playerPersonalDetails.userName = "Asha";
        controller->matchDetails.gameMode = app::GameMode::ONLINE;
        controller->matchDetails.numberOfPlayers = 4;
        controller->matchDetails.entryAmount = "10.00";
        controller->_gametype_play = app::Gametype::Moves36;
        platform::SceneObject& matchScene = scene.root().addChild("InGameScene");
        auto& screens = matchScene.addBehaviour<match_ui::InGameUiManager>(matchScene);
        screen = &matchScene.addChild("SearchingScreen");
        SearchingScreenManager::Build(*screen, screens.screenContext());
        hooks = SearchingScreenManager::MatchScreens();
    }
    void TearDown() override {
        // The test destroys the screen itself and clears the pointer, so both states have to be
        // skipped here.
        if (screen && !screen->destroyed()) screen->destroy();
        MenuSceneFixture::TearDown();
    }
    std::string text(const std::string& path) {
        platform::SceneObject* found = screen->find(path);
        return found ? std::string(found->label()) : "<missing " + path + ">";
    }
    bool coinsShown(int seat) {
        return screen->find("Seats/Seat" + std::to_string(seat) + "/Coins")->active();
    }

    platform::SceneObject* screen = nullptr;
    core::OnlineMatchScreens hooks;
};

TEST_F(SearchingScreen, SeatsFillInArrivalOrderAndTheCoinsWaitForTheLastOpponent) {
    EXPECT_EQ(text("EntryText"), "Move36 > Entry Amount : 10.00");
    EXPECT_EQ(text("Message"), "Connecting....");
    EXPECT_EQ(text("RemainingTime"), "00:00");
    EXPECT_EQ(text("Seats/Seat0/Name"), "Asha");
    ASSERT_TRUE(hooks.isSearchScreenOpen());

    // The players sit in a second, inner array. The local user 17 keeps seat 0 although he comes
    // second in the list; the others fill the seats from 1 on.
    hooks.searchScreenPlayers(
        R"([[{"userId":"5","userName":"Ravi","image":""},{"userId":"17","userName":"Asha"}]])");
    hooks.searchScreenMessage("Waiting For Opponent");
    hooks.searchScreenRemainingTime("9");
    EXPECT_EQ(text("Seats/Seat1/Name"), "Ravi");
    EXPECT_FALSE(screen->find("Seats/Seat1/Dice")->active());
    EXPECT_TRUE(screen->find("Seats/Seat2/Dice")->active());
    EXPECT_EQ(text("Seats/Seat2/Name"), "???");
    EXPECT_EQ(text("Seats/Seat3/Name"), "");
    EXPECT_EQ(text("Message"), "Waiting For Opponent");
    // The text from the server is put behind "00:" without padding.
    EXPECT_EQ(text("RemainingTime"), "00:9");

    hooks.searchScreenPlayers(
        R"([[{"userId":"5","userName":"Ravi"},{"userId":"17","userName":"Asha"},{"userId":"8","userName":"Meera"}]])");
    EXPECT_EQ(text("Seats/Seat2/Name"), "Meera");
    // Three of four seats are taken, so no coins yet.
    EXPECT_FALSE(coinsShown(0));

    hooks.searchScreenPlayers(
        R"([[{"userId":"5","userName":"Ravi"},{"userId":"17","userName":"Asha"},{"userId":"8","userName":"Meera"},{"userId":"9","userName":"Bot"}]])");
    EXPECT_EQ(text("Seats/Seat3/Name"), "Bot");
    for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(coinsShown(seat)) << seat;

    screen->destroy();
    // Gives the destruction time to finish before the hook is asked again.
    loop.runFor(0.1);
    screen = nullptr;
    EXPECT_FALSE(hooks.isSearchScreenOpen());
}

}  // namespace
}  // namespace ludo::online
