/*
 * Plays the main menu from the splash to logout, with the server's part spoken by the tests. A
 * test usually stores a user, starts the controller, runs the loop past the splash and then hands
 * an answer to the request that is waiting. The answer passes through MainMenuStartup into the
 * player record, the store and the labels, and the tests read those along with the open screens.
 * Button tests go through MenuHandller, whose taps set match details on the controller and open
 * other screens. Times matter throughout, because screens, popups and quitting follow on the loop
 * and not at the call.
 */
#include <gtest/gtest.h>

#include "app/menu/hot_to_play_script.h"
#include "app/menu/main_menu_startup.h"
#include "app/menu/main_menu_templates.h"
#include "app/menu/menu_handller.h"
#include "app/screens/message_script.h"
#include "platform/scene/template_registry.h"
#include "support/scripted_menu_fixture.h"

namespace ludo::app {
namespace {

using nlohmann::json;

class MainMenu : public test::ScriptedMenuFixture {
  protected:
    void registerTemplates() override {
        MainMenuTemplates::Register(settings);
        // The match itself is not under test here, so a scene with a bare Board child is enough to
        // show that it was loaded.
        platform::TemplateRegistry::instance().add(
            "InGameScene", [](platform::SceneObject& scene) { scene.addChild("Board"); });
    }
    ControllerHooks makeHooks() override {
        ControllerHooks hooks;
        // Uses the hooks the menu itself installs, so that calls from the controller reach the
        // real start-up code.
        MainMenuStartup::InstallHooks(hooks);
        return hooks;
    }

    // Starts the menu and lets the splash and its pause pass.
    void startPastSplash() {
        Build();
        controller->Start();
        // The splash closes at about 2 s and the next page opens after a short pause; 2.3 s covers
        // both, as the first test measures in steps.
        loop.runFor(2.3);
    }
    // A verified user on the main menu, with the refresh answered as given.
    void openMainMenuWith(json loginResult) {
        // The user has to be stored before the start, since start-up chooses between the login
        // page and the main menu by the stored record. The start also sends the /login request
        // that is answered here.
        storeUser(true);
        startPastSplash();
        answer("/login", json{{"status", true}, {"result", std::move(loginResult)}});
        loop.runFor(0.1);
    }
    void openMainMenu() {
        openMainMenuWith(json{{"userId", "17"}, {"name", "Asha"}, {"mainWallet", "50"}});
    }

    static json firstResult(json values) {
        // Version, settings and maintenance answers carry their values in the first element of a
        // result list, whereas the account answer has a plain object. json::array keeps the single
        // element a list.
        return {{"status", true}, {"result", json::array({std::move(values)})}};
    }
};

TEST_F(MainMenu, AFirstStartShowsTheSplashForTwoSecondsAndThenTheLoginPage) {
    Build();
    controller->Start();
    // Checks fall at 0.05, 1.95, 2.05 and 2.30 s. The splash is still open at 1.95 and gone at
    // 2.05, when the login page is not up yet; at 2.30 the page is open. Maintenance and settings
    // are requested at the start, the version after the splash.
    loop.runFor(0.05);
    EXPECT_TRUE(isOpen("Layer1/Splash"));
    EXPECT_EQ(label("Layer1/Splash/Version"), "Version 1.0");
    EXPECT_EQ(countTo("/getMaintainance"), 1u);
    EXPECT_EQ(countTo("/getSettings"), 1u);
    EXPECT_EQ(countTo("/getGameVersion"), 0u);
    loop.runFor(1.9);
    EXPECT_TRUE(isOpen("Layer1/Splash"));
    loop.runFor(0.1);
    EXPECT_FALSE(isOpen("Layer1/Splash"));
    EXPECT_FALSE(isOpen("Layer1/Registration"));
    loop.runFor(0.25);
    EXPECT_EQ(countTo("/getGameVersion"), 1u);
    EXPECT_TRUE(isOpen("Layer1/Registration/Login"));
    EXPECT_EQ(countTo("/login"), 0u);
}

TEST_F(MainMenu, AStoredUserWhoIsNotVerifiedGetsTheLoginPage) {
    storeUser(false);
    startPastSplash();
    EXPECT_TRUE(isOpen("Layer1/Registration/Login"));
    EXPECT_FALSE(isOpen("Layer1/MainMenu"));
}

TEST_F(MainMenu, AVerifiedUserSeesTheMainMenuWhileTheAccountIsRefreshed) {
    storeUser(true);
    std::vector<std::string> balances;
    // Subscribed before the start so that an early update would be recorded too. The one entry
    // expected at the end shows that showing the stored balance does not raise the event.
    const auto subscription = MainMenuStartup::UpdateBalanceEvent.subscribe(
        [&](std::string b) { balances.push_back(b); });
    startPastSplash();
    EXPECT_TRUE(isOpen("Layer1/MainMenu"));
    EXPECT_TRUE(isOpen("Layer2/FetchingData"));
    // The email field carries the stored mobile number.
    EXPECT_EQ(bodyOf("/login")["email"], "9876543210");
    EXPECT_EQ(bodyOf("/getplayerProgress"), (json{{"userId", "17"}}));
    EXPECT_EQ(label("Layer1/MainMenu/Header/UserName"), "Asha");
    EXPECT_EQ(label("Layer1/MainMenu/Header/Balance"), "50");

    // The balance shown is the sum of both wallets, 120 + 30.5 = 150.5, and the same sum is stored
    // as coins. The event carries the main wallet alone, 120. Counts are accepted both as a number
    // and as text, and the missing picture leaves 000 in imageUrl.
    answer("/login", json{{"status", true},
                          {"result",
                           {{"userId", "17"},
                            {"name", "Asha Verma"},
                            {"mainWallet", "120"},
                            {"winWallet", "30.5"},
                            {"totalWin", 4},
                            {"totalLoss", "2"},
                            {"CanManageDice", "1"}}}});
    loop.runFor(0.1);
    EXPECT_FALSE(isOpen("Layer2/FetchingData"));
    EXPECT_EQ(label("Layer1/MainMenu/Header/UserName"), "Asha Verma");
    EXPECT_EQ(label("Layer1/MainMenu/Header/Balance"), "150.5");
    EXPECT_EQ(record().totalWin, 4);
    EXPECT_EQ(record().totalLoss, 2);
    EXPECT_TRUE(controller->canmanagedice);
    EXPECT_EQ(record().imageUrl, "000");
    EXPECT_EQ(balances, std::vector<std::string>{"120"});
    EXPECT_EQ(PlayerPrefsData::GetPlayerPersonalDetails().record->coins, "150.5");
    // The event is static and the subscriber refers to a local vector, so it must be removed
    // before the test returns.
    MainMenuStartup::UpdateBalanceEvent.unsubscribe(subscription);
}

TEST_F(MainMenu, AnAccountAnswerWithoutAPictureKeepsTheDepositAsGiven) {
    // The answer leaves out the name, the winnings and the picture. The name falls back to the
    // stored one, the other two to 000, and the deposit keeps its text without being reformatted.
    openMainMenuWith(json{{"userId", "17"}, {"mainWallet", "75.25"}});
    EXPECT_EQ(record().mainWallet, "75.25");
    EXPECT_EQ(record().winWallet, "000");
    EXPECT_EQ(record().imageUrl, "000");
    EXPECT_EQ(record().userName, "Asha");
}

TEST_F(MainMenu, AnyDifferenceOfVersionAsksForAnUpdate) {
    struct Case {
        std::string server;
        bool asks;
    };
    settings.clientVersion = "1.0.10";
    // Versions are compared as text, not as numbers. 1.0.1 and 1.0.10 differ, and a trailing space
    // is enough to ask for an update.
    const Case cases[] = {{"1.0.1", true}, {"1.0.10", false}, {"1.0.10 ", true}};
    Build();
    controller->Start();
    // Far enough for start-up to exist, yet well inside the splash, so its own version check does
    // not mix with the ones sent in the loop.
    loop.runFor(0.05);
    for (const Case& c : cases) {
        MainMenuStartup::instance->checkGameVersion();
        answer("/getGameVersion", firstResult({{"version", c.server}}));
        EXPECT_EQ(isOpen("Layer3/Message"), c.asks) << c.server;
        if (c.asks) {
            EXPECT_EQ(popupText(), "Please update your application");
        }
        // Takes the popup away so that the next case cannot pass or fail on an old one.
        menu().DestroyScreen(MainMenuScreens::Message);
        loop.runFor(0.1);
    }
}

TEST_F(MainMenu, UpdateOpensTheWebSiteAndQuitsASecondLater) {
    settings.clientVersion = "1.0.10";
    startPastSplash();
    answer("/getGameVersion", firstResult({{"version", "1.0.1"}}));
    pressYes();
    // The page is opened first and the client keeps running for a moment; quitting at once would
    // leave no time for the browser to come up. After another half second it has quit.
    loop.runFor(0.3);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], web->urls().GAME_PORTAL_URL);
    EXPECT_EQ(quits, 0);
    loop.runFor(0.5);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenu, MaintenanceSaidYesStopsTheClientAndAnythingElseIsIgnored) {
    struct Case {
        std::string flag;
        bool shown;
    };
    // The flag is matched exactly, including its capital letter. The case that shows the popup
    // stands last, because the popup is still needed after the loop.
    const Case cases[] = {{"yes", false}, {"No", false}, {"Yes", true}};
    Build();
    controller->Start();
    loop.runFor(0.05);
    for (const Case& c : cases) {
        // Hands the text straight to the response handler, so one start-up can take several
        // answers without a request for each.
        MainMenuStartup::instance->OnServerResponseFound(
            api::RequestType::GetMaintenance,
            firstResult({{"maintainance", c.flag}, {"maintainanceMsg", "Back at six"}}).dump(),
            true, "");
        EXPECT_EQ(isOpen("Layer3/Message"), c.shown) << c.flag;
    }
    EXPECT_EQ(popupText(), "Back at six");
    EXPECT_EQ(quits, 0);
    pressOk();
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenu, TheSettingsAnswerSetsTheSpinWheelWait) {
    Build();
    controller->Start();
    loop.runFor(0.05);
    // The wait arrives in minutes as text: 15 * 60 = 900 seconds. The picture address in the same
    // answer starts a download of its own.
    answer("/getSettings", firstResult({{"spinWheelTimer", "15"},
                                        {"leaderbaordimage", "https://www.ludo.test/lb.png"}}));
    EXPECT_EQ(controller->TotalSeconds, 900);
    EXPECT_EQ(countTo("/lb.png"), 1u);
}

TEST_F(MainMenu, ASpinWheelWaitThatDoesNotFitIsNone) {
    struct Case {
        nlohmann::json minutes;
        int seconds;
    };
    // Minutes are cut to whole numbers before the conversion: 2.5 becomes 2 and gives 120. Values
    // that fit no int give 0; 40000000 minutes would be 2400000000 seconds, above the int limit of
    // 2147483647. A negative value that fits is converted as it is.
    const Case cases[] = {{"2.5", 120}, {"1e308", 0}, {"nan", 0}, {40000000, 0}, {"-3", -180}};
    Build();
    controller->Start();
    loop.runFor(0.05);
    for (const Case& c : cases) {
        // A value no case expects, so a result of 0 must have been written and cannot be left
        // over.
        controller->TotalSeconds = 12345;
        MainMenuStartup::instance->OnServerResponseFound(
            api::RequestType::GetSettings, firstResult({{"spinWheelTimer", c.minutes}}).dump(),
            true, "");
        EXPECT_EQ(controller->TotalSeconds, c.seconds) << c.minutes.dump();
    }
}

TEST_F(MainMenu, TheProgressAnswerReplacesTheProgressRecord) {
    openMainMenu();
    // The progress is JSON text inside a JSON string, hence the raw literal. The first number of
    // winMatches lands on counter 0 of the OFFLINE mode. An empty profilePicture becomes user, and
    // the socialId sent by the server is not kept.
    answer(
        "/getplayerProgress",
        json{
            {"success", 1},
            {"result",
             {{"playerProgress",
               R"({"profilePicture":"","socialId":"x","winMatches":[1,2,3,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]})"}}}});
    EXPECT_EQ(
        controller->playerProgressData.count(GameMode::OFFLINE, static_cast<MatchCounters>(0)), 1);
    EXPECT_EQ(controller->playerProgressData.profilePicture, "user");
    EXPECT_EQ(controller->playerProgressData.socialId, "");
}

TEST_F(MainMenu, AGeneratedNameLandsOnTheProfileEachTimeTheMainMenuOpens) {
    // A name of this generated form counts as not chosen yet. Going to the settings and back opens
    // the main menu once more, and that opening is what sends the user on to the profile.
    openMainMenuWith(json{{"userId", "17"}, {"name", "USER_1234567"}});
    menu().ShowScreen(MainMenuScreens::Settings);
    loop.runFor(0.6);
    menu().ShowScreen(MainMenuScreens::MainMenu);
    loop.runFor(0.6);
    EXPECT_TRUE(isOpen("Layer1/Profile"));
    EXPECT_FALSE(isOpen("Layer1/MainMenu"));
}

TEST_F(MainMenu, RequestWithoutAUserAsksForALoginAndStillLoadsTheMatch) {
    startPastSplash();
    // Nobody is logged in, so start-up stopped at the login page; the menu is opened by hand to
    // reach the button.
    menu().ShowScreen(MainMenuScreens::MainMenu);
    loop.runFor(0.6);
    press("Layer1/MainMenu/Games/Request");
    EXPECT_EQ(popupText(), "Please login to continue.");
    // The popup does not stop the rest of the tap: the flag and the mode are set, and the match
    // scene follows within the next 0.1 s.
    EXPECT_TRUE(controller->Request_show_window);
    EXPECT_EQ(controller->GetMatchDetails().gameMode, GameMode::PlAY_WITH_FRIENDS);
    loop.runFor(0.1);
    EXPECT_EQ(controller->GetSceneName(), GameScenes::InGame);
}

TEST_F(MainMenu, OfflineStartsATwoPlayerMatchOnThePhone) {
    openMainMenu();
    // Set to 4 beforehand, so the 2 checked below has to come from the button and not from the
    // default.
    controller->GetMatchDetails().numberOfPlayers = 4;
    press("Layer1/MainMenu/Games/offline");
    EXPECT_EQ(controller->GetMatchDetails().gameMode, GameMode::OFFLINE);
    EXPECT_EQ(controller->GetMatchDetails().numberOfPlayers, 2);
    EXPECT_EQ(controller->_gametype_play, Gametype::Classic);
    loop.runFor(0.1);
    EXPECT_EQ(controller->GetSceneName(), GameScenes::InGame);
    EXPECT_NE(scene.root().find("InGameScene/Board"), nullptr);
}

TEST_F(MainMenu, EventsOpenTheirScreens) {
    const std::pair<const char*, MainMenuScreens> cases[] = {
        {"spin", MainMenuScreens::SpinWheel},
        {"history", MainMenuScreens::History},
        {"transaction", MainMenuScreens::TransactionHistory},
        {"privacy", MainMenuScreens::Privacy},
        {"store", MainMenuScreens::AssetStore},
        {"howtoplay", MainMenuScreens::HowToPlay},
        {"notification", MainMenuScreens::Notifications},
        {"buddy", MainMenuScreens::BuddyScreen},
        {"LudoMenu", MainMenuScreens::LudoMenu},
        {"settings", MainMenuScreens::Settings},
        {"wallet", MainMenuScreens::PayoutManagement},
        {"leaderboard_refer", MainMenuScreens::LeaderBoard},
        {"tournament", MainMenuScreens::Tournament},
        {"localplayer", MainMenuScreens::LocalPlayerSelection},
    };
    openMainMenu();
    for (const auto& [event, screen] : cases) {
        // Each event starts from the main menu again, and the handler is read afresh after the
        // wait instead of being kept across screens.
        menu().ShowScreen(MainMenuScreens::MainMenu);
        loop.runFor(0.6);
        ASSERT_NE(MenuHandller::instance, nullptr) << event;
        MenuHandller::instance->tap(event);
        loop.runFor(0.6);
        EXPECT_TRUE(menu().IsScreenActive(screen)) << event;
    }
    // Both values are read after the whole table has run, so they are what the last taps left
    // behind. The localplayer entry stands last and leaves LOCAL_PLAYER.
    EXPECT_TRUE(controller->is_referalleaderboard);
    EXPECT_EQ(controller->GetMatchDetails().gameMode, GameMode::LOCAL_PLAYER);
}

TEST_F(MainMenu, WithdrawingOpensAddingMoneyForTheAddMoneyOnlyAccount) {
    struct Case {
        std::string addMoneyOnly;
        bool opensAddMoney;
    };
    // The middle number is the stored user's own, so that row alone opens adding money. The row
    // after it expects false again, which shows that the flag does not stick. An empty setting
    // matches nobody.
    const Case cases[] = {{"", false}, {"9876543210", true}, {"9000000000", false}};
    for (const Case& c : cases) {
        settings.addMoneyOnlyMobileNumber = c.addMoneyOnly;
        // The first pass builds the fixture; later passes change the setting on a running menu, so
        // it has to be read at the tap.
        if (!controller) openMainMenu();
        menu().ShowScreen(MainMenuScreens::MainMenu);
        loop.runFor(0.6);
        MenuHandller::instance->tap("payout_withdraw");
        EXPECT_EQ(controller->isopenaddmoney, c.opensAddMoney) << c.addMoneyOnly;
        EXPECT_TRUE(controller->Direct_wallet);
        loop.runFor(0.6);
        EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::PayoutManagement));
    }
}

TEST_F(MainMenu, OnlineButtonsSetTheGameTypeAtOnceAndOpenTheColoursATenthLater) {
    struct Case {
        const char* event;
        Gametype type;
        bool four;
    };
    const Case cases[] = {{"online4", Gametype::Classic, true},
                          {"timer_game2", Gametype::Timer, false},
                          {"move36_2", Gametype::Moves36, false},
                          {"LudoEkGoti", Gametype::LudoEkGoti, false}};
    openMainMenu();
    for (const Case& c : cases) {
        menu().ShowScreen(MainMenuScreens::MainMenu);
        // Closes the colour page of the case before, otherwise the check for it not being open yet
        // would fail.
        menu().DestroyScreen(MainMenuScreens::ColorSelection);
        loop.runFor(0.6);
        press(std::string("Layer1/MainMenu/Games/") + c.event);
        // The game type is there as soon as the press returns, while the colour page needs the 0.1
        // s that follow. noplayer is true for the four-player button and false for the others.
        EXPECT_EQ(controller->_gametype_play, c.type) << c.event;
        EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::ColorSelection));
        loop.runFor(0.1);
        EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::ColorSelection)) << c.event;
        EXPECT_EQ(controller->noplayer, c.four) << c.event;
        EXPECT_EQ(controller->GetMatchDetails().gameMode, GameMode::ONLINE);
    }
}

TEST_F(MainMenu, TwoTapsWithinHalfASecondRunOnce) {
    openMainMenu();
    loop.runFor(0.6);
    press("Layer1/MainMenu/Header/SideMenu");
    // The second press comes 0.3 s after the first and is dropped, so the side menu stays open.
    // The 0.7 s before the press on Close are long enough for that one to count.
    loop.runFor(0.3);
    press("Layer1/MainMenu/Header/SideMenu");
    loop.runFor(0.1);
    EXPECT_TRUE(MenuHandller::instance->isSdemMenuOn);
    loop.runFor(0.6);
    press("Layer1/MainMenu/Drawer/Panel/Close");
    EXPECT_FALSE(MenuHandller::instance->isSdemMenuOn);
}

TEST_F(MainMenu, TheSideMenuSlidesOpenInAThirdOfASecond) {
    openMainMenu();
    loop.runFor(0.6);
    MenuHandller& handler = *MenuHandller::instance;
    press("Layer1/MainMenu/Header/SideMenu");
    EXPECT_TRUE(find("Layer1/MainMenu/Drawer")->active());
    // The two runs add up to 0.35 s, just past the length of the slide. At 0.15 s the panel must
    // be strictly between its closed and open positions, which rules out a jump.
    loop.runFor(0.15);
    const float halfway = find("Layer1/MainMenu/Drawer/Panel")->position.x;
    EXPECT_GT(halfway, handler.SdieMenuXPoses[0]);
    EXPECT_LT(halfway, handler.SdieMenuXPoses[1]);
    loop.runFor(0.2);
    EXPECT_FLOAT_EQ(find("Layer1/MainMenu/Drawer/Panel")->position.x, handler.SdieMenuXPoses[1]);
}

TEST_F(MainMenu, ARefreshWithoutNetworkWaitsForItAndRefreshesAgain) {
    storeUser(true);
    // Switched off before the start, so the first refresh already meets the missing network.
    network.setAvailable(false);
    startPastSplash();
    loop.runFor(2.1);
    EXPECT_EQ(popupText(), "Internet Connection not available.");
    EXPECT_TRUE(MainMenuStartup::instance->isCheckingNetworkConnection);
    // Without a network nothing reaches the transport.
    loop.runFor(4.0);
    EXPECT_EQ(countTo("/login"), 0u);
    network.setAvailable(true);
    // Once the network is back, a single /login goes out within 2 s and the waiting ends; a count
    // of 1 also rules out requests saved up during the outage.
    loop.runFor(2.0);
    EXPECT_EQ(countTo("/login"), 1u);
    EXPECT_FALSE(MainMenuStartup::instance->isCheckingNetworkConnection);
}

TEST_F(MainMenu, RefusedRefreshes) {
    struct Case {
        std::string reason;
        std::string popup;
        std::string screen;
    };
    // The server's reason decides the way on: an expired token leads to the login page with a
    // popup, an unverified user to the code page without one, and a device mismatch stays on the
    // main menu and asks. An empty popup text means that no message may be open.
    const Case cases[] = {
        {"Token expired", "Authorization failed Token expired please login again to continue.",
         "Layer1/Registration/Login"},
        {"User Not Verified", "", "Layer1/Registration/OTP_Verification"},
        {"Device Id not matched",
         "This account is already used on another device, Do you want to close other device "
         "session and continue "
         "with this device ?",
         "Layer1/MainMenu"},
    };
    for (const Case& c : cases) {
        if (!controller) {
            storeUser(true);
            startPastSplash();
        }
        menu().DestroyScreen(MainMenuScreens::Message);
        menu().ShowScreen(MainMenuScreens::MainMenu);
        loop.runFor(0.6);
        // Sends a new refresh for each case, after the old message is closed and the main menu is
        // back, so the outcome belongs to this answer.
        MainMenuStartup::instance->FetchUserData(false, {});
        answer("/login", json{{"status", false}, {"message", c.reason}});
        loop.runFor(0.6);
        EXPECT_EQ(isOpen("Layer3/Message") ? popupText() : "", c.popup) << c.reason;
        EXPECT_TRUE(isOpen(c.screen)) << c.reason;
    }
}

TEST_F(MainMenu, ADeviceChangeFromTheRefreshStoresTheMovedAccount) {
    storeUser(true);
    startPastSplash();
    answer("/login", json{{"status", false}, {"message", "Device Id not matched"}});
    EXPECT_EQ(label("Layer3/Message/Card/DualButtonPopUp/YesButton/Text"), "Yes");
    EXPECT_EQ(label("Layer3/Message/Card/DualButtonPopUp/NoButton/Text"), "No");
    pressYes();
    EXPECT_TRUE(loadingShown());
    // The move to this device identifies the user by the mobile number in email and sends a null
    // password, since the phone login has none to give.
    const json update = bodyOf("/updateDevice");
    EXPECT_EQ(update["email"], "9876543210");
    EXPECT_EQ(update["LoginType"], "phone");
    EXPECT_TRUE(update["password"].is_null());
    answer("/updateDevice",
           json{{"status", 1},
                {"message", "Device Id updated successfully"},
                {"result", {{"userId", "17"}, {"name", "Asha K"}, {"mainWallet", "20"}}}});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(record().mainWallet, "20");
    // The answer has no winnings, so the total equals the deposit. Memory, store and header all
    // have to show the moved account.
    EXPECT_EQ(record().coins, "20");
    EXPECT_EQ(PlayerPrefsData::GetPlayerPersonalDetails().record->userName, "Asha K");
    EXPECT_EQ(label("Layer1/MainMenu/Header/UserName"), "Asha K");

    // A status of 0 without a message must still tell the user something, so a general text is
    // shown.
    MainMenuStartup::instance->OnServerResponseFound(api::RequestType::UpdateDeviceId,
                                                     R"({"status":0})", true, "");
    EXPECT_EQ(popupText(), "Server response not found.");
}

TEST_F(MainMenu, ShareHandsTheReferralCodeToTheShareSheet) {
    openMainMenuWith(json{{"userId", "17"}, {"referalCode", "ASHA1"}});
    loop.runFor(0.6);
    press("Layer1/MainMenu/BottomBar/share");
    ASSERT_EQ(shareSheet.texts.size(), 1u);
    EXPECT_NE(shareSheet.texts[0].find("ASHA1"), std::string::npos);
}

TEST_F(MainMenu, ABlockedAccountIsToldToContactUsAndTheClientQuits) {
    storeUser(true);
    startPastSplash();
    // The reason stands under response here, not under message as in the other refusals, and the
    // refresh has to read it from there too.
    answer("/login", json{{"status", false}, {"response", "User is blocked by admin"}});
    EXPECT_EQ(popupText(), "User is blocked by admin Please contact us to unblock your account");
    pressOk();
    // OK opens the contact page right away; the quit follows within the next half second.
    EXPECT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(quits, 0);
    loop.runFor(0.5);
    EXPECT_EQ(quits, 1);
}

TEST_F(MainMenu, TheQuietRefreshRunsItsActionAndShowsNoFetchingScreen) {
    openMainMenu();
    int found = 0;
    // Counted before the call, because opening the menu already asked for the progress once; the
    // quiet refresh must not add to it.
    const std::size_t progress = countTo("/getplayerProgress");
    MainMenuStartup::instance->FetchUserData(true, [&] { ++found; });
    EXPECT_FALSE(isOpen("Layer2/FetchingData"));
    EXPECT_EQ(countTo("/getplayerProgress"), progress);
    // A numeric status of 1 counts as success just like true, and the action passed in runs once.
    answer("/login", json{{"status", 1}, {"result", {{"userId", "17"}}}});
    EXPECT_EQ(found, 1);
}

TEST_F(MainMenu, LogoutErasesTheStoreAndShowsTheLoginPage) {
    openMainMenu();
    loop.runFor(0.6);
    MenuHandller::instance->tap("logout");
    // Looks at the store as well as the record, since a user left in the store would be logged in
    // again at the next start.
    loop.runFor(0.3);
    EXPECT_TRUE(isOpen("Layer1/Registration/Login"));
    EXPECT_FALSE(store.hasKey("PlayerPersonalDetails"));
    EXPECT_EQ(record().userId, "");
    EXPECT_EQ(record().userName, "Guest");
}

TEST_F(MainMenu, ThePictureIsTheAvatarUntilTheAccountsPictureArrives) {
    storeUser(true);
    // Built but not started, so no start-up requests are sent and the total of sent requests at
    // the end belongs to the download hook alone.
    Build();
    controller->playerProgressData.profilePicture = "Avatar3";
    record().imageUrl = "https://cdn.ludo.test/17.png";
    MainMenuStartup::InstallHooks(controller->hooks());
    controller->hooks().downloadProfilePicture();
    EXPECT_EQ(GlobalGameManager::userProfileSprite.sprite, "user_icon/Avatar3");
    EXPECT_EQ(countTo("/17.png"), 1u);
    // Bytes that do not decode as a picture leave the avatar in place instead of an empty image.
    answer("/17.png", std::string("not a picture"));
    EXPECT_EQ(GlobalGameManager::userProfileSprite.sprite, "user_icon/Avatar3");

    // 000 stands for no picture, so the second call must send nothing and the count stays at 1.
    record().imageUrl = "000";
    controller->hooks().downloadProfilePicture();
    EXPECT_EQ(countTo("/17.png"), 1u);
    EXPECT_EQ(http.sent().size(), 1u);
}

TEST_F(MainMenu, HowToPlayStepsThroughNinePages) {
    openMainMenu();
    menu().ShowScreen(MainMenuScreens::HowToPlay);
    loop.runFor(0.6);
    HotToPlayScript* script = find("Layer1/HowToPlay")->getBehaviour<HotToPlayScript>();
    ASSERT_NE(script, nullptr);
    EXPECT_TRUE(find("Layer1/HowToPlay/Pages/Page1")->active());
    // Eight presses lead from the first page to the ninth; the other two check that Next stops
    // there. CurrentPage() counts from zero, so the last page is 8 while its object is named
    // Page9.
    for (int i = 0; i < 10; ++i) pressAndSettle("Layer1/HowToPlay/Next");
    EXPECT_FLOAT_EQ(script->scrollPosition, 1.0f);
    EXPECT_EQ(script->CurrentPage(), 8);
    EXPECT_TRUE(find("Layer1/HowToPlay/Pages/Page9")->active());
    EXPECT_FALSE(find("Layer1/HowToPlay/Pages/Page1")->active());
    pressAndSettle("Layer1/HowToPlay/Pre");
    EXPECT_EQ(script->CurrentPage(), 7);
    pressAndSettle("Layer1/HowToPlay/TitleBar/BackButton");
    EXPECT_TRUE(isOpen("Layer1/MainMenu"));
}

TEST_F(MainMenu, ThePartsStandWhereTheirRowsAndGridsPutThem) {
    openMainMenu();
    // Positions are relative to the parent. The games stand 504 apart across and 174 down, so the
    // sixth row is at 435 - 5 * 174 = -435. The side menu has columns 320 apart and rows 144
    // apart: logout is in the seventh row at 708 - 6 * 144 = -156, and the links carry on in the
    // same row. The user name is 320 wide around -44, so it fills the header from -204 to 116.
    const struct {
        const char* part;
        float x;
        float y;
    } parts[] = {
        // The header, left to right.
        {"Header/SideMenu", -432, 0},
        {"Header/UserImage", -288, 0},
        {"Header/UserName", -44, 0},
        {"Header/Coin", 170, 0},
        {"Header/Balance", 278, 0},
        {"Header/AddCash", 432, 0},
        // The games, two to a row; "Games" stands below the banner.
        {"Header", 0, 852},
        {"StaticBanner", 0, 648},
        {"Games", 0, -6},
        {"Games/online2", -252, 435},
        {"Games/online4", 252, 435},
        {"Games/timer_game2", -252, 261},
        {"Games/play_with_friends", 252, -435},
        // The side menu, three to a row, the links after the entries.
        {"Drawer/Panel/profile", -320, 708},
        {"Drawer/Panel/payout", 0, 708},
        {"Drawer/Panel/payout_withdraw", -320, 564},
        {"Drawer/Panel/logout", -320, -156},
        {"Drawer/Panel/WhatsApp", 0, -156},
        {"Drawer/Panel/YouTube", 0, -300},
    };
    for (const auto& part : parts) {
        const platform::SceneObject* object = find(std::string("Layer1/MainMenu/") + part.part);
        // Stops at a missing part with its name, before the position is read through a null
        // pointer.
        ASSERT_NE(object, nullptr) << part.part;
        EXPECT_FLOAT_EQ(object->position.x, part.x) << part.part;
        EXPECT_FLOAT_EQ(object->position.y, part.y) << part.part;
    }
    // The name takes what the header's other parts leave.
    EXPECT_FLOAT_EQ(find("Layer1/MainMenu/Header/UserName")->size.x, 320);
}

}  // namespace
}  // namespace ludo::app
