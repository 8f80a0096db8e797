/*
 * Tests the room selection screen with HTTP answers written by the test itself, so the request,
 * the rows and the stored match can be checked without a server. The scene tests share one path:
 * `open` sets the game type and shows the screen, which sends its request; `answerRooms` or a
 * hand-made response answers it; running the loop lets rows, pop-ups and scene changes appear. A
 * separate table test passes raw JSON straight to `RoomList` to pin down how player counts are
 * read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "api/web_services.h"
#include "app/records/player_prefs_data.h"
#include "app/screens/menu_scene_fixture.h"
#include "app/settings/deployment_settings.h"
#include "online/rooms/player_selection_script.h"
#include "online/rooms/room_list.h"
#include "online/rooms/room_screen_templates.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/net/http/scripted_http_transport.h"

namespace ludo::online {
namespace {

using app::MainMenuScreens;
using nlohmann::json;

// Builds one public room in the server's format, by default open and without a match length. The
// commission is fixed at 10 percent, so a prize is entry times players times 0.9: an entry of 10
// for two players gives 18.
json room(std::string id, double entry, int players, std::string status = "Active",
          std::string time = "0") {
    return {{"isPrivate", "No"},  {"roomId", id},     {"roomTitle", "Room " + id},
            {"entryFee", entry},  {"commision", 10},  {"players", players},
            {"playerCount", "0"}, {"status", status}, {"RoomType", "Classic"},
            {"RoomTime", time}};
}

class RoomSelection : public app::testing::MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        RoomScreenTemplates::Register();
        web = std::make_unique<api::WebServices>(settings, transport, reachability, loop);
        // The balance the entry checks work against: an entry of 50 is still accepted, 50.01 is
        // refused.
        controller->GetPlayerPersonalDetails().coins = "50";
        controller->matchDetails.gameMode = app::GameMode::ONLINE;
        loop.runFor(1.0);
    }
    void TearDown() override {
        MenuSceneFixture::TearDown();
        web.reset();
    }

    void open(app::Gametype gametype) {
        controller->_gametype_play = gametype;
        menu().ShowScreen(MainMenuScreens::ColorSelection);
        loop.runFor(0.6);
    }
    const platform::HttpRequest& roomRequest() {
        // Besides fetching the request, this checks that opening the screen sent exactly one.
        EXPECT_EQ(transport.sent().size(), 1u);
        return transport.sent().back().request;
    }
    void answerRooms(const json& rooms) {
        platform::HttpResponse response;
        response.status = 200;
        response.body = json{{"status", 1}, {"result", rooms}}.dump();
        // Answers the newest request. A failed ASSERT leaves just this helper, and the calling
        // test carries on.
        ASSERT_TRUE(transport.answer(transport.sent().size() - 1, response));
        loop.runFor(0.6);
    }
    platform::SceneObject* screen(const std::string& path) {
        // The first argument of `screenAt` picks the layer: in these tests the main menu is found
        // at 1, this screen at 2 and message pop-ups at 3.
        return screenAt(2, "ColorSelection/" + path);
    }
    std::string text(const std::string& path) {
        platform::SceneObject* object = screen(path);
        // The path in the placeholder makes a failed comparison show which object was absent, and
        // keeps that apart from an empty label.
        return object ? std::string(object->label()) : "<missing " + path + ">";
    }
    void tap(const std::string& path) {
        press(screen(path));
        loop.runFor(0.6);
    }
    std::string popUpText() {
        platform::SceneObject* found = screenAt(3, "Message/Card/DescText");
        return found ? std::string(found->label()) : "";
    }

    app::DeploymentSettings settings;
    platform::ScriptedHttpTransport transport;
    platform::FixedReachability reachability{true};
    std::unique_ptr<api::WebServices> web;
};

TEST_F(RoomSelection, ListsTheRoomsOfTheServerSortedByEntryWithTheirPrizes) {
    open(app::Gametype::Classic);
    const platform::HttpRequest& request = roomRequest();
    EXPECT_NE(request.url.find("/getRoomDetails"), std::string::npos);
    // `rfind` with position 0 can match at the start alone, so this is a test for a prefix.
    EXPECT_EQ(request.url.rfind(web->urls().BASE_URL1, 0), 0u);
    EXPECT_EQ(json::parse(request.body), json::object());

    // The answer mixes the cases on purpose: unsorted entries, three rooms with the same entry, a
    // closed room, a free one, a room for three players and a private one with most fields left
    // out.
    answerRooms(json::array({room("102", 50, 2),
                             room("101", 10, 2),
                             room("105", 10, 2, "Inactive"),
                             room("103", 10, 2),
                             room("121", 10, 3),
                             room("100", 0, 2),
                             {{"isPrivate", "Yes"}, {"roomId", "191"}, {"players", 2}}}));

    // 0 Free, 10 (101), 10 (105, closed), 10 (103), 50.
    EXPECT_EQ(text("Rooms/Room0/Entry"), "Free");
    EXPECT_EQ(text("Rooms/Room1/Title"), "Room 101");
    EXPECT_EQ(text("Rooms/Room1/Entry"), "Entry: 10");
    EXPECT_EQ(text("Rooms/Room1/Prize"), "18");
    // The closed room 105 gets no row but keeps its number, so the next open room is Room3 and not
    // Room2. Rooms with equal entries stay in the order the server sent them: 101, 105, 103.
    EXPECT_EQ(screen("Rooms/Room2"), nullptr);
    EXPECT_EQ(text("Rooms/Room3/Title"), "Room 103");
    // 50 times two players is 100, less 10 percent is 90.
    EXPECT_EQ(text("Rooms/Room4/Prize"), "90");
    EXPECT_EQ(text("Rooms/Room4/Players"), "Player : 0");
    EXPECT_EQ(screen("Rooms/Room1/Time"), nullptr);

    // The argument is a position in the choice of player counts, not a count: 1 brings up the
    // rooms for three players.
    screen("")->getBehaviour<PlayerSelectionScript>()->OnSelectPlayer(1);
    loop.runFor(0.6);
    EXPECT_EQ(text("Rooms/Room0/Title"), "Room 121");
    // 10 times three players is 30, less 10 percent is 27.
    EXPECT_EQ(text("Rooms/Room0/Prize"), "27");
    // Room 121 is the sole room for three players, so the rows of the earlier list must be gone.
    EXPECT_EQ(screen("Rooms/Room1"), nullptr);
}

TEST_F(RoomSelection, TimerRoomsAskWithTheTimerSelectorAndShowTheMatchLength) {
    open(app::Gametype::Timer);
    // Classic sends an empty object, whereas Timer adds this selector to the same kind of request.
    EXPECT_EQ(json::parse(roomRequest().body), json({{"timer", 1}}));
    answerRooms(json::array({room("201", 10, 2, "Active", "300")}));
    // The server gives the length in seconds: 300 is 5 times 60 with 0 left over.
    EXPECT_EQ(text("Rooms/Room0/Time"), "5m 0s");
    EXPECT_EQ(text("TitleBar/Title"), "Online Timer");
}

TEST_F(RoomSelection, AnInvalidAnswerIsReportedAndLeadsBackToTheMenu) {
    open(app::Gametype::Classic);
    platform::HttpResponse response;
    response.status = 200;
    // The HTTP status is a success, so the refusal has to come from the body, with its status 0
    // and empty result.
    response.body = R"({"status":0,"result":[]})";
    ASSERT_TRUE(transport.answer(0, response));
    loop.runFor(0.6);
    // Compared letter for letter, spelling included, so the text in the screen and this one must
    // change together.
    EXPECT_EQ(popUpText(), "Serevr response not valid.");
    press(screenAt(3, "Message/Card/SingleButtonPopUp/OkButton"));
    loop.runFor(0.6);
    EXPECT_NE(screenAt(1, "MainMenu"), nullptr);
}

TEST_F(RoomSelection, AnEntryAboveTheBalanceIsRefused) {
    open(app::Gametype::Classic);
    // One entry equals the balance of 50 and the other is a hundredth above it. Sorted by entry,
    // the dearer one is Room1.
    answerRooms(json::array({room("101", 50, 2), room("102", 50.01, 2)}));
    tap("Rooms/Room1");

    EXPECT_EQ(popUpText(), std::string(PlayerSelectionScript::kLowBalanceMessage));
    EXPECT_EQ(screenAt(3, "Message/Card/DualButtonPopUp/YesButton/Text")->label(), "Add Balance");
    EXPECT_EQ(screenAt(3, "Message/Card/DualButtonPopUp/NoButton/Text")->label(), "Cancel");
    EXPECT_TRUE(controller->matchDetails.roomId.empty());
    // A successful tap reaches the match scene after the same waiting time, so staying in the menu
    // here means that no load was started.
    loop.runFor(1.0);
    EXPECT_EQ(controller->GetSceneName(), app::GameScenes::MainMenu);

    press(screenAt(3, "Message/Card/DualButtonPopUp/NoButton"));
    loop.runFor(0.6);
    // Cancel closes the pop-up alone; the rooms stay on screen for another choice.
    EXPECT_EQ(screenAt(3, "Message"), nullptr);
    EXPECT_NE(screen("Rooms/Room1"), nullptr);
}

TEST_F(RoomSelection, AGoodTapFillsTheMatchRecordAndLoadsTheMatch) {
    controller->noplayer = true;
    open(app::Gametype::Classic);
    // The two rooms differ in player count, two against four. That Room0 turns out to be 111 shows
    // that the four-player list is the one on screen.
    json timed = room("111", 50, 4, "Active", "120");
    timed["RoomType"] = "Quick";
    answerRooms(json::array({room("101", 10, 2), timed}));
    tap("Color2");
    tap("Rooms/Room0");
    loop.runFor(1.0);

    const app::MatchDetails& match = controller->matchDetails;
    EXPECT_EQ(match.gameMode, app::GameMode::ONLINE);
    EXPECT_EQ(match.roomId, "111");
    EXPECT_EQ(match.numberOfPlayers, 4);
    EXPECT_EQ(match.userChoosenColor, app::BoardColors::GREEN);
    // Amounts are stored as text with two decimals: 50 becomes "50.00", and the prize of 4 times
    // 50 less 10 percent becomes "180.00".
    EXPECT_EQ(match.entryAmount, "50.00");
    EXPECT_EQ(match.winnigAmount, "180.00");
    EXPECT_DOUBLE_EQ(match.commision, 10);
    EXPECT_EQ(match.RoomTime, "120");
    EXPECT_EQ(match.RoomType, "Quick");
    // The room type "Quick" is copied as text and does not switch the quick mode flag on.
    EXPECT_FALSE(match.isQuickMode);
    EXPECT_EQ(controller->GetSceneName(), app::GameScenes::InGame);
    // Read back from the stored preferences, to show that the record was saved and not just filled
    // in memory.
    const auto stored = app::PlayerPrefsData::GetMatchDetails();
    ASSERT_TRUE(stored.record.has_value());
    EXPECT_EQ(stored.record->roomId, "111");
}

// Seat and player counts as a hostile server writes them: a count that does not fit an
// int is no count, so the room is not listed (or shows 0 players), whatever its form.
TEST(RoomListCounts, CountsBeyondIntAreNoCounts) {
    // Both counts are raw JSON pasted into the answer, so a case can hold a bare number or a
    // quoted string.
    struct Case {
        const char* players;
        const char* playerCount;
        bool listed;
        int shownCount;
    };
    // 4294967298 is 2 to the power of 32 plus 2, which would pass as a valid 2 if its upper bits
    // were cut off. The limits of int themselves, 2147483647 and -2147483648, are kept, while
    // 2147483648 is one too many and shows 0.
    const Case cases[] = {
        {R"("9223377580")", R"("1")", false, 0},
        {"1e308", "1", false, 0},
        {R"("nan")", "1", false, 0},
        {R"("-inf")", "1", false, 0},
        {"4294967298", "1", false, 0},
        {"2", "1e308", true, 0},
        {"2", R"("2147483648")", true, 0},
        {"2", R"("inf")", true, 0},
        {R"("3")", "2147483647", true, 2147483647},
        {"4.9", R"("-2147483648")", true, -2147483648},
    };
    for (const Case& c : cases) {
        const std::string answer =
            std::string(R"({"status":1,"result":[{"isPrivate":"No","roomId":"7","players":)") +
            c.players + R"(,"playerCount":)" + c.playerCount + "}]}";
        RoomList list;
        // An empty result means the answer was read: a bad count costs that one room its place,
        // not the whole list.
        ASSERT_FALSE(list.Read(answer).has_value()) << answer;
        std::vector<RoomData> all;
        // Collects the rooms of each allowed player count, so a size of 1 also shows that the room
        // is not filed under two counts.
        for (int players = RoomList::kMinPlayers; players <= RoomList::kMaxPlayers; ++players) {
            all.insert(all.end(), list.rooms(players).begin(), list.rooms(players).end());
        }
        ASSERT_EQ(all.size(), c.listed ? 1u : 0u) << answer;
        if (c.listed) EXPECT_EQ(all[0].playercount, c.shownCount) << answer;
    }
}

TEST_F(RoomSelection, TheBackKeyClosesTheRoomsOverTheOpenScreenAndOpensTheMainMenu) {
    // Opened first so that the back key has a second screen to close besides the rooms.
    menu().ShowScreen(MainMenuScreens::Profile);
    loop.runFor(0.6);
    open(app::Gametype::Classic);
    answerRooms(json::array({room("1", 10, 2)}));
    ASSERT_EQ(menu().GetDestroyableScreen(), MainMenuScreens::ColorSelection);
    scene.pressBack();
    loop.runFor(1.0);
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::ColorSelection));
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Profile));
    EXPECT_EQ(menu().GetDestroyableScreen(), MainMenuScreens::MainMenu);
}

}  // namespace
}  // namespace ludo::online
