/*
 * Covers the end of a match and two other duties of the match manager: the account refresh after
 * the board is built, and the throws a Moves36 match makes by itself. Finishers are reported
 * directly through OnPlayerWin, without playing, and the fixture's results list shows whether and
 * when the result screen opened. Hooks are replaced through configure, which has to be set before
 * the board is built.
 */
#include "match_scene_fixture.h"

namespace ludo::core::test {
namespace {

TEST_F(MatchSceneTest, FinishersAreListedOnceAndTheResultOpensOnceTwoSecondsAfterTheLastNeededOne) {
    std::vector<bool> leaveRoomButton;
    configure = [&](MatchServices& services) {
        services.hooks.toggleLeaveRoomButton = [&](bool shown) {
            leaveRoomButton.push_back(shown);
        };
    };
    InGameManager& manager = Build({app::GameMode::OFFLINE, 4});
    manager.OnPlayerWin(kUser);
    // A second report of the same player still calls the button hook, but must not add the player
    // to the winners again.
    manager.OnPlayerWin(kUser);
    EXPECT_EQ(leaveRoomButton, (std::vector<bool>{true, true}));
    manager.OnPlayerWin("-98");
    // Four players need three finishers, and only two different ones are known so far.
    EXPECT_FALSE(manager.IsFinishingOrderComplete());
    loop.runFor(3);
    EXPECT_TRUE(results.empty());

    const double lastFinish = loop.time();
    manager.OnPlayerWin("-99");
    EXPECT_TRUE(manager.IsFinishingOrderComplete());
    // An extra request while the delayed opening is pending must neither bring the screen forward
    // nor open it twice.
    manager.ShowWinnerScreen();
    loop.runFor(1.9);
    EXPECT_TRUE(results.empty());
    loop.runFor(5);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NEAR(results[0].time - lastFinish, 2.0, 1e-9);
    EXPECT_EQ(results[0].winners, (std::vector<std::string>{kUser, "-98", "-99"}));
}

TEST_F(MatchSceneTest, AnOpenResultScreenIsNotOpenedAgain) {
    configure = [](MatchServices& services) {
        services.hooks.isWinnerScreenOpen = [] { return true; };
    };
    InGameManager& manager = Build({app::GameMode::OFFLINE, 2});
    // One finisher completes a two-player match, so only the screen that is already open holds the
    // result back.
    manager.OnPlayerWin("-99");
    loop.runFor(3);
    EXPECT_TRUE(results.empty());
}

TEST_F(MatchSceneTest, OnlineFinishersAreListedButTheServerEndsTheMatch) {
    InGameManager& manager = BuildOnline({}, {kUser, "x"});
    manager.OnPlayerWin("x");
    // Longer than the two seconds after which an offline match would open its result.
    loop.runFor(3);
    EXPECT_EQ(gameManager.matchDetails.winnersList, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(results.empty());
}

TEST_F(MatchSceneTest, TheAccountRefreshStoresTheAccountAndAnnouncesTheBalance) {
    std::function<void(const std::string&, const std::string&)> answer;
    std::string askedEmail, askedType;
    configure = [&](MatchServices& services) {
        services.hooks.sendLogin = [&](const std::string& email, const std::string& type,
                                       auto onAnswer) {
            askedEmail = email;
            askedType = type;
            // Keeps the callback so that the test decides when, and how often, the login is
            // answered.
            answer = std::move(onAnswer);
        };
    };
    std::vector<std::string> balances;
    const auto subscription = InGameManager::UpdateBalanceEvent.subscribe(
        [&](std::string coins) { balances.push_back(coins); });
    Build({app::GameMode::OFFLINE, 2});
    ASSERT_TRUE(answer);
    EXPECT_EQ(askedEmail, "9876543210");
    EXPECT_EQ(askedType, "phone");
    // An answer with an error must announce nothing; the single balance expected below comes from
    // the next answer.
    answer("", "timed out");
    answer(R"({"success":1,"result":{"userId":"me","winWallet":"12","availableBalance":"77"}})",
           "");
    // The event belongs to the class and outlives this test, so the subscription must go before
    // the local list it writes to.
    InGameManager::UpdateBalanceEvent.unsubscribe(subscription);
    EXPECT_EQ(balances, (std::vector<std::string>{"77"}));
    EXPECT_EQ(gameManager.playerPersonalDetails.winWallet, "12");
    EXPECT_NE(store.getString("PlayerPersonalDetails").value_or("").find("\"77\""),
              std::string::npos);

    board->destroy();
    // The fixture's destructor destroys the board if this pointer is set, so it is cleared once
    // the test has done that itself.
    board = nullptr;
    loop.runFor(0.05);
    answer(R"({"success":1,"result":{"availableBalance":"5"}})", "");  // the match scene is gone
    EXPECT_EQ(gameManager.playerPersonalDetails.coins, "77");
}

TEST_F(MatchSceneTest, Moves36ThrowsByItselfWithTheNextValueOfTheList) {
    InGameManager& manager = BuildOnline(
        {app::GameMode::ONLINE, 2, app::BoardColors::BLUE, app::Gametype::Moves36}, {kUser, "x"});
    PlayerScript& user = *manager.playersScript[0];
    EXPECT_TRUE(manager.parts().diceListPanel->active());
    user.dicemoves = {6, 3, 2};
    user.totalDice_count = 36;
    user.update_dicemoves();
    manager.SwitchTurn(false, kUser);
    loop.runFor(0.05);
    EXPECT_TRUE(user.dice->isDiceAnimationRunning);
    // The throw takes its value from the front of the list as soon as it starts, before the dice
    // has come to rest.
    EXPECT_EQ(user.dicemoves, (std::vector<int>{3, 2}));
    int shown = 0;
    // Destroyed faces can still be among the children, so only the live ones are counted.
    for (const auto& face : manager.parts().diceListPanel->children())
        shown += face->destroyed() ? 0 : 1;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(manager.parts().moveCountBox->label(), "36");
    RunUntil([&] { return !user.dice->isDiceAnimationRunning; });
    EXPECT_EQ(user.diceResult, rules::DiceNumber::SIX);
    EXPECT_EQ(MarkedTokens(user).size(), 4u);  // Moves36 tokens start on their start cells
}

}  // namespace
}  // namespace ludo::core::test
