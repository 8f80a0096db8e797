/*
 * Builds matches of different modes and sizes and checks who sits where and what the board shows
 * for them. A table of cases covers seats, colours and offsets, with an absent expectation meaning
 * that the seat must be empty. The remaining tests use the fixture directly for the start-up
 * effects and for the parts of a player's panel that depend on the mode or game type. Seat 0
 * belongs to the user throughout.
 */
#include "core/sprite_names.h"
#include "match_scene_fixture.h"

namespace ludo::core::test {
namespace {

using app::BoardColors;

// The offset depends only on the seat, not on the colour or the number of players: 0, 39, 26 and
// 13 for seats 0 to 3, a quarter of the 52-cell ring apart.
struct SeatExpectation {
    std::string userId;
    std::string name;
    BoardColors color;
    int globalValue;
};

// An empty onlineIds list is what selects an offline match in the test, and only then does
// offlinePlayers matter for the expected seats.
struct SetupCase {
    const char* label;
    app::GameMode mode;
    BoardColors chosen;
    std::vector<std::string> onlineIds;  // players of an online match, in server order
    int offlinePlayers;
    std::array<std::optional<SeatExpectation>, 4> seats;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one from the fixture.
class BoardSetup : public MatchSceneTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(BoardSetup, SeatsTakeTheirPlayersColoursAndOffsets) {
    const SetupCase& c = GetParam();
    const MatchSetup setup{c.mode, c.offlinePlayers, c.chosen};
    InGameManager& manager = c.onlineIds.empty() ? Build(setup) : BuildOnline(setup, c.onlineIds);
    // Gives work scheduled during the build a moment to run before the scene is inspected.
    loop.runFor(0.05);
    EXPECT_EQ(manager.parts().boardImage->picture->sprite, sprites::Board(c.chosen));
    for (std::size_t i = 0; i < 4; ++i) {
        PlayerScript* seat = manager.playersScript[i];
        // An unused seat must have no player and no seat or panel object on the board; hiding them
        // would not be enough.
        if (!c.seats[i]) {
            EXPECT_EQ(seat, nullptr) << i;
            EXPECT_EQ(board->find("Seats/" + std::to_string(i)), nullptr) << i;
            EXPECT_EQ(board->find("Panels/" + std::to_string(i)), nullptr) << i;
            continue;
        }
        ASSERT_NE(seat, nullptr) << i;
        const SeatExpectation& e = *c.seats[i];
        EXPECT_EQ(seat->playerDetails.userId, e.userId) << i;
        EXPECT_EQ(seat->panel.userName->label(), e.name) << i;
        EXPECT_EQ(seat->boardColor, e.color) << i;
        EXPECT_EQ(seat->globalValue, e.globalValue) << i;
        EXPECT_EQ(seat->tokens[0]->object().child("Token")->picture->sprite,
                  sprites::Token(0, e.color))
            << i;
        // 57 way points give a token the positions 0 to 56.
        EXPECT_EQ(seat->wayPoints.size(), 57u);
        ExpectAt(seat->tokens[3]->object(), seat->tokens[3]->initialPos);
    }
}

const std::string kMe = MatchSceneTest::kUser;

// Colours run red, blue, yellow, green round the seats, starting from the chosen one: green in
// seat 0 puts red in seat 1 and blue in seat 2. In the online case the user is third in server
// order, so "a" is two places before them and takes seat 2, "b" takes seat 3, and seat 1 stays
// empty. Computer players are numbered in seat order, with ids counting up from -99.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoardSetup,
    ::testing::Values(
        SetupCase{"FourOfflineRed",
                  app::GameMode::OFFLINE,
                  BoardColors::RED,
                  {},
                  4,
                  {SeatExpectation{kMe, "You", BoardColors::RED, 0},
                   SeatExpectation{"-99", "CPU_1", BoardColors::BLUE, 39},
                   SeatExpectation{"-98", "CPU_2", BoardColors::YELLOW, 26},
                   SeatExpectation{"-97", "CPU_3", BoardColors::GREEN, 13}}},
        SetupCase{"TwoOfflineGreen",
                  app::GameMode::OFFLINE,
                  BoardColors::GREEN,
                  {},
                  2,
                  {SeatExpectation{kMe, "You", BoardColors::GREEN, 0}, std::nullopt,
                   SeatExpectation{"-99", "CPU_1", BoardColors::BLUE, 26}, std::nullopt}},
        SetupCase{"ThreeOffline",
                  app::GameMode::OFFLINE,
                  BoardColors::BLUE,
                  {},
                  3,
                  {SeatExpectation{kMe, "You", BoardColors::BLUE, 0},
                   SeatExpectation{"-99", "CPU_1", BoardColors::YELLOW, 39},
                   SeatExpectation{"-98", "CPU_2", BoardColors::GREEN, 26}, std::nullopt}},
        SetupCase{"ThreeOnlineUserThird",
                  app::GameMode::ONLINE,
                  BoardColors::YELLOW,
                  {"a", "b", kMe},
                  0,
                  {SeatExpectation{kMe, "name me", BoardColors::YELLOW, 0}, std::nullopt,
                   SeatExpectation{"a", "name a", BoardColors::RED, 26},
                   SeatExpectation{"b", "name b", BoardColors::BLUE, 13}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MatchSceneTest, OfflineSetUpLogsPracticeModeAndStopsTheMusic) {
    InGameManager& manager = Build({app::GameMode::OFFLINE, 2});
    // Compares the complete list, so a second or differently named event would fail as well.
    EXPECT_EQ(
        analytics.events,
        (std::vector<std::pair<std::string, std::string>>{{"PracticeMode", "PlayPracticeMode"}}));
    EXPECT_EQ(sounds.musicStops, 1);
    EXPECT_TRUE(manager.isBoardInitialised);
    EXPECT_TRUE(gameManager.matchDetails.winnersList.empty());
    EXPECT_EQ(store.getString("MatchDetails").has_value(), true);
}

TEST_F(MatchSceneTest, OfflinePanelsHideMobileLivesAndGiftsAndShowTheScoreOnlyInScoreTypes) {
    struct Case {
        app::Gametype type;
        bool scores;
    };
    for (const Case& c : {Case{app::Gametype::Classic, false}, Case{app::Gametype::Timer, true}}) {
        InGameManager& manager = Build({app::GameMode::OFFLINE, 2, BoardColors::BLUE, c.type});
        PlayerScript& user = *manager.playersScript[0];
        EXPECT_FALSE(user.panel.mobile->active());
        EXPECT_FALSE(user.panel.lifeContainer->active());
        EXPECT_FALSE(user.panel.giftButton->active());
        EXPECT_FALSE(user.panel.chatButton->active());
        EXPECT_EQ(user.scoreText->active(), c.scores);
        EXPECT_EQ(manager.parts().matchClockBox->active(), c.type == app::Gametype::Timer);
        // In a Timer match the tokens start on the first way point, not at their initial places,
        // so position 0 and the location on the board are both checked.
        if (c.type == app::Gametype::Timer) {
            ExpectAt(user.tokens[1]->object(), user.wayPoints[0].pos);
            EXPECT_EQ(user.tokens[1]->currentPos, 0);
        }
        // The next pass builds another match in the same fixture, so the old board is removed, the
        // pointer to it cleared, and the loop run briefly before that happens.
        board->destroy();
        board = nullptr;
        loop.runFor(0.05);
    }
}

TEST_F(MatchSceneTest, OnlinePanelsMaskMobileNumbersAndShowTheServersLives) {
    InGameManager& manager = BuildOnline({}, {kUser, "x"});
    PlayerScript& user = *manager.playersScript[0];
    // With two players the opponent sits opposite the user in seat 2, and seat 1 is empty.
    PlayerScript& other = *manager.playersScript[2];
    // The user's own number keeps its first two and last two digits, while the opponent's label
    // shows no digit at all.
    EXPECT_EQ(user.panel.mobile->label(), "98******10");
    EXPECT_EQ(other.panel.mobile->label(), "******");
    // Has to hold before the images are indexed. The three pictures stand for two lives left and
    // one lost, filled from the front.
    ASSERT_EQ(other.lifeImages.size(), 3u);
    EXPECT_EQ(other.lifeImages[0]->picture->sprite, sprites::kFilledLife);
    EXPECT_EQ(other.lifeImages[1]->picture->sprite, sprites::kFilledLife);
    EXPECT_EQ(other.lifeImages[2]->picture->sprite, sprites::kEmptyLife);
    EXPECT_FALSE(other.panel.giftButton->active());
    EXPECT_TRUE(user.panel.giftButton->active());
}

}  // namespace
}  // namespace ludo::core::test
