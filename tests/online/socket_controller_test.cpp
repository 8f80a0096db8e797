/*
 * Tests the socket client of an online match against a fake server, moving time on by running the
 * main loop. A recording match handler notes what the client passes on as short texts, and the
 * hooks collect messages, button actions and returns to the menu. Outgoing requests and most match
 * events wait in queues that are worked off one entry every 0.2 seconds, so run times are chosen
 * to end between two ticks. Tests usually call `start`, run half a second until connection and
 * join are done, and then look at the step they are about.
 */
#include "online/socket_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "app/records/log_capture.h"
#include "fake_socket_server.h"
#include "online/match_event_handler.h"
#include "online/socket_route.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/scene/template_registry.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::online {
namespace {

using testing::FakeSocketServer;

// The match as the socket client sees it: every event it gets, in order. It overrides
// every operation of `MatchEventHandler`, so an operation added there for a new event
// leaves it abstract and this file does not compile until the event is handled here too
// (as `OnlineMatchDriver` does not).
class RecordingMatch final : public MatchEventHandler {
  public:
    bool matchControllerExists() const override { return true; }
    void OnPlayerDataFound(const PlayerData& data) override {
        handled.push_back("player " + std::to_string(data.players.size()));
    }
    void OnMatchStartCountDownFound(const Countdown& left) override {
        handled.push_back("start " + left.text);
    }
    void OnPlayerTurnCountDownFound(const Countdown& left) override {
        handled.push_back("countdown " + left.text);
    }
    void OnDiceResultFound(const DiceResult& result) override {
        handled.push_back("dice " + result.userId + " " + std::to_string(result.diceNumber));
    }
    void OnTokenMoveEventFound(const TokenMoveResult& result) override {
        handled.push_back("move " + result.userId + " " + std::to_string(result.tokenIndex));
    }
    // Counted apart from `handled`, so that a flood of chat does not blur the order of the match
    // events.
    void OnMessageFound(const ChatMessage&) override { ++chats; }
    void OnBotFound(const ServerText& text) override { handled.push_back("bot " + text.text); }

    std::vector<std::string> handled;
    int chats = 0;
};

// A row of the route table names its reader and its handler, and the handler must take
// what the reader reads: a row with another record's handler, or with none, does not
// compile.
template <typename Reader, typename Handler>
concept RowCompiles = requires(Reader reader, Handler handler) {
    // Inside a requires expression the call is checked for validity and not run, so a row that
    // does not fit makes the concept false instead of stopping the build.
    route("newEvent", SocketEvetns::NULL_EVENT, Delivery::Queued, reader, handler);
};
// The fitting pair has to be accepted; without this check the two refusals below would also hold
// if the concept were false for everything.
static_assert(
    RowCompiles<decltype(&readDiceResult), decltype(&MatchEventHandler::OnDiceResultFound)>);
static_assert(
    !RowCompiles<decltype(&readDiceResult), decltype(&MatchEventHandler::OnTokenMoveEventFound)>);
static_assert(!RowCompiles<decltype(&readDiceResult), std::nullptr_t>);

class SocketControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<app::GlobalGameManager>(scene, store);
        game->SetUserId("12");
        game->matchDetails.gameMode = app::GameMode::ONLINE;
        game->matchDetails.roomId = "r1";
        game->matchDetails.entryAmount = "10";
        settings.matchClassic = {"http", "127.0.0.1", 3002, ""};
        settings.matchMoves36 = {"http", "127.0.0.1", 3003, ""};
        settings.matchLudoEkGoti = {"http", "127.0.0.1", 3004, ""};
        // Shares its port with the Moves36 server and differs in the host, so a mix-up of the two
        // shows in the address.
        settings.tournament = {"http", "127.0.0.2", 3003, ""};
        // The button's action is kept rather than run, so a test decides if and when the button is
        // pressed.
        hooks.showMessage = [this](const std::string& text, const std::string& button,
                                   std::function<void()> action) {
            messages.push_back(text + " [" + button + "]");
            messageAction = std::move(action);
        };
        // Keeps the action of the first button, which is Retry in the give-up message; the second
        // action is dropped.
        hooks.showTwoButtonMessage = [this](const std::string& text, const std::string& a,
                                            std::function<void()> first, const std::string& b,
                                            std::function<void()>) {
            messages.push_back(text + " [" + a + "|" + b + "]");
            retry = std::move(first);
        };
        hooks.returnToLudoMenu = [this] { ++returnsToMenu; };
    }

    // Hands over the handler before `StartUp`, so it is in place when the first event arrives.
    // Hooks and game data that a test wants from the beginning must be set before this call.
    // Calling it again replaces the previous controller, which is destroyed after the new one has
    // been constructed.
    SocketController& start() {
        controller = std::make_unique<SocketController>(*game, settings, server.factory(),
                                                        reachability, hooks);
        controller->setMatchHandler(&match);
        controller->StartUp();
        return *controller;
    }

    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    std::unique_ptr<app::GlobalGameManager> game;
    app::DeploymentSettings settings;
    FakeSocketServer server;
    platform::FixedReachability reachability{true};
    SocketControllerHooks hooks;
    RecordingMatch match;
    std::vector<std::string>& handled = match.handled;
    // Declared after the game, server, reachability, hooks and match it works with. Members are
    // destroyed in reverse order, so the controller goes before them.
    std::unique_ptr<SocketController> controller;
    std::vector<std::string> messages;
    std::function<void()> messageAction;
    std::function<void()> retry;
    int returnsToMenu = 0;
};

TEST_F(SocketControllerTest, ServerIsChosenByModeAndGameType) {
    struct Case {
        app::GameMode mode;
        app::Gametype type;
        std::string url;
    };
    // Timer shares the server of Classic, and playing with friends picks its server by game type
    // just as online play does. In a tournament the mode wins: Moves36 goes to the tournament
    // server and not to its own.
    const Case cases[] = {
        {app::GameMode::ONLINE, app::Gametype::Classic, "http://127.0.0.1:3002/socket.io/"},
        {app::GameMode::ONLINE, app::Gametype::Timer, "http://127.0.0.1:3002/socket.io/"},
        {app::GameMode::PlAY_WITH_FRIENDS, app::Gametype::Moves36,
         "http://127.0.0.1:3003/socket.io/"},
        {app::GameMode::ONLINE, app::Gametype::LudoEkGoti, "http://127.0.0.1:3004/socket.io/"},
        {app::GameMode::TOURNAMENT, app::Gametype::Moves36, "http://127.0.0.2:3003/socket.io/"},
    };
    SocketController& socket = start();
    for (const auto& c : cases) {
        // The address follows the current mode and type at each call, so no new start is needed
        // between cases.
        game->matchDetails.gameMode = c.mode;
        game->_gametype_play = c.type;
        EXPECT_EQ(socket.serverUrl(), c.url);
    }
}

TEST_F(SocketControllerTest, FirstConnectionAnnouncesTheUserAndJoinsTheRoom) {
    SocketController& socket = start();
    EXPECT_EQ(socket.GetSocketState(), SocketState::Connecting);
    // Short enough to see the first announcement alone; the second one and the join follow within
    // the next 0.4 seconds.
    loop.runFor(0.05);
    ASSERT_EQ(server.events(), (std::vector<std::string>{"connnectsenduserid"}));
    EXPECT_EQ(server.emitted[0].argument.dump(), R"({"userId":"12","socketId":"sock1"})");
    loop.runFor(0.4);
    EXPECT_EQ(socket.GetSocketState(), SocketState::WaitingForOpponent);
    ASSERT_EQ(server.events(),
              (std::vector<std::string>{"connnectsenduserid", "connnectsenduserid", "joinRoom"}));
    // Comparing the dumped text fixes the order of the keys as well as the values. The room id r1
    // is sent a second time as tournamentId, and values that were not set go out as null rather
    // than being left out.
    EXPECT_EQ(
        server.emitted[2].argument.dump(),
        R"({"userId":"12","roomId":"r1","players":"2","color":"Blue","type":"Real","gameMode":"Classic",)"
        R"("value":"10","isFree":"No","playerType":"Real","tournamentId":"r1","currentRound":"0",)"
        R"("remainingTable":null,"RoomType":null,"RoomTime":null})");
}

TEST_F(SocketControllerTest, QueuedRequestsLeaveFifthOfASecondApartEachAfterAnAnnouncement) {
    SocketController& socket = start();
    loop.runFor(0.5);
    server.emitted.clear();
    // Set before the requests, because the roll and the move carry the table id.
    socket.SetTableId("T9");
    socket.SendDiceRequest(app::DiceNumber::SIX, false);
    socket.SendTokenMoveEvent("active", 2, true);
    socket.LeaveTable();
    loop.runFor(1.0);
    // The roll and the move each follow an announcement, while leaving the table goes out without
    // one.
    ASSERT_EQ(server.events(),
              (std::vector<std::string>{"connnectsenduserid", "diceRoll", "connnectsenduserid",
                                        "moveToken", "leftFromTable"}));
    // Measured from request to request: positions 1, 3 and 4 in the list, skipping the
    // announcement at 2.
    EXPECT_NEAR(server.emitted[3].time - server.emitted[1].time, 0.2, 1e-6);
    EXPECT_NEAR(server.emitted[4].time - server.emitted[3].time, 0.2, 1e-6);
    EXPECT_EQ(
        server.emitted[1].argument.dump(),
        R"({"isTest":"Yes","diceNumber":6,"tableId":"T9","userId":"12","playerType":"Real","is_automove":false})");
    EXPECT_EQ(
        server.emitted[3].argument.dump(),
        R"({"status":"active","tokenIndex":2,"tableId":"T9","userId":"12","playerType":"Real","isautomove":true})");
    // Leaving carries no payload.
    EXPECT_EQ(server.emitted[4].argument, "");
    // The table id given to the socket is also written to the match record.
    EXPECT_EQ(game->matchDetails.tableId, "T9");
}

TEST_F(SocketControllerTest, RequestsGoOutEvenWhileTheConnectionIsNotOpen) {
    // Set before the start, so that no connection ever opens. The request still leaves on the
    // first tick of the queue, and no announcement goes with it.
    server.reachable = false;
    SocketController& socket = start();
    socket.LeaveTable();
    loop.runFor(0.25);
    EXPECT_EQ(server.events(), (std::vector<std::string>{"leftFromTable"}));
}

TEST_F(SocketControllerTest, EventsAreHandledOnePerTickInArrivalOrder) {
    start();
    loop.runFor(0.5);
    server.latest->serverSends("diceResult",
                               nlohmann::json::array({{{"userId", "7"}, {"diceNumber", 3}}}));
    server.latest->serverSends(
        "moveTokenResult",
        nlohmann::json::array({{{"userId", "7"}, {"tokenIndex", 1}, {"diceNum", 3}}}));
    server.latest->serverSends("isBotWinner", nlohmann::json::array({"No"}));
    // Unreadable: it takes its turn and reaches nobody.
    server.latest->serverSends("diceResult",
                               nlohmann::json::array({{{"userId", "7"}, {"diceNumber", 9}}}));
    server.latest->serverSends("playerObject", nlohmann::json::array({nlohmann::json::array()}));
    server.latest->serverSends("roomRoundWaiting", nlohmann::json::array({100}));
    // Number of handled events after each of five ticks. The unreadable throw, a 9 on a die, uses
    // up the fourth tick and adds nothing, so the count stays at 3 before the player list makes it
    // 4.
    const std::size_t handledAfterTick[] = {1, 2, 3, 3, 4};
    // A small offset that keeps the checks below away from the moment of a tick.
    loop.runFor(0.01);
    for (std::size_t count : handledAfterTick) {
        loop.runFor(0.2);
        ASSERT_EQ(handled.size(), count);
    }
    // The bot event is passed on as the text of its whole argument array, brackets included. The
    // round clock sent last appears nowhere here, and the queue is still empty after five ticks,
    // so it took no turn.
    EXPECT_EQ(handled,
              (std::vector<std::string>{"dice 7 3", "move 7 1", R"(bot ["No"])", "player 0"}));
    EXPECT_TRUE(controller->socketResponse.empty());
}

// Counts how often `line` occurs in `text`. Each search starts one character after the last hit,
// so overlapping hits count too; without a hit the result is 0.
std::size_t occurrences(const std::string& text, const std::string& line) {
    std::size_t count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

TEST_F(SocketControllerTest, AnEventWithoutARouteIsLoggedOnceCountedEveryTimeAndHoldsUpNothing) {
    const ::ludo::testing::LogCapture log;
    start();
    loop.runFor(0.5);
    server.latest->serverSends("newEvent", nlohmann::json::array({1}));
    server.latest->serverSends("diceResult",
                               nlohmann::json::array({{{"userId", "7"}, {"diceNumber", 3}}}));
    server.latest->serverSends("newEvent", nlohmann::json::array({2}));
    server.latest->serverSends("otherEvent", nlohmann::json::array());
    // Read before the loop runs again, so the counting happens on arrival: two of newEvent and one
    // of otherEvent make 3, although each name is logged once.
    EXPECT_EQ(controller->unroutedEvents(), 3u);
    EXPECT_EQ(occurrences(log.text(), "Socket event without a route, ignored = newEvent\n"), 1u)
        << log.text();
    EXPECT_EQ(occurrences(log.text(), "Socket event without a route, ignored = otherEvent\n"), 1u)
        << log.text();
    // Time for a single turn of the queue. The throw gets it although an unrouted event came
    // first, so such events are not queued.
    loop.runFor(0.11);
    EXPECT_EQ(handled, (std::vector<std::string>{"dice 7 3"}));
    EXPECT_TRUE(controller->socketResponse.empty());
}

TEST_F(SocketControllerTest, EveryEventOfTheProtocolHasARoute) {
    const ::ludo::testing::LogCapture log;
    // An event added to the protocol needs an entry here as well as a row in the route table, or
    // this test does not cover it.
    const char* events[] = {"playerObject",      "singlePlayerObj",    "startRoundWaiting",
                            "rollDiceTimer",     "diceResult",         "moveTokenResult",
                            "userReconnectMsg",  "sendMessage",        "getPrivateRoomDetails",
                            "isBotWinner",       "onlinePlayerCount",  "sessionMessage",
                            "getPendingMatches", "receiveJoinRequest", "approveJoinRequest",
                            "roomRoundWaiting",  "reconnect",          "reconnecting",
                            "reconnect_attempt", "reconnect_failed"};
    start();
    loop.runFor(0.5);
    // The same argument goes to each event, readable for it or not: the test is about finding a
    // route, which is decided on arrival and before any reading.
    for (const char* event : events)
        server.latest->serverSends(event, nlohmann::json::array({"Reconnect Success"}));
    EXPECT_EQ(controller->unroutedEvents(), 0u);
    EXPECT_EQ(occurrences(log.text(), "without a route"), 0u) << log.text();
}

TEST_F(SocketControllerTest, PrivateRoomEventsAndTheLibraryReconnectAreHandledAsTheyArrive) {
    std::vector<std::string> received;
    // Makes a hook that writes its name and arguments to `received`. The list is captured by
    // reference and the name is a pointer to a literal, so both remain valid for as long as the
    // test runs the hooks.
    auto record = [&received](const char* name) {
        return [&received, name](const nlohmann::json& arguments) {
            received.push_back(std::string(name) + " " + arguments.dump());
        };
    };
    hooks.onPendingMatches = record("pending");
    hooks.onJoinRequest = record("request");
    hooks.onJoinApproved = record("approved");
    start();
    loop.runFor(0.5);
    server.emitted.clear();
    const nlohmann::json table = nlohmann::json::array({{{"tableId", "T3"}}});
    server.latest->serverSends("getPendingMatches",
                               nlohmann::json::array({nlohmann::json::array()}));
    server.latest->serverSends("receiveJoinRequest", table);
    server.latest->serverSends("approveJoinRequest", table);
    server.latest->serverSends("reconnect", nlohmann::json::array());
    // The loop has not run since the events were sent, so the three hooks were called directly and
    // not from the queue.
    EXPECT_EQ(received, (std::vector<std::string>{"pending [[]]", R"(request [{"tableId":"T3"}])",
                                                  R"(approved [{"tableId":"T3"}])"}));
    // The library's own reconnect event is answered with a fresh announcement of the user.
    EXPECT_EQ(server.events(), (std::vector<std::string>{"connnectsenduserid"}));
    EXPECT_TRUE(controller->socketResponse.empty());
}

TEST_F(SocketControllerTest, ACountdownTickingFiveTimesASecondTakesOneTurnOfThePumpAtATime) {
    start();
    loop.runFor(0.5);
    // Ten values, 16 down to 7, arrive before the loop runs, and a 6 follows behind the throw.
    // They share one queue entry that keeps its place in front, so twelve events need two turns.
    for (int left = 16; left > 6; --left)
        server.latest->serverSends("rollDiceTimer", nlohmann::json::array({left}));
    server.latest->serverSends("diceResult",
                               nlohmann::json::array({{{"userId", "7"}, {"diceNumber", 3}}}));
    server.latest->serverSends("rollDiceTimer", nlohmann::json::array({6}));
    loop.runFor(0.41);
    // The countdown still waiting took the newest value; the throw was not held up.
    EXPECT_EQ(handled, (std::vector<std::string>{"countdown 6", "dice 7 3"}));
    EXPECT_TRUE(controller->socketResponse.empty());
}

TEST_F(SocketControllerTest, AChatFloodIsCappedAndNeverDelaysTheMatch) {
    const int& chats = match.chats;
    start();
    loop.runFor(0.5);
    auto chat =
        nlohmann::json::array({{{"from", "7"}, {"to", "12"}, {"title", "chat"}, {"desc", "hi"}}});
    // Sent without running the loop, so the chat lines pile up ahead of the throw.
    for (int i = 0; i < 200; ++i) server.latest->serverSends("sendMessage", chat);
    server.latest->serverSends("diceResult",
                               nlohmann::json::array({{{"userId", "7"}, {"diceNumber", 5}}}));
    // One turn of the queue, and it goes to the throw although 200 chat lines came before it.
    loop.runFor(0.21);
    EXPECT_EQ(handled, (std::vector<std::string>{"dice 7 5"}));
    EXPECT_EQ(chats, 0);
    // No chat line has left yet, so what does not fit the chat capacity was dropped on arrival and
    // counted.
    EXPECT_EQ(controller->socketResponse.droppedChat(), 200u - IncomingEventQueue::kChatCapacity);

    server.latest->serverSends(
        "moveTokenResult",
        nlohmann::json::array({{{"userId", "7"}, {"tokenIndex", 1}, {"diceNum", 5}}}));
    loop.runFor(0.2);
    EXPECT_EQ(handled.size(), 2u) << "a move that arrives behind queued chat leaves first";
    EXPECT_EQ(chats, 0);
    // The kept lines leave one per 0.2 seconds once no match event is waiting; the extra 0.05 gets
    // past the last tick.
    loop.runFor(0.2 * IncomingEventQueue::kChatCapacity + 0.05);
    EXPECT_EQ(chats, static_cast<int>(IncomingEventQueue::kChatCapacity));
    EXPECT_TRUE(controller->socketResponse.empty());
}

TEST_F(SocketControllerTest, ADeadServerCostsElevenAttemptsAndTheGiveUpMessageAtThirtySeconds) {
    SocketController& socket = start();
    loop.runFor(0.5);
    const int before = server.attempts;
    // Set before the drop, so that none of the attempts can succeed.
    server.reachable = false;
    server.latest->drop();
    loop.runFor(0.2);
    EXPECT_TRUE(socket.isPreocedureRunning);
    EXPECT_EQ(socket.GetSocketState(), SocketState::ReConnecting);
    server.latest->drop();  // a second disconnect starts no second procedure
    loop.runFor(29.5);
    // 29.7 seconds after the drop there is still no message; the next 0.6 seconds pass the
    // thirty-second mark.
    EXPECT_TRUE(messages.empty());
    loop.runFor(0.6);
    EXPECT_EQ(server.attempts - before, 11);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "ReConnect Attempt failed, please check your network connection [Retry|Cancel]");
    EXPECT_FALSE(socket.isPreocedureRunning);

    server.reachable = true;
    // Runs the action behind the Retry button. With the server back, the procedure must have ended
    // again within 1.5 seconds.
    retry();
    loop.runFor(1.5);
    EXPECT_FALSE(socket.isPreocedureRunning);
}

TEST_F(SocketControllerTest, AConnectionBackAtTwoAndAHalfSecondsStopsQuietlyAndAsksToResume) {
    SocketController& socket = start();
    loop.runFor(0.5);
    socket.SetTableId("T1");
    server.reachable = false;
    server.latest->drop();
    loop.runFor(2.5);
    server.reachable = true;
    // Cleared just before the connection opens, so the names below belong to the resumed
    // connection.
    server.emitted.clear();
    server.latest->open();
    loop.runFor(1.0);
    EXPECT_FALSE(socket.isPreocedureRunning);
    EXPECT_TRUE(messages.empty());
    const auto names = server.events();
    // Guards the index below. The number of announcements is left open; what counts is that the
    // request to resume comes last.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[names.size() - 1], "userReconnect");
    EXPECT_EQ(server.emitted.back().argument.dump(),
              R"({"userId":"12","tableId":"T1","playerType":"Real"})");
    // A connection alone does not end the reconnecting state. It takes player data from the
    // server, even an empty list, to go back to a running game.
    EXPECT_EQ(socket.GetSocketState(), SocketState::ReConnecting);

    server.latest->serverSends("playerObject", nlohmann::json::array({nlohmann::json::array()}));
    loop.runFor(0.25);
    EXPECT_EQ(socket.GetSocketState(), SocketState::Game_Running);
}

TEST_F(SocketControllerTest, ResumeAnswerWithoutSuccessLeavesTheTable) {
    struct Case {
        std::string text;
        bool leaves;
    };
    // Both answers run through one fixture, so messages and sent events are cleared each time and
    // `start` puts a new controller in place.
    for (const Case& c : {Case{"Reconnect Success", false}, Case{"Table not found", true}}) {
        messages.clear();
        server.emitted.clear();
        start();
        loop.runFor(0.5);
        server.emitted.clear();
        server.latest->serverSends("userReconnectMsg", nlohmann::json::array({c.text}));
        // Covers two turns, one for the answer to be handled and one for the request to leave that
        // may follow from it.
        loop.runFor(0.45);
        EXPECT_EQ(!messages.empty(), c.leaves) << c.text;
        if (c.leaves) {
            EXPECT_EQ(messages[0], "Previous match not found [OK]");
            EXPECT_EQ(server.events(), (std::vector<std::string>{"leftFromTable"}));
            // Presses OK by hand; this is the step that is expected to lead back to the menu.
            messageAction();
            EXPECT_EQ(returnsToMenu, 1);
        } else {
            EXPECT_TRUE(server.events().empty());
        }
    }
}

TEST_F(SocketControllerTest, TournamentSessionMessageWithoutSuccessAbandonsTheMatch) {
    game->matchDetails.gameMode = app::GameMode::TOURNAMENT;
    start();
    loop.runFor(0.5);
    // In a tournament the join goes out under its own event name instead of joinRoom.
    EXPECT_EQ(server.events().back(), "joinTournament");
    server.latest->serverSends("sessionMessage", nlohmann::json::array({"Success"}));
    loop.runFor(0.25);
    EXPECT_TRUE(messages.empty());
    server.latest->serverSends("sessionMessage", nlohmann::json::array({"Session expired"}));
    loop.runFor(0.25);
    EXPECT_EQ(messages, (std::vector<std::string>{"Something went wrong [OK]"}));

    // The mode is changed on the live connection, and the same message is now ignored: the mode
    // counts when the event is handled, not when the socket was started.
    game->matchDetails.gameMode = app::GameMode::ONLINE;
    messages.clear();
    server.latest->serverSends("sessionMessage", nlohmann::json::array({"Session expired"}));
    loop.runFor(0.25);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SocketControllerTest, PlayWithFriendsSendsNoJoinByItselfAndPendingListIsAskedWhenFlagged) {
    game->matchDetails.gameMode = app::GameMode::PlAY_WITH_FRIENDS;
    // Asks for the list of pending matches once the connection is up. The request clears the flag,
    // as checked at the end, so it is not repeated for the same wish.
    game->Request_show_window = true;
    start();
    loop.runFor(0.6);
    // No joinRoom appears here: with friends the client announces the user but does not join by
    // itself.
    EXPECT_EQ(server.events(), (std::vector<std::string>{"connnectsenduserid", "connnectsenduserid",
                                                         "getPendingMatches"}));
    EXPECT_EQ(server.emitted.back().argument.dump(), R"({"userId":"12"})");
    EXPECT_FALSE(game->Request_show_window);
}

TEST_F(SocketControllerTest, WatchdogClosesAConnectionWithoutNetworkAndReconnects) {
    SocketController& socket = start();
    loop.runFor(0.5);
    // Set by hand, because no player data was sent that would have brought the client to this
    // state.
    socket.SetSocketState(SocketState::Game_Running);
    // The fake server neither drops the connection nor becomes unreachable; just the network check
    // changes, so the client has to notice the loss and start reconnecting on its own.
    reachability.setAvailable(false);
    loop.runFor(2.0);
    EXPECT_TRUE(socket.isPreocedureRunning);
    EXPECT_EQ(socket.GetSocketState(), SocketState::ReConnecting);
}

TEST_F(SocketControllerTest, TimerClockShowsMinutesAndSecondsAndTurnsRedBelowAMinute) {
    platform::SceneObject clock("Clock");
    // A new object has no text component, and the clock's label, colour and weight are read from
    // it.
    clock.text.emplace();
    // Set before `start`, which passes the hooks to the controller.
    hooks.timerClockLabel = [&clock] { return &clock; };
    start();
    loop.runFor(0.5);
    server.latest->serverSends("roomRoundWaiting", nlohmann::json::array({247}));
    // 247 seconds are 4 times 60 plus 7, shown without a leading zero. The loop has not run in
    // between, so the clock is updated on arrival.
    EXPECT_EQ(clock.label(), "4 : 7");
    EXPECT_FALSE(clock.text->bold);
    server.latest->serverSends("roomRoundWaiting", nlohmann::json::array({60}));
    // Exactly one minute still counts as normal and stays white; 59 is the first value in red and
    // bold.
    EXPECT_EQ(clock.label(), "1 : 0");
    EXPECT_EQ(clock.text->color, platform::Color::hex(0xFFFFFF));
    server.latest->serverSends("roomRoundWaiting", nlohmann::json::array({59}));
    EXPECT_EQ(clock.label(), "0 : 59");
    EXPECT_TRUE(clock.text->bold);
    EXPECT_EQ(clock.text->color, platform::Color::hex(0xE5484D));
    // Below a minute the clock also blinks: the event hides it, and it is back after about a tenth
    // of a second.
    EXPECT_FALSE(clock.active());
    loop.runFor(0.11);
    EXPECT_TRUE(clock.active());
}

TEST_F(SocketControllerTest, ResetEmptiesTheQueuesAndStopsThePumps) {
    SocketController& socket = start();
    loop.runFor(0.5);
    // Leaves one request and one incoming event waiting, so that the reset has something to
    // discard in both directions.
    socket.LeaveTable();
    server.latest->serverSends("diceResult",
                               nlohmann::json::array({{{"userId", "7"}, {"diceNumber", 3}}}));
    socket.ResetConnection();
    EXPECT_EQ(socket.GetSocketState(), SocketState::NULL_STATE);
    // Cleared after the reset, so anything found a second later would have come from a queue or
    // pump that was still alive.
    server.emitted.clear();
    loop.runFor(1.0);
    EXPECT_TRUE(server.emitted.empty());
    EXPECT_TRUE(handled.empty());
    // This variant ends in the reconnecting state, where the plain reset ends in the null state.
    socket.ResetConnection_pending();
    EXPECT_EQ(socket.GetSocketState(), SocketState::ReConnecting);
}

}  // namespace
}  // namespace ludo::online
