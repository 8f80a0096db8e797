/*
 * Checks what the end of a match shows, counts and reports, for both forms of the result screen.
 * finishMatch writes the match record, gives the fake match the same seats, enters the match and
 * opens the winner screen. That opening makes the result: it fills the texts, raises one counter,
 * uploads the progress and stops the game. Prize, entry and earlier counts must therefore be set
 * before finishMatch is called, and the tests only read afterwards.
 */
#include <nlohmann/json.hpp>

#include "app/records/player_progress_data.h"
#include "match_ui/match_result.h"
#include "match_ui/match_scene_fixture.h"
#include "match_ui/winning_screen_manager.h"
#include "match_ui/zendari/winner_screen_manager.h"

namespace ludo::match_ui {
namespace {

using app::GameMode;
using app::InGameScreens;
using app::MatchCounters;

// Sets up a finished match of `mode` whose seats are `players` (user id, name) and whose
// finishing order is `winners`; the signed-in user is "u1".
class ResultScreenFixture : public testing::MatchSceneFixture {
  protected:
    // Prize and entry amounts are not parameters; they stay as the test left them in the record.
    // The user id is set here because winning is judged by comparing it with the finishing order.
    void finishMatch(GameMode mode, const std::vector<std::pair<std::string, std::string>>& players,
                     std::vector<std::string> winners, bool quick = false) {
        controller->SetUserId("u1");
        controller->GetPlayerPersonalDetails().userName = "Asha";
        app::MatchDetails& record = controller->GetMatchDetails();
        record.gameMode = mode;
        record.isQuickMode = quick;
        record.numberOfPlayers = static_cast<int>(players.size());
        // A test may finish several matches with one controller, and without this the seats of the
        // earlier match would stay in the list.
        record.playerDetails.clear();
        for (const auto& [id, name] : players) {
            app::PlayerDetails seat;
            seat.userId = id;
            seat.userName = name;
            record.playerDetails.push_back(seat);
            // The sprite name carries the user id, so seat "b3" gives "seat/b3" and a picture in a
            // row can be traced to its player.
            match.seats[id] = {name, platform::SpriteRef{"seat/" + id, nullptr}};
        }
        record.winnersList = std::move(winners);
        enterMatch();
        // In online and friends matches the start may already have opened a screen in Layer1.
        // WinnerScreen uses the same layer and takes its place.
        ui().ShowScreen(InGameScreens::WinnerScreen);
    }
    platform::SceneObject* result(const std::string& path) {
        return screenAt(1, "WinnerScreen/Card/" + path);
    }
    int counter(GameMode mode, MatchCounters column) const {
        return controller->playerProgressData.count(mode, column);
    }
    // Decodes twice: the body is JSON, and its playerProgress field is a string that holds the
    // record in encoded form. There must be at least one upload, and the latest one is read.
    app::PlayerProgressData uploadedProgress() const {
        const auto body = nlohmann::json::parse(uploads.back());
        return app::readPlayerProgressData(body["playerProgress"].get<std::string>())
            .record.value();
    }
};

class SummaryResult : public ResultScreenFixture {
  protected:
    // SetUp asks for this form when it registers the templates, so it is settled before a match is
    // entered.
    WinnerScreenForm winnerScreenForm() const override { return WinnerScreenForm::Summary; }
};

// Keeps the base fixture's RankedList form; the separate type gives these tests their own group.
class RankedResult : public ResultScreenFixture {};

TEST(MatchResultRules, TheUserWinsOnlyWhenFirstInTheFinishingOrder) {
    app::MatchDetails match;
    EXPECT_FALSE(MatchResult::IsWinner(match, "u1"));
    // Having finished is not enough: "u1" in second place is still no winner, and neither is
    // anyone when the list is empty.
    match.winnersList = {"-99", "u1"};
    EXPECT_FALSE(MatchResult::IsWinner(match, "u1"));
    match.winnersList = {"u1"};
    EXPECT_TRUE(MatchResult::IsWinner(match, "u1"));
}

TEST(MatchResultRules, EachResultCountsInItsOwnColumn) {
    struct Case {
        bool quick;
        bool won;
        MatchCounters column;
    };
    const Case cases[] = {{false, true, MatchCounters::ClassicWin},
                          {true, true, MatchCounters::QuickWin},
                          {false, false, MatchCounters::ClassicLose},
                          {true, false, MatchCounters::QuickLose}};
    for (const Case& c : cases) {
        app::PlayerProgressData progress;
        MatchResult::AddToCounters(progress, GameMode::PlAY_WITH_FRIENDS, c.quick, c.won);
        app::PlayerProgressData expected;
        expected.count(GameMode::PlAY_WITH_FRIENDS, c.column) = 1;
        // Compares whole records, so a count that lands in a second column or another mode fails
        // as well as a missing one.
        EXPECT_EQ(progress, expected);
    }
}

TEST_F(SummaryResult, AnOfflineMatchWonByTheComputerIsALoss) {
    finishMatch(GameMode::OFFLINE, {{"u1", "You"}, {"-99", "CPU_1"}}, {"-99"});
    EXPECT_EQ(result("MessageText")->label(), "You Lose");
    EXPECT_EQ(result("HeadingText")->label(), "Better Luck");
    EXPECT_TRUE(result("OfflineModeScreen")->active());
    EXPECT_FALSE(result("OnlineModeScreen")->active());
    EXPECT_FALSE(result("TournamentModeScreen")->active());
    // This form lists finishers only. There are two seats but one finisher, so Row0 is filled and
    // Row1 is hidden.
    EXPECT_TRUE(result("OfflineModeScreen/Row0")->active());
    EXPECT_EQ(result("OfflineModeScreen/Row0/Name")->label(), "CPU_1");
    EXPECT_FALSE(result("OfflineModeScreen/Row1")->active());

    EXPECT_EQ(counter(GameMode::OFFLINE, MatchCounters::ClassicLose), 1);
    EXPECT_EQ(counter(GameMode::OFFLINE, MatchCounters::ClassicWin), 0);
    // Exactly one upload and one stop are expected, so opening the result must not run its closing
    // work twice.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploadedProgress().count(GameMode::OFFLINE, MatchCounters::ClassicLose), 1);
    EXPECT_EQ(match.stops, 1);
}

TEST_F(SummaryResult, AnOfflineMatchWonByTheUserIsAWin) {
    // Three seats but two finishers: the rows show "You" and "CPU_2" in finishing order, and
    // CPU_1, who did not finish, gets none.
    finishMatch(GameMode::OFFLINE, {{"u1", "You"}, {"-99", "CPU_1"}, {"-98", "CPU_2"}},
                {"u1", "-98"});
    EXPECT_EQ(result("MessageText")->label(), "You win");
    EXPECT_EQ(result("HeadingText")->label(), "Congratulations");
    EXPECT_EQ(result("OfflineModeScreen/Row0/Name")->label(), "You");
    EXPECT_EQ(result("OfflineModeScreen/Row1/Name")->label(), "CPU_2");
    EXPECT_FALSE(result("OfflineModeScreen/Row2")->active());
    EXPECT_EQ(counter(GameMode::OFFLINE, MatchCounters::ClassicWin), 1);
    EXPECT_EQ(uploadedProgress().count(GameMode::OFFLINE, MatchCounters::ClassicWin), 1);
}

TEST_F(SummaryResult, AFinisherWithoutASeatGetsNoRow) {
    // "ghost" is missing from the seats, so the lookup yields nothing and the row stays hidden.
    // The match still counts, as a loss, because the first finisher is not the user.
    finishMatch(GameMode::LOCAL_PLAYER, {{"u1", "Player 1"}, {"-99", "Player 2"}}, {"ghost"});
    EXPECT_FALSE(result("OfflineModeScreen/Row0")->active());
    EXPECT_EQ(result("MessageText")->label(), "You Lose");
    EXPECT_EQ(counter(GameMode::LOCAL_PLAYER, MatchCounters::ClassicLose), 1);
}

TEST_F(SummaryResult, AnOnlineQuickWinShowsTheCrownThePrizeAndTheNewWinCount) {
    controller->GetMatchDetails().winnigAmount = "90";
    controller->GetMatchDetails().entryAmount = "50";
    // Starts from 4 quick wins. The screen must show 5, so the new win has to be counted before
    // the text is filled.
    controller->playerProgressData.count(GameMode::ONLINE, MatchCounters::QuickWin) = 4;
    finishMatch(GameMode::ONLINE, {{"u1", "Asha"}, {"b7", "Ravi"}}, {"u1"}, true);
    EXPECT_TRUE(result("OnlineModeScreen")->active());
    EXPECT_TRUE(result("OnlineModeScreen/Profile/Crwon")->active());
    EXPECT_EQ(result("OnlineModeScreen/Profile/Coins")->label(), "+90");
    EXPECT_EQ(result("OnlineModeScreen/Profile/Name")->label(), "Asha");
    EXPECT_EQ(result("OnlineModeScreen/Wins/Text")->label(), "5");
    EXPECT_EQ(result("OnlineModeScreen/Lose/Text")->label(), "0");
    EXPECT_EQ(counter(GameMode::ONLINE, MatchCounters::QuickWin), 5);
}

TEST_F(SummaryResult, AnOnlineLossShowsTheEntryLost) {
    controller->GetMatchDetails().winnigAmount = "90";
    controller->GetMatchDetails().entryAmount = "50";
    finishMatch(GameMode::PlAY_WITH_FRIENDS, {{"u1", "Asha"}, {"b7", "Ravi"}}, {"b7"});
    EXPECT_FALSE(result("OnlineModeScreen/Profile/Crwon")->active());
    // A loss shows the entry of 50 with a minus sign, not the prize of 90 that a win would show
    // with a plus.
    EXPECT_EQ(result("OnlineModeScreen/Profile/Coins")->label(), "-50");
    EXPECT_EQ(result("MessageText")->label(), "You Lose");
    EXPECT_EQ(result("HeadingText")->label(), "Better Luck");
    EXPECT_EQ(result("OnlineModeScreen/Lose/Text")->label(), "1");
}

TEST_F(SummaryResult, ATournamentRoundShowsItsOwnTexts) {
    finishMatch(GameMode::TOURNAMENT, {{"u1", "Asha"}, {"b7", "Ravi"}}, {"u1"});
    EXPECT_TRUE(result("TournamentModeScreen")->active());
    // The tournament heading ends with an exclamation mark, while the other modes use
    // "Congratulations" without one.
    EXPECT_EQ(result("HeadingText")->label(), "Congratulations!");
    EXPECT_EQ(result("MessageText")->label(), "You win");
    EXPECT_EQ(result("TournamentModeScreen/Message")->label(),
              "You won this round. Go ahed in same contest and check status.");
    EXPECT_EQ(result("TournamentModeScreen/Wins/Text")->label(), "1");
    // Tournament results are counted like the others but send no analytics event.
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(SummaryResult, BackAndHomeLeaveForTheLudoMenuOnce) {
    finishMatch(GameMode::OFFLINE, {{"u1", "You"}, {"-99", "CPU_1"}}, {"u1"});
    loop.runFor(0.5);
    press(result("HomeButton"));
    // Pressed with no time passing after Home, so it must not add a second departure.
    press(result("BackButton"));
    EXPECT_EQ(match.leftFor, (std::vector{app::MainMenuScreens::LudoMenu}));
}

TEST_F(RankedResult, FinishersComeFirstInOrderThenTheOthersInSeatOrder) {
    controller->GetMatchDetails().winnigAmount = "72";
    // b3 and u1 finished and take the first two rows. The rest follow in seat order, b2 before b4,
    // although neither finished.
    finishMatch(GameMode::ONLINE,
                {{"u1", "Asha"}, {"b2", "Ravi"}, {"b3", "Meena"}, {"b4", "Kiran"}}, {"b3", "u1"});
    struct Row {
        const char* rank;
        const char* name;
        const char* amount;
        bool background;
    };
    // Only the first row carries the prize; second place reads "Loser" like the rest. The one row
    // without a background here is Asha's, the signed-in user.
    const Row expected[] = {{"1st", "Meena", "72", true},
                            {"2nd", "Asha", "Loser", false},
                            {"3rd", "Ravi", "Loser", true},
                            {"4th", "Kiran", "Loser", true}};
    for (int i = 0; i < 4; ++i) {
        const std::string row = "List/Row" + std::to_string(i) + "/";
        EXPECT_EQ(result(row + "TxtRank")->label(), expected[i].rank) << i;
        EXPECT_EQ(result(row + "TxtName")->label(), expected[i].name) << i;
        EXPECT_EQ(result(row + "TxtWinAmount")->label(), expected[i].amount) << i;
        EXPECT_EQ(result("List/Row" + std::to_string(i))->picture.has_value(),
                  expected[i].background)
            << i;
    }
    // Rows are created to match the seats, so a fifth one does not exist at all, whereas the
    // summary form keeps its spare rows and hides them.
    EXPECT_EQ(result("List/Row4"), nullptr);
    EXPECT_EQ(result("List/Row0/ProfilePanel/ImgProfilePic")->picture->sprite, "seat/b3");
    EXPECT_EQ(result("List/Row3/ProfilePanel/ImgProfilePic")->picture->sprite, "seat/b4");
    // The banner follows the same rule as the counters: the user came second, so this is a loss.
    EXPECT_TRUE(result("loss_image")->active());
    EXPECT_FALSE(result("win_image")->active());
    // A later row has a smaller y than the one before it.
    EXPECT_LT(result("List/Row1")->position.y, result("List/Row0")->position.y);
    EXPECT_EQ(counter(GameMode::ONLINE, MatchCounters::ClassicLose), 1);
}

TEST_F(RankedResult, AnOfflineWinShowsTheWinBannerAndTheUsersPicture) {
    // The signed-in user's row takes this sprite instead of the seat's "seat/u1". It has to be set
    // before finishMatch, which fills the rows.
    app::GlobalGameManager::userProfileSprite = platform::SpriteRef{"user_icon/Avatar2", nullptr};
    finishMatch(GameMode::OFFLINE, {{"u1", "You"}, {"-99", "CPU_1"}}, {"u1"});
    EXPECT_TRUE(result("win_image")->active());
    EXPECT_FALSE(result("loss_image")->active());
    EXPECT_EQ(result("List/Row0/TxtName")->label(), "You");
    EXPECT_EQ(result("List/Row0/TxtRank")->label(), "1st");
    EXPECT_EQ(result("List/Row0/ProfilePanel/ImgProfilePic")->picture->sprite, "user_icon/Avatar2");
    EXPECT_EQ(result("List/Row1/TxtName")->label(), "CPU_1");
    EXPECT_EQ(result("List/Row1/TxtRank")->label(), "2nd");
    EXPECT_EQ(counter(GameMode::OFFLINE, MatchCounters::ClassicWin), 1);
    EXPECT_EQ(uploadedProgress().count(GameMode::OFFLINE, MatchCounters::ClassicWin), 1);
    // The sprite is static and would otherwise show up in later tests.
    app::GlobalGameManager::userProfileSprite = {};
}

TEST_F(RankedResult, AnOfflineLossCountsALoss) {
    finishMatch(GameMode::OFFLINE, {{"u1", "You"}, {"-99", "CPU_1"}}, {"-99"});
    // The computer's win puts it in the first row, and the user, who never finished, follows from
    // the seat list as "Loser".
    EXPECT_TRUE(result("loss_image")->active());
    EXPECT_EQ(result("List/Row0/TxtName")->label(), "CPU_1");
    EXPECT_EQ(result("List/Row1/TxtName")->label(), "You");
    EXPECT_EQ(result("List/Row1/TxtWinAmount")->label(), "Loser");
    EXPECT_EQ(counter(GameMode::OFFLINE, MatchCounters::ClassicLose), 1);
    EXPECT_EQ(match.stops, 1);
}

TEST_F(RankedResult, ATournamentListsNobodyButStillCountsAndUploads) {
    finishMatch(GameMode::TOURNAMENT, {{"u1", "Asha"}, {"b2", "Ravi"}}, {"b2"}, true);
    // The list stays empty although there are seats and a finisher. The result is still counted,
    // as a quick loss because the match was a quick one and b2 came first.
    EXPECT_EQ(result("List/Row0"), nullptr);
    EXPECT_EQ(counter(GameMode::TOURNAMENT, MatchCounters::QuickLose), 1);
    EXPECT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(RankedResult, TheEndOfEveryModeGoesToTheAnalyticsHook) {
    struct Case {
        GameMode mode;
        bool won;
        testing::RecordedEvent event;
    };
    // Both offline modes share one event name. The online event alone carries a second parameter,
    // "source", after the outcome.
    const Case cases[] = {
        {GameMode::OFFLINE, true, {"PracticeMode", "PracticeModeEnd", {"win"}}},
        {GameMode::LOCAL_PLAYER, false, {"PracticeMode", "PracticeModeEnd", {"lose"}}},
        {GameMode::ONLINE,
         true,
         {"Online_Multiplayer", "OnlineMultiplayer_End", {"win", "source"}}},
        {GameMode::PlAY_WITH_FRIENDS,
         false,
         {"Play_With_Friends", "PlayWithFriends_End", {"lose"}}},
    };
    for (const Case& c : cases) {
        // The recorder lives through all the cases, so it is emptied to make the count of one hold
        // for each match.
        analytics.events.clear();
        // Only the winner is put in the finishing order, so "u1" gives "win" and "b2" gives
        // "lose".
        finishMatch(c.mode, {{"u1", "Asha"}, {"b2", "Ravi"}}, {c.won ? "u1" : "b2"});
        ASSERT_EQ(analytics.events.size(), 1u);
        EXPECT_EQ(analytics.events[0].event, c.event.event);
        EXPECT_EQ(analytics.events[0].parameter, c.event.parameter);
        EXPECT_EQ(analytics.events[0].params, c.event.params);
    }
}

TEST_F(RankedResult, TheBackKeyOnTheResultLeavesForTheLudoMenu) {
    finishMatch(GameMode::OFFLINE, {{"u1", "You"}, {"-99", "CPU_1"}}, {"u1"});
    // Lets the half-second tap lock pass, since the back key is held by it too.
    loop.runFor(0.5);
    scene.pressBack();
    EXPECT_EQ(match.leftFor, (std::vector{app::MainMenuScreens::LudoMenu}));
}

}  // namespace
}  // namespace ludo::match_ui
