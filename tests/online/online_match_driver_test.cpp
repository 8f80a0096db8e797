/*
 * Plays the server's side of a networked match and checks what the client makes of it: seats,
 * tokens, screens, and the events it emits in return. A test enters the match, sends
 * "playerObject" to fill or start the table, then sends further events or presses objects in the
 * scene. Handling happens on the main loop and several effects come after a delay, so the run
 * lengths between checks matter: some end just before an effect is due and others just after it.
 * The opponent's seat follows the server, while the user's own throws and moves start from
 * presses.
 */
#include <algorithm>

#include "online/chat_text.h"
#include "online/incoming_payloads.h"
#include "online_match_fixture.h"

namespace ludo::online::testing {
namespace {

using app::InGameScreens;

// The manager's instance is null while no match screens exist, for example in the menu; that
// counts as closed, so the check can be made at any stage.
bool ScreenOpen(InGameScreens screen) {
    return match_ui::InGameUiManager::instance &&
           match_ui::InGameUiManager::instance->IsScreenActive(screen);
}

// The entry keeps the default isStart of 0, and that is what separates waiting data from a start:
// the same event with isStart set to 1 builds the board.
TEST_F(OnlineMatchTest, PlayerDataBeforeTheStartOnlyFillsTheSearchScreen) {
    EnterMatch();
    ASSERT_EQ(socket().GetSocketState(), SocketState::WaitingForOpponent);
    ASSERT_TRUE(ScreenOpen(InGameScreens::SearchingScreen));

    const nlohmann::json waiting = PlayerObject({{.userId = kMe}});
    ServerSends("playerObject", waiting);

    ASSERT_EQ(searchPlayers.size(), 1u);
    // The search screen receives the whole argument list as text, including the outer array, not
    // just the user's entry.
    EXPECT_EQ(searchPlayers[0], waiting.dump());
    EXPECT_EQ(searchMessages, (std::vector<std::string>{"Waiting For Opponent"}));
    EXPECT_FALSE(manager->isBoardInitialised);
    EXPECT_EQ(socket().TABLE_ID, "");
    EXPECT_EQ(socket().GetSocketState(), SocketState::WaitingForOpponent);
    EXPECT_TRUE(ScreenOpen(InGameScreens::SearchingScreen));
}

TEST_F(OnlineMatchTest, TheFirstStartBuildsTheBoardFromTheServersPlayers) {
    EnterMatch();
    // The opponent comes first in the server's list; the user still sits in seat 0.
    ServerSends("playerObject",
                PlayerObject({{.userId = kOther, .isturn = 1, .isStart = 1, .totalLifes = 3},
                              {.userId = kMe, .isStart = 1}},
                             "T7"));
    loop.runFor(0.2);

    ASSERT_TRUE(manager->isBoardInitialised);
    // Two players sit opposite each other, in seats 0 and 2, so seats 1 and 3 stay null and code
    // that walks playersScript has to skip them.
    ASSERT_NE(manager->playersScript[0], nullptr);
    ASSERT_NE(manager->playersScript[2], nullptr);
    EXPECT_EQ(manager->playersScript[1], nullptr);
    EXPECT_EQ(manager->playersScript[3], nullptr);
    EXPECT_EQ(manager->playersScript[0]->playerDetails.userId, kMe);
    EXPECT_EQ(manager->playersScript[2]->playerDetails.userId, kOther);
    EXPECT_EQ(manager->playersScript[2]->playerDetails.userName, "name 34");
    // A seat holds one life less than totalLifes: the 3 sent above becomes 2.
    EXPECT_EQ(manager->playersScript[2]->playerDetails.playerLife, 2);
    EXPECT_EQ(socket().TABLE_ID, "T7");
    EXPECT_EQ(game->matchDetails.tableId, "T7");
    ASSERT_EQ(game->matchDetails.playerDetails.size(), 2u);
    // The match details keep the server's order, unlike the seats, which are arranged so that the
    // user comes first. An index into one list therefore does not fit the other.
    EXPECT_EQ(game->matchDetails.playerDetails[0].userId, kOther);
    EXPECT_EQ(socket().GetSocketState(), SocketState::Game_Running);
    EXPECT_FALSE(ScreenOpen(InGameScreens::SearchingScreen));
    EXPECT_EQ(manager->currentPlayer, manager->playersScript[2]);
    // The token table rows follow the server's order.
    ASSERT_EQ(manager->tokenPos.playerTokenPosData.size(), 2u);
    EXPECT_EQ(manager->tokenPos.playerTokenPosData[0].userId, kOther);
    EXPECT_EQ(manager->tokenPos.playerTokenPosData[1].userId, kMe);
}

// One bad entry must reject the whole message. Most bad lists here pair a broken entry with a
// valid one that has a visible effect, so that applying even half of the list would be noticed.
TEST_F(OnlineMatchTest, MalformedPlayerDataHasNoEffect) {
    const std::string me = kMe;
    const std::string other = kOther;
    // Builds the same nesting as PlayerObject, an argument list holding one list of entries, but
    // from ready JSON, so that broken entries can be put in.
    auto start = [&](nlohmann::json first, nlohmann::json second) {
        return nlohmann::json::array(
            {nlohmann::json::array({std::move(first), std::move(second)})});
    };
    const nlohmann::json good = EntryJson({.userId = me, .isturn = 1, .isStart = 1}, "T7");
    const nlohmann::json opponent = EntryJson({.userId = other, .isStart = 1}, "T7");
    // Were these applied, the tokens would move, the turn would pass and the opponent win.
    const nlohmann::json moved =
        EntryJson({.userId = me, .positions = {5, 5, 5, 5}, .isStart = 1}, "T7");
    const nlohmann::json opponentsTurn =
        EntryJson({.userId = other, .isturn = 1, .isStart = 1}, "T7");
    const nlohmann::json opponentWins =
        EntryJson({.userId = other, .isturn = 1, .isWin = 1, .isStart = 1}, "T7");
    // Both helpers take the entry by value and return the changed copy, so the shared entries
    // above stay intact for the later cases.
    auto without = [](nlohmann::json entry, const char* key) {
        entry.erase(key);
        return entry;
    };
    auto with = [](nlohmann::json entry, const char* key, nlohmann::json value) {
        entry[key] = std::move(value);
        return entry;
    };
    // The first four have the wrong outer shape. The others have a required field missing or of
    // the wrong type, once in the second entry instead of the first, so a reader that applies
    // entries while it is still parsing would fail.
    const std::vector<nlohmann::json> unreadable = {
        "not a list at all",
        nlohmann::json::array(),
        {{"userId", "12"}},
        nlohmann::json::array({{{"userId", "12"}}}),
        start(without(moved, "totalLifes"), opponentWins),
        start(without(moved, "userId"), opponentWins),
        start(with(moved, "fourToken", "none"), opponentWins),
        start(with(moved, "fourToken", nlohmann::json::array({{{"tokenIndex", 0}}})), opponentWins),
        start(with(moved, "totalLifes", "three"), opponentWins),
        start(moved, with(opponentWins, "fourToken", nlohmann::json::array({{{"position", 3}}}))),
    };
    // Readable, but no table to sit at: no seat for the user, a player too many, no id.
    const std::vector<nlohmann::json> badStarts = {
        start(with(moved, "userId", "56"), opponentsTurn),
        nlohmann::json::array(
            {nlohmann::json::array({moved, opponentsTurn, with(opponent, "userId", "56")})}),
        start(moved, with(opponentsTurn, "userId", "")),
    };
    EnterMatch();
    std::vector<nlohmann::json> cases = unreadable;
    cases.insert(cases.end(), badStarts.begin(), badStarts.end());
    // One scene serves all cases, because a refused start leaves the client waiting just as
    // before; the three checks confirm that before the next case is sent.
    for (const nlohmann::json& data : cases) {
        ServerSends("playerObject", data);
        loop.runFor(0.3);
        EXPECT_FALSE(manager->isBoardInitialised) << data.dump();
        EXPECT_EQ(socket().TABLE_ID, "") << data.dump();
        EXPECT_EQ(socket().GetSocketState(), SocketState::WaitingForOpponent) << data.dump();
    }

    // Unreadable data during the match leaves the turn and the tokens alone.
    ServerSends("playerObject", start(good, opponent));
    // This start also shows that the refused ones did not block the client: after all of them a
    // good list is still accepted.
    loop.runFor(0.3);
    ASSERT_EQ(manager->currentPlayer, &Seat(me));
    // Only the unreadable lists are sent again. The bad starts can be read, and what they do to a
    // running match is not part of this test.
    for (const nlohmann::json& data : unreadable) {
        ServerSends("playerObject", data);
        loop.runFor(1.0);
        EXPECT_EQ(manager->currentPlayer, &Seat(me)) << data.dump();
        EXPECT_EQ(Positions(me), (std::vector<int>{0, 0, 0, 0})) << data.dump();
        EXPECT_EQ(socket().TABLE_ID, "T7") << data.dump();
        EXPECT_TRUE(game->matchDetails.winnersList.empty()) << data.dump();
    }
    // A winner's result screen opens within 2.5 s of the win, as a later test checks, so the same
    // wait would reveal a win taken from a rejected list.
    loop.runFor(2.5);
    EXPECT_TRUE(results.empty());
}

TEST_F(OnlineMatchTest, TokenPositionsFollowTheServersTableAfterTheValidationDelay) {
    StartTwoPlayerMatch();
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .positions = {5, 0, 57, 0}},
                              {.userId = kOther, .positions = {0, 10, 0, 0}, .isturn = 1}}));
    // The turn switches at once; the positions only after the pause.
    loop.runFor(0.05);
    // Only 0.05 s have passed and the fixture sets the delay to 0.1 s, so the turn has changed
    // while the tokens have not.
    EXPECT_EQ(manager->currentPlayer, &Seat(kOther));
    EXPECT_EQ(Positions(kMe), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(Positions(kOther), (std::vector<int>{0, 0, 0, 0}));
    // Brings the total to 0.15 s, just past the delay.
    loop.runFor(app::GameConstant::POS_VALIDATE_DELAY);
    EXPECT_EQ(Positions(kMe), (std::vector<int>{5, 0, 57, 0}));
    EXPECT_EQ(Positions(kOther), (std::vector<int>{0, 10, 0, 0}));
    // The cell is looked up on the opponent's own path, since position 10 is counted from that
    // seat's start. Comparing world coordinates shows that the token object was moved as well as
    // its number.
    const core::WayPoint* cell = Seat(kOther).PointAt(10);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Seat(kOther).tokens[1]->object().worldPosition().x, cell->pos.x);
    EXPECT_EQ(Seat(kOther).tokens[1]->object().worldPosition().y, cell->pos.y);
}

// The refusal is per row, not per message: the opponent's five positions are dropped while the
// user's row beside it is applied, going from 4 to 6.
TEST_F(OnlineMatchTest, ATableRowLongerThanFourTokensIsLeftAsItWas) {
    StartTwoPlayerMatch();
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .positions = {4, 0, 0, 0}, .isturn = 1},
                              {.userId = kOther, .positions = {8, 0, 0, 0}}}));
    loop.runFor(1.0);
    // The opponent's token is first brought to 8, so that a kept row can be told from one reset to
    // zeros.
    ASSERT_EQ(Positions(kOther), (std::vector<int>{8, 0, 0, 0}));
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .positions = {6, 0, 0, 0}, .isturn = 1},
                              {.userId = kOther, .positions = {9, 9, 9, 9, 9}}}));
    loop.runFor(1.0);
    EXPECT_EQ(Positions(kMe), (std::vector<int>{6, 0, 0, 0}));
    EXPECT_EQ(Positions(kOther), (std::vector<int>{8, 0, 0, 0}));
}

// The server sends only the number thrown. The seat replays it and marks the tokens that could
// move, but none of them starts until the server's move arrives.
TEST_F(OnlineMatchTest, AnotherPlayersThrowIsReplayedOnTheirSeat) {
    StartTwoPlayerMatch(kOther);
    ServerSends("diceResult", nlohmann::json::array({{{"userId", kOther}, {"diceNumber", 6}}}));
    loop.runFor(1.0);
    core::PlayerScript& other = Seat(kOther);
    EXPECT_EQ(other.diceResult, core::rules::DiceNumber::SIX);
    // A six with every token in the yard: all four may leave; the server's move decides.
    EXPECT_EQ(std::count_if(other.tokens.begin(), other.tokens.end(),
                            [](const core::TokenScript* token) { return token->canMoveThisToken; }),
              4);
    EXPECT_FALSE(other.AnyTokenMoving());
    // A replayed throw must not be reported back, so "joinRoom" from entering the match is still
    // the one event listed.
    EXPECT_EQ(EmittedSince(0), (std::vector<std::string>{"joinRoom"}));
}

TEST_F(OnlineMatchTest, EventsForTheUsersOwnSeatOrWithBadValuesAreIgnored) {
    struct Case {
        const char* event;
        nlohmann::json body;
    };
    // Each body has one reason to be dropped: it names the user's own seat or an unknown user,
    // lacks the number, has a dice value outside 1 to 6, or has a token index that is text or
    // beyond 3.
    const Case cases[] = {
        {"diceResult", {{"userId", kMe}, {"diceNumber", 6}}},
        {"diceResult", {{"userId", kOther}, {"diceNumber", 7}}},
        {"diceResult", {{"userId", kOther}, {"diceNumber", 0}}},
        {"diceResult", {{"userId", kOther}}},
        {"diceResult", {{"userId", "99"}, {"diceNumber", 6}}},
        {"moveTokenResult", {{"userId", kMe}, {"tokenIndex", 0}, {"diceNum", 6}}},
        {"moveTokenResult", {{"userId", kOther}, {"tokenIndex", 0}, {"diceNum", 7}}},
        {"moveTokenResult", {{"userId", kOther}, {"tokenIndex", 4}, {"diceNum", 6}}},
        {"moveTokenResult", {{"userId", kOther}, {"tokenIndex", "first"}, {"diceNum", 6}}},
        {"moveTokenResult", {{"userId", "99"}, {"tokenIndex", 0}, {"diceNum", 6}}},
    };
    StartTwoPlayerMatch(kOther);
    // Token 0 of both seats starts at 3, outside the yard, so that a move of 6 applied by mistake
    // would show as 9.
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .positions = {3, 0, 0, 0}},
                              {.userId = kOther, .positions = {3, 0, 0, 0}, .isturn = 1}}));
    loop.runFor(0.5);
    for (const Case& c : cases) {
        ServerSends(c.event, nlohmann::json::array({c.body}));
        loop.runFor(1.0);
        for (const char* id : {kMe, kOther}) {
            core::PlayerScript& seat = Seat(id);
            EXPECT_FALSE(seat.dice->isDiceAnimationRunning) << c.body.dump();
            // ONE is what a seat holds before its first throw, so any accepted throw of 6 would
            // change it.
            EXPECT_EQ(seat.diceResult, core::rules::DiceNumber::ONE) << c.body.dump();
            EXPECT_EQ(Positions(id), (std::vector<int>{3, 0, 0, 0})) << c.body.dump();
        }
    }
}

// The two seats count cells from different starts, 26 cells apart: the opponent's 2 is global 28,
// and 2 + 3 = 5 is global 31, where the user's token stands. The capture is worked out on this
// side; no message tells the client to send that token home.
TEST_F(OnlineMatchTest, AnotherPlayersMoveWalksTheirTokenAndCapturesHere) {
    StartTwoPlayerMatch(kOther);
    // The opponent's token 0 on its cell 2 (global 28), the user's token 0 on global 31.
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .positions = {31, 0, 0, 0}},
                              {.userId = kOther, .positions = {2, 0, 0, 0}, .isturn = 1}}));
    loop.runFor(0.5);
    ASSERT_EQ(Positions(kMe)[0], 31);

    ServerSends("diceResult", nlohmann::json::array({{{"userId", kOther}, {"diceNumber", 3}}}));
    // The throw gets time to be replayed before the move that uses it is sent.
    loop.runFor(0.5);
    ServerSends("moveTokenResult",
                nlohmann::json::array({{{"userId", kOther}, {"tokenIndex", 0}, {"diceNum", 3}}}));
    ASSERT_TRUE(loop.runUntil([this] { return !AnyTokenMoving(); }, 10.0));
    EXPECT_EQ(Positions(kOther), (std::vector<int>{5, 0, 0, 0}));
    EXPECT_EQ(Positions(kMe), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(Seat(kMe).tokens[0]->IsOnYardPlace());
    // Nothing of the opponent's move goes back to the server.
    EXPECT_EQ(EmittedSince(0), (std::vector<std::string>{"joinRoom"}));
}

// The counterpart of the replay tests: here presses start the throw and the move, and both have to
// be emitted. The user's token 0 is placed on 3 beforehand, so that it can move with whatever
// number comes up.
TEST_F(OnlineMatchTest, TheUsersOwnThrowAndMoveGoToTheServer) {
    StartTwoPlayerMatch(kMe);
    ServerSends("playerObject",
                PlayerObject(
                    {{.userId = kMe, .positions = {3, 0, 0, 0}, .isturn = 1}, {.userId = kOther}}));
    loop.runFor(0.5);
    core::PlayerScript& me = Seat(kMe);
    ASSERT_TRUE(me.dice->isDiceRollAvailable);
    scene.press(me.dice->object());
    // The 5 s are a limit, not a wait: runUntil returns as soon as the dice stop, and the
    // assertion fails if they do not.
    ASSERT_TRUE(loop.runUntil([&] { return !me.dice->isDiceAnimationRunning; }, 5.0));
    loop.runFor(0.1);
    // A six leaves the choice to the user; anything else moves the one token out.
    for (core::TokenScript* token : me.tokens) {
        // Token 0 comes first in the list, so after a six it is the one pressed, and the moving
        // check keeps the loop from pressing a second token. After any other number it is already
        // walking and nothing is pressed.
        if (token->canMoveThisToken && !me.AnyTokenMoving()) scene.press(token->object());
    }
    ASSERT_TRUE(loop.runUntil([&] { return !AnyTokenMoving(); }, 10.0));
    loop.runFor(1.0);

    // The other events are filtered out, so the count of two shows that the throw and the move
    // were each sent once.
    std::vector<const Emitted*> sent;
    for (const Emitted& e : server.emitted) {
        if (e.event == "diceRoll" || e.event == "moveToken") sent.push_back(&e);
    }
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]->event, "diceRoll");
    // The number is read from the seat instead of being written into the test, so a different
    // sequence of throws does not break it. The position below follows the same way: a 4 would
    // take the token from 3 to 7.
    EXPECT_EQ(sent[0]->argument["diceNumber"], core::rules::FaceValue(me.diceResult));
    EXPECT_EQ(sent[0]->argument["tableId"], "T7");
    EXPECT_EQ(sent[0]->argument["userId"], kMe);
    EXPECT_EQ(sent[1]->event, "moveToken");
    EXPECT_EQ(sent[1]->argument["tokenIndex"], 0);
    EXPECT_EQ(Positions(kMe)[0], 3 + core::rules::FaceValue(me.diceResult));
}

// Both entries of the first message carry isWin, yet one winner is added: the first in the list.
// The second message then adds the opponent behind the user, so the order of winnersList is the
// order in which the wins were taken.
TEST_F(OnlineMatchTest, AWinnerOpensTheResultScreenOnce) {
    StartTwoPlayerMatch();
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .isWin = 1}, {.userId = kOther, .isWin = 1}}));
    EXPECT_EQ(game->matchDetails.winnersList, (std::vector<std::string>{kMe}));
    ServerSends("playerObject", PlayerObject({{.userId = kOther, .isWin = 1}, {.userId = kMe}}));
    EXPECT_EQ(game->matchDetails.winnersList, (std::vector<std::string>{kMe, kOther}));
    // The screen is not opened at once. When it does open, it shows both winners, and the second
    // win must not have caused another opening.
    EXPECT_TRUE(results.empty());
    loop.runFor(2.5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (std::vector<std::string>{kMe, kOther}));
}

TEST_F(OnlineMatchTest, TheTurnCountdownReachesTheCurrentSeat) {
    StartTwoPlayerMatch();
    core::PlayerScript& me = Seat(kMe);
    ServerSends("rollDiceTimer", nlohmann::json::array({4}));
    // The seat shows one second less than the server sent: 4 becomes 3, and the text "2" below
    // becomes 1.
    EXPECT_EQ(me.turnRemainingTime, 3);
    // The bar is measured against a full turn of 15 s, so 3 s left fill a fifth of it.
    EXPECT_FLOAT_EQ(me.panel.timerBar->picture->fill, 3.0f / 15.0f);
    EXPECT_TRUE(me.dice->object().active());
    ServerSends("rollDiceTimer", nlohmann::json::array({"2"}));
    EXPECT_EQ(me.turnRemainingTime, 1);
    // With 3 s left the dice could still be seen; with 1 s left they are hidden.
    EXPECT_FALSE(me.dice->object().active());
    ServerSends("rollDiceTimer", nlohmann::json::array({"soon"}));
    // Text that is not a number leaves the last value standing instead of setting it to zero.
    EXPECT_EQ(me.turnRemainingTime, 1);
}

TEST_F(OnlineMatchTest, TheStartCountdownShowsOnTheSearchScreenAndItsEndLeavesTheTable) {
    EnterMatch();
    ServerSends("startRoundWaiting", nlohmann::json::array({12}));
    EXPECT_EQ(searchTimes, (std::vector<std::string>{"12"}));
    // Marks how much was emitted while entering, so that later checks list only what came after
    // it.
    const std::size_t before = server.emitted.size();

    // Zero and negative times both end the wait. Each one puts its message on the search screen,
    // but the table must be left just once for the two of them.
    ServerSends("startRoundWaiting", nlohmann::json::array({0}));
    ServerSends("startRoundWaiting", nlohmann::json::array({-1}));
    EXPECT_EQ(searchMessages, (std::vector<std::string>{"Opponent waiting time out.",
                                                        "Opponent waiting time out."}));
    loop.runFor(0.3);
    EXPECT_EQ(EmittedSince(before), (std::vector<std::string>{"leftFromTable"}));
    EXPECT_TRUE(messages.empty());
    // 2 s later the leave starts: another "leftFromTable", 2 s for it, then the menu.
    loop.runFor(2.0);
    EXPECT_EQ(game->GetSceneName(), app::GameScenes::InGame);
    // The total is now 4.8 s. The leave began after about 2 s and took 2 s more, so the menu is
    // reached with some room to spare.
    loop.runFor(2.5);
    EXPECT_EQ(EmittedSince(before), (std::vector<std::string>{"leftFromTable", "leftFromTable"}));
    EXPECT_EQ(game->GetSceneName(), app::GameScenes::MainMenu);
    EXPECT_TRUE(game->IsLoadLudo);
}

TEST_F(OnlineMatchTest, ATournamentTableNobodyCameToIsWonByDefault) {
    // Set before the match is entered, so the mode is in place when the scene is built.
    game->matchDetails.gameMode = app::GameMode::TOURNAMENT;
    EnterMatch();
    const std::size_t before = server.emitted.size();
    ServerSends("startRoundWaiting", nlohmann::json::array({0}));
    ServerSends("startRoundWaiting", nlohmann::json::array({0}));
    // Two end signals must still give a single message box and a single "leftFromTable".
    loop.runFor(0.5);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0].text,
        "Opponent not found, but don't worry you will be considered as a winner for this round.");
    EXPECT_EQ(messages[0].button, "OK");
    EXPECT_EQ(EmittedSince(before), (std::vector<std::string>{"leftFromTable"}));
    // Longer than the whole automatic leave of an ordinary table, which shows that a tournament
    // table waits for the button.
    loop.runFor(5.0);
    EXPECT_EQ(game->GetSceneName(), app::GameScenes::InGame);
    // Runs the button's action as a press on "OK" would; the leave then takes its usual 2 s.
    messages[0].action();
    loop.runFor(2.5);
    EXPECT_EQ(game->GetSceneName(), app::GameScenes::MainMenu);
}

TEST_F(OnlineMatchTest, LeavingTheTableReturnsToTheMenuScreenOnce) {
    StartTwoPlayerMatch();
    const std::size_t before = server.emitted.size();
    match_ui::MatchControl* control = match_ui::MatchControl::current();
    ASSERT_NE(control, nullptr);
    // Two requests come in the same frame. The first one decides the screen, and the second must
    // neither restart the leave nor replace LudoMenu with Wallet.
    control->LoadMainMenu(app::MainMenuScreens::LudoMenu);
    control->LoadMainMenu(app::MainMenuScreens::Wallet);
    loop.runFor(0.05);
    EXPECT_TRUE(ScreenOpen(InGameScreens::LoadingScreen));
    // The table id is cleared at the start of the leave, well before the scene changes.
    EXPECT_EQ(game->matchDetails.tableId, "");
    // Stops at 1.95 s, just short of the 2 s the leave lasts. The event has gone out but the
    // socket still counts as in the game; the next 0.2 s cross the limit.
    loop.runFor(1.9);
    EXPECT_EQ(EmittedSince(before), (std::vector<std::string>{"leftFromTable"}));
    EXPECT_EQ(socket().GetSocketState(), SocketState::Game_Running);
    loop.runFor(0.2);
    ASSERT_EQ(game->GetSceneName(), app::GameScenes::MainMenu);
    EXPECT_TRUE(game->IsLoadLudo);
    // The socket client goes away with the match scene, so socket() and driver() must not be used
    // after this point.
    EXPECT_EQ(SocketController::instance, nullptr);
    // The menu runs the action once it is up; it opens the asked screen.
    ASSERT_TRUE(game->OnSceneLoaded);
    game->OnSceneLoaded();
    loop.runFor(0.1);
    ASSERT_NE(app::MainMenuController::instance, nullptr);
    EXPECT_TRUE(app::MainMenuController::instance->IsScreenActive(app::MainMenuScreens::LudoMenu));
    EXPECT_FALSE(app::MainMenuController::instance->IsScreenActive(app::MainMenuScreens::Wallet));
}

TEST_F(OnlineMatchTest, AnOfflineMatchIsLeftAtOnceAndKeepsTheComputersTable) {
    // Must be set before the scene loads, because BuildMatchScene reads it to decide whether a
    // session is started.
    networked = false;
    game->matchDetails.gameMode = app::GameMode::OFFLINE;
    LoadMatchScene();
    loop.runFor(0.1);
    // The key is removed first, so finding it afterwards proves that leaving wrote it.
    store.erase("AI_Data");
    core::TableLeaver::Leave(app::MainMenuScreens::Wallet);
    // There is no server to tell, so the 2 s pause of an online leave is absent and the menu is
    // there after 0.05 s.
    loop.runFor(0.05);
    EXPECT_EQ(game->GetSceneName(), app::GameScenes::MainMenu);
    EXPECT_TRUE(game->IsLoadLudo);
    EXPECT_TRUE(store.hasKey("AI_Data"));
    EXPECT_TRUE(server.emitted.empty());
    ASSERT_TRUE(game->OnSceneLoaded);
    game->OnSceneLoaded();
    loop.runFor(0.1);
    EXPECT_TRUE(app::MainMenuController::instance->IsScreenActive(app::MainMenuScreens::Wallet));
}

TEST_F(OnlineMatchTest, SeatsShowTheServersLivesScoresAndQuickModeGates) {
    // The game type and the quick mode are chosen before the match starts, so the seats are built
    // with them.
    game->_gametype_play = app::Gametype::Timer;
    game->matchDetails.isQuickMode = true;
    StartTwoPlayerMatch();
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .totalLifes = 2, .Score = "57", .isOneKill = 1},
                              {.userId = kOther, .totalLifes = 4, .Score = "3", .isOneKill = 0}}));
    core::PlayerScript& me = Seat(kMe);
    core::PlayerScript& other = Seat(kOther);
    EXPECT_EQ(me.scoreText->label(), "57");
    EXPECT_EQ(other.scoreText->label(), "3");
    EXPECT_TRUE(me.isOneTokenKilled);
    // The gate stays up in quick mode until the player has a kill: isOneKill of 1 takes it away, 0
    // keeps it.
    EXPECT_FALSE(me.panel.gate->active());
    EXPECT_FALSE(other.isOneTokenKilled);
    EXPECT_TRUE(other.panel.gate->active());
    // Counts the pictures that share the sprite of the first one. This relies on the first life
    // being a filled one, which holds while a seat has at least one life left.
    auto filled = [](const core::PlayerScript& seat) {
        return std::count_if(
            seat.lifeImages.begin(), seat.lifeImages.end(), [&](const platform::SceneObject* life) {
                return life->picture &&
                       life->picture->sprite == seat.lifeImages.front()->picture->sprite;
            });
    };
    ASSERT_GE(me.lifeImages.size(), 3u);
    // One life less than sent, as in the seat's playerLife: 2 gives one filled picture and 4 gives
    // three.
    EXPECT_EQ(filled(me), 1);
    EXPECT_EQ(filled(other), 3);
}

TEST_F(OnlineMatchTest, Moves36TakesTheOwnDiceListAndShowsWhoMovesFirst) {
    game->_gametype_play = app::Gametype::Moves36;
    StartTwoPlayerMatch(kOther);
    ServerSends(
        "playerObject",
        PlayerObject(
            {{.userId = kMe,
              .Score = "10",
              .extra = {{"dv", XorEncrypt({6, 3, 2}, kMe)}, {"tdv", 36}, {"isfirstmover", 1}}},
             {.userId = kOther,
              .isturn = 1,
              .extra = {
                  {"dv", XorEncrypt({1, 1}, kOther)}, {"tdv", "many"}, {"isfirstmover", 0}}}}));
    // The list arrives encrypted with the user's id as the key, and the decoded order is kept.
    EXPECT_EQ(Seat(kMe).dicemoves, (std::vector<int>{6, 3, 2}));
    EXPECT_EQ(Seat(kMe).totalDice_count, 36);
    // The opponent's list is left alone although it was sent. Its unreadable "tdv" does not spoil
    // the rest of the entry either, since the label below still updates.
    EXPECT_TRUE(Seat(kOther).dicemoves.empty());
    EXPECT_EQ(Seat(kMe).scoreText->label(), "10\n1st Mover");
    EXPECT_EQ(Seat(kOther).scoreText->label(), "0\n2nd Mover");

    // Every dice used: the server sends an empty list.
    ServerSends("playerObject", PlayerObject({{.userId = kMe, .extra = {{"dv", ""}, {"tdv", 36}}},
                                              {.userId = kOther, .isturn = 1}}));
    EXPECT_TRUE(Seat(kMe).dicemoves.empty());
}

TEST_F(OnlineMatchTest, APlayerWhoLeftLeavesTheBoardAndTheirRowStays) {
    StartTwoPlayerMatch();
    ServerSends("playerObject",
                PlayerObject({{.userId = kMe, .isturn = 1},
                              {.userId = kOther, .positions = {9, 9, 9, 9}, .status = "Left"}}));
    loop.runFor(0.5);
    core::PlayerScript& other = Seat(kOther);
    EXPECT_TRUE(other.isLeft);
    EXPECT_TRUE(other.panel.leftImage->active());
    // The nines sent together with the status are not applied, neither to the tokens nor to the
    // table row checked next. Row 1 is the opponent's, as rows follow the order of the first
    // start.
    EXPECT_EQ(Positions(kOther), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(manager->tokenPos.playerTokenPosData[1].tokenPos[0].tokenPos, 0);
}

TEST_F(OnlineMatchTest, OthersChatIsShownAndTheUsersOwnEchoIsNot) {
    StartTwoPlayerMatch();
    // A message of the user's own is shown as soon as it is sent. The server's echo would show it
    // twice, so incoming messages from the user's own id are dropped.
    socket().SendMessage(kOther, "c", "rose");
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(chats[0].from, kMe);
    EXPECT_EQ(chats[0].to, kOther);
    ServerSends(
        "sendMessage",
        nlohmann::json::array({{{"from", kMe}, {"to", kOther}, {"title", "c"}, {"desc", "rose"}}}));
    ServerSends("sendMessage",
                nlohmann::json::array(
                    {{{"from", kOther}, {"to", kOther}, {"title", "m"}, {"desc", "hi"}}}));
    ServerSends("sendMessage", nlohmann::json::array({{{"from", kOther}, {"title", "m"}}}));
    // Just the second incoming message was added: the first was the echo, and the last lacks both
    // "to" and "desc".
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[1].from, kOther);
    EXPECT_EQ(chats[1].desc, "hi");
}

TEST_F(OnlineMatchTest, OthersChatIsCleanedAndOnlyShippedGiftsAreShown) {
    StartTwoPlayerMatch();
    const auto send = [this](const std::string& title, const std::string& desc) {
        ServerSends("sendMessage",
                    nlohmann::json::array(
                        {{{"from", kOther}, {"to", kMe}, {"title", title}, {"desc", desc}}}));
    };
    // The escape byte and the line break are removed, which leaves the six characters "gg[31m";
    // the exclamation marks then fill the line up to its limit.
    send("m", "gg\x1b[31m\n" + std::string(500, '!'));
    // For the title "c" the text has to match a known gift name exactly, including its case:
    // "Rose" is shown, while "rose" and the path are dropped.
    send("c", "Rose");
    send("c", "../../etc/passwd");
    send("c", "rose");
    ASSERT_EQ(chats.size(), 2u);
    EXPECT_EQ(chats[0].desc, "gg[31m" + std::string(kMaxChatCharacters - 6, '!'));
    EXPECT_EQ(chats[1].title, "c");
    EXPECT_EQ(chats[1].desc, "Rose");
}

TEST_F(OnlineMatchTest, TheBotWinnerFlagIsKept) {
    StartTwoPlayerMatch();
    EXPECT_FALSE(driver().isBotWinner);
    // "No" is sent before "Yes", so the test also shows that the event's arrival alone does not
    // set the flag.
    ServerSends("isBotWinner", nlohmann::json::array({"No"}));
    EXPECT_FALSE(driver().isBotWinner);
    ServerSends("isBotWinner", nlohmann::json::array({"Yes"}));
    EXPECT_TRUE(driver().isBotWinner);
}

}  // namespace
}  // namespace ludo::online::testing
