/*
 * Runs the match's screen controller in a headless scene: a test enters a match, opens screens or
 * presses buttons, advances the manual clock, then reads labels, active flags and what the fake
 * match recorded. Values that the start puts on screen, such as the mode text, have to be in the
 * controller before enterMatch is called. Delays and tap locks are measured by running the loop to
 * just before a limit and then onto it. Tests that loop over cases keep one controller and one
 * fake match, so state from one pass carries into the next unless it is set again.
 */
#include "match_ui/in_game_ui_manager.h"

#include "app/records/settings_data.h"
#include "app/screens/message_script.h"
#include "core/match/in_game_manager.h"
#include "match_ui/match_scene_fixture.h"

namespace ludo::match_ui {
namespace {

using app::GameMode;
using app::InGameScreens;
using MatchScreens = testing::MatchSceneFixture;

// GetScreenLayer is static, so no match has to be entered. The table is written out by hand; a
// screen moved to another layer needs its row changed here too.
TEST_F(MatchScreens, LayersFollowTheScreenTable) {
    const std::pair<InGameScreens, app::ScreenLayers> cases[] = {
        {InGameScreens::SocketMessage, app::ScreenLayers::Layer1},
        {InGameScreens::SearchingScreen, app::ScreenLayers::Layer1},
        {InGameScreens::LoadingScreen, app::ScreenLayers::Layer4},
        {InGameScreens::WinnerScreen, app::ScreenLayers::Layer1},
        {InGameScreens::JoinRequest_msg, app::ScreenLayers::Layer3},
        {InGameScreens::Message, app::ScreenLayers::Layer3},
        {InGameScreens::Gift, app::ScreenLayers::Layer1},
        {InGameScreens::Chat, app::ScreenLayers::Layer1},
        {InGameScreens::pending, app::ScreenLayers::Layer3},
        {InGameScreens::PlayWithFriends, app::ScreenLayers::Layer1},
        {InGameScreens::Settings, app::ScreenLayers::Layer1},
    };
    for (const auto& [screen, layer] : cases) {
        EXPECT_EQ(InGameUiManager::GetScreenLayer(screen), layer) << app::InGameScreensName(screen);
    }
}

TEST_F(MatchScreens, EveryScreenOpensInItsLayerAndCloses) {
    enterMatch();
    // The cast relies on the screen values running from 0 to inGameScreensCount - 1 without gaps,
    // which brings a newly added screen into this test by itself.
    for (int value = 0; value < app::inGameScreensCount; ++value) {
        const auto screen = static_cast<InGameScreens>(value);
        const std::string name(app::InGameScreensName(screen));
        // ScreenLayers counts from 0 but the scene objects are named from Layer1, so Layer3 has
        // the value 2 and gives 3 here.
        const int layer = static_cast<int>(InGameUiManager::GetScreenLayer(screen)) + 1;
        ui().ShowScreen(screen);
        ASSERT_NE(screenAt(layer, name), nullptr) << name;
        EXPECT_TRUE(ui().IsScreenActive(screen)) << name;
        EXPECT_EQ(ui().GetDestroyableScreen(), screen) << name;
        ui().DestroyOldScreen(screen);
        // Closing clears the active flag at once, while the object leaves the scene tree only when
        // the loop runs, hence the short run before the lookup expects null.
        EXPECT_FALSE(ui().IsScreenActive(screen)) << name;
        loop.runFor(0.05);
        EXPECT_EQ(screenAt(layer, name), nullptr) << name;
    }
    // With no screen open the answer falls back to LoadingScreen, so that value alone does not
    // prove that the loading screen is showing.
    EXPECT_EQ(ui().GetDestroyableScreen(), InGameScreens::LoadingScreen);
}

TEST_F(MatchScreens, ASecondSocketMessageUpdatesTheFirstClosesItAndOpensAFreshOneLater) {
    enterMatch();
    ui().ShowScreen(InGameScreens::SocketMessage, app::SocketMessageOpening{"Connecting..."});
    platform::SceneObject* first = screenAt(1, "SocketMessage");
    ASSERT_NE(first, nullptr);
    platform::SceneObject* firstText = first->find("Text");
    EXPECT_EQ(firstText->label(), "Connecting...");

    ui().ShowScreen(InGameScreens::SocketMessage, app::SocketMessageOpening{"Reconnecting..."});
    // The old object still receives the new text before it closes. Both pointers are read before
    // the loop runs, because a destroyed object is removed during the run.
    EXPECT_EQ(firstText->label(), "Reconnecting...");
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(ui().IsScreenActive(InGameScreens::SocketMessage));
    // The replacement opens 0.2 s after the second request: at 0.19 s nothing is active yet, and
    // the further 0.01 s brings it up with the newer text.
    loop.runFor(0.19);
    EXPECT_FALSE(ui().IsScreenActive(InGameScreens::SocketMessage));
    loop.runFor(0.01);
    platform::SceneObject* second = screenAt(1, "SocketMessage");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->find("Text")->label(), "Reconnecting...");
}

// Chat and Settings share Layer1. No loop time passes between the calls, so the swap is immediate,
// unlike the delayed reopening of a screen that is shown twice.
TEST_F(MatchScreens, AnotherScreenOfTheLayerIsReplacedAtOnce) {
    enterMatch();
    ui().ShowScreen(InGameScreens::Chat);
    ui().ShowScreen(InGameScreens::Settings);
    EXPECT_FALSE(ui().IsScreenActive(InGameScreens::Chat));
    EXPECT_TRUE(ui().IsScreenActive(InGameScreens::Settings));
}

TEST_F(MatchScreens, TheStartFillsTheTextsAndOpensTheScreenOfTheMode) {
    struct Case {
        GameMode mode;
        bool requestWindow;
        bool previousMatch;
        // Lists exactly the screens that should be open after the start; the loop below expects
        // each screen not named here to be closed.
        std::vector<InGameScreens> open;
        bool cover;
    };
    // Friends mode without the request window opens two screens together, which works because
    // LoadingScreen is in Layer4 and PlayWithFriends in Layer1. The last row differs from the
    // ONLINE row above only in the previous match flag, and that alone keeps the searching screen
    // shut.
    const Case cases[] = {
        {GameMode::OFFLINE, false, false, {}, true},
        {GameMode::ONLINE, false, false, {InGameScreens::SearchingScreen}, true},
        {GameMode::TOURNAMENT, false, false, {InGameScreens::SearchingScreen}, true},
        {GameMode::PlAY_WITH_FRIENDS,
         false,
         false,
         {InGameScreens::LoadingScreen, InGameScreens::PlayWithFriends},
         false},
        {GameMode::PlAY_WITH_FRIENDS, true, false, {InGameScreens::LoadingScreen}, false},
        {GameMode::ONLINE, false, true, {}, true},
    };
    for (const Case& c : cases) {
        controller->GetMatchDetails().gameMode = c.mode;
        controller->GetMatchDetails().winnigAmount = "36";
        controller->Request_show_window = c.requestWindow;
        controller->_gametype_play = app::Gametype::Moves36;
        // This flag is static and outlives the controller, so each case sets it and the fixture's
        // TearDown puts it back to false.
        app::GlobalGameManager::isPreviousMatchTableFound = c.previousMatch;
        enterMatch();
        const std::string label = std::to_string(static_cast<int>(c.mode));
        EXPECT_EQ(at("Gamemode_classic")->label(), "Game Mode : Move36");
        EXPECT_EQ(at("PrizeBox/winner_text")->label(), "36");
        EXPECT_EQ(ui().gameHidePanel->active(), c.cover) << label;
        EXPECT_FALSE(ui().leaveRoomButton->active());
        EXPECT_FALSE(ui().diceGlowEffect->active());
        for (int value = 0; value < app::inGameScreensCount; ++value) {
            const auto screen = static_cast<InGameScreens>(value);
            const bool expected = std::find(c.open.begin(), c.open.end(), screen) != c.open.end();
            EXPECT_EQ(ui().IsScreenActive(screen), expected)
                << label << " " << app::InGameScreensName(screen);
        }
        // Goes back to the menu and gives the loop time to do it, so the next case builds its
        // match scene from the menu again.
        controller->LoadScene(app::GameScenes::MainMenu);
        loop.runFor(0.02);
    }
}

TEST_F(MatchScreens, TheStartAppliesTheMusicSwitchOfAMenuScreen) {
    // The music is stopped by hand first, so finding it playing afterwards shows that entering the
    // match switched it on.
    sounds->sound.StopbgSound();
    enterMatch();
    EXPECT_TRUE(sounds->audio.playing);
}

TEST_F(MatchScreens, TheVariantLabelNamesEveryGameType) {
    // The labels are not the enumerator names: Moves36 reads "Move36" and LudoEkGoti reads "Ek
    // Goti". The match is entered anew for each type because the label is filled at the start.
    const std::pair<app::Gametype, const char*> cases[] = {
        {app::Gametype::Classic, "Game Mode : Classic"},
        {app::Gametype::Timer, "Game Mode : Timer"},
        {app::Gametype::Moves36, "Game Mode : Move36"},
        {app::Gametype::LudoEkGoti, "Game Mode : Ek Goti"},
    };
    for (const auto& [gametype, text] : cases) {
        controller->_gametype_play = gametype;
        enterMatch();
        EXPECT_EQ(at("Gamemode_classic")->label(), text);
    }
}

TEST_F(MatchScreens, TheBalanceStartsFromTheAccountAndFollowsTheMatchNotification) {
    controller->GetPlayerPersonalDetails().coins = "75";
    enterMatch();
    EXPECT_EQ(at("TopBar/addcash/Balance")->label(), "75");
    core::InGameManager::UpdateBalanceEvent.raise("150");
    EXPECT_EQ(at("TopBar/addcash/Balance")->label(), "150");
    controller->LoadScene(app::GameScenes::MainMenu);
    loop.runFor(0.02);
    // The event is static and outlives the match scene. A subscription left behind would let a
    // later raise call into a destroyed screen controller.
    EXPECT_FALSE(core::InGameManager::UpdateBalanceEvent.hasSubscribers());
}

TEST_F(MatchScreens, TheHidingPanelGoesAfterItsDelayAndComesBack) {
    enterMatch();
    ASSERT_TRUE(ui().gameHidePanel->active());
    ui().WaitAndDestroyGameHidePanel(1.0f);
    // The panel must survive 0.99 s and be gone at 1.0 s, which pins the delay to the argument
    // given above.
    loop.runFor(0.99);
    EXPECT_TRUE(ui().gameHidePanel->active());
    loop.runFor(0.01);
    EXPECT_FALSE(ui().gameHidePanel->active());
    ui().showGameHidePanel();
    EXPECT_TRUE(ui().gameHidePanel->active());
    ui().ToggleLeaveRoomButton(true);
    EXPECT_TRUE(ui().leaveRoomButton->active());
}

TEST_F(MatchScreens, TrophyShowsTheBetAndThePrizeInASmallPopUpThatGrowsStaysAndGoes) {
    app::MatchDetails& record = controller->GetMatchDetails();
    record.numberOfPlayers = 4;
    record.entryAmount = "10";
    record.winnigAmount = "36";
    enterMatch();
    // Lets a half-second tap lock run out, so the press below is sure to act.
    loop.runFor(0.5);
    press("TopBar/trophy");
    platform::SceneObject* popUp = ui().trophyPopUp;
    // The bet is the whole table's stake, 4 players times 10 = 40, while the prize is the record's
    // winnigAmount as it stands.
    EXPECT_EQ(popUp->find("Text")->label(), "bet:40 prize:36");
    EXPECT_TRUE(popUp->active());
    // The pop-up is active at scale 0 from the press on. It reaches full size within 0.4 s, stays
    // for 3 s and shrinks back to 0, yet remains active for a while after that.
    EXPECT_EQ(popUp->scale, (platform::Vec2{0, 0}));
    loop.runFor(0.4);
    EXPECT_EQ(popUp->scale, (platform::Vec2{1, 1}));
    loop.runFor(3.0 + 0.5);
    EXPECT_EQ(popUp->scale, (platform::Vec2{0, 0}));
    EXPECT_TRUE(popUp->active());
    loop.runFor(0.6);
    EXPECT_FALSE(popUp->active());
    // Once hidden, the scale is back at 1 although the shrinking ended at 0, so the object does
    // not keep the end state of its animation.
    EXPECT_EQ(popUp->scale, (platform::Vec2{1, 1}));
}

TEST_F(MatchScreens, InfoNamesTheVariation) {
    controller->GetMatchDetails().isQuickMode = true;
    enterMatch();
    loop.runFor(0.5);
    press("TopBar/info");
    EXPECT_EQ(ui().infoPopup->find("Text")->label(), "variation: Quick");
    // The flag changes without entering the match again, so the text must be built at the press
    // and not at the start.
    controller->GetMatchDetails().isQuickMode = false;
    loop.runFor(0.5);
    press("TopBar/info");
    EXPECT_EQ(ui().infoPopup->find("Text")->label(), "variation: Classic");
}

TEST_F(MatchScreens, TapsWithinHalfASecondActOnceButStillClick) {
    enterMatch();
    loop.runFor(0.5);
    const int before = sounds->clicks();
    press("TopBar/settings");
    // Closed by hand so that the next check can tell whether the second tap opened it again.
    ui().DestroyOldScreen(InGameScreens::Settings);
    loop.runFor(0.3);
    press("TopBar/settings");
    EXPECT_FALSE(ui().IsScreenActive(InGameScreens::Settings));
    // The taps fall at 0, 0.3 and 0.6 s. The third comes only 0.3 s after the ignored one but 0.6
    // s after the one that acted, so an ignored tap must not restart the lock. The click sound is
    // outside the lock, which gives three clicks for two openings.
    loop.runFor(0.3);
    press("TopBar/settings");
    EXPECT_TRUE(ui().IsScreenActive(InGameScreens::Settings));
    EXPECT_EQ(sounds->clicks() - before, 3);
}

TEST_F(MatchScreens, ChatCoolsDownForThirtySecondsAndComesBackOnlyWithGameChatOn) {
    for (bool gameChat : {true, false}) {
        // The setting does not stop the first opening below; it decides only whether the chat
        // button comes back after the cooldown.
        controller->GetSettingsData().gameChat = gameChat;
        enterMatch();
        loop.runFor(0.5);
        press("TopBar/chat");
        EXPECT_TRUE(ui().IsScreenActive(InGameScreens::Chat));
        EXPECT_FALSE(ui().cansendemoji);
        EXPECT_FALSE(ui().chatbutton->button->interactable);
        EXPECT_FALSE(ui().Emoji_button->button->interactable);
        ui().DestroyOldScreen(InGameScreens::Chat);
        loop.runFor(1.0);
        // Calls the handler directly because the button is already disabled. The tap lock has also
        // run out after 1 s, so it is the cooldown itself that refuses the chat here.
        ui().OnClickOnButton("chat");
        EXPECT_FALSE(ui().IsScreenActive(InGameScreens::Chat));
        // time_emoji counts down whole seconds from 30, so one second in it reads 29. The runs of
        // 1.0, 28.9 and 0.1 s then add up to exactly 30.
        EXPECT_EQ(ui().time_emoji, 29);
        loop.runFor(28.9);
        EXPECT_FALSE(ui().cansendemoji);
        loop.runFor(0.1);
        EXPECT_TRUE(ui().cansendemoji);
        EXPECT_EQ(ui().time_emoji, 0);
        EXPECT_TRUE(ui().Emoji_button->button->interactable);
        // The emoji button is enabled again in both passes, but the chat button only when gameChat
        // is on.
        EXPECT_EQ(ui().chatbutton->button->interactable, gameChat);
    }
}

TEST_F(MatchScreens, TheTopBarQuestionsLeadWhereTheirYesSays) {
    struct Case {
        const char* event;
        const char* question;
    };
    const Case cases[] = {
        {"back", "Are you sure you wants to exit?"},
        {"addcash", "Are you sure you wants to leave game and add cash?"},
        {"leaveRoom", "Do you want to leave this game ?"},
    };
    enterMatch();
    for (const Case& c : cases) {
        // Longer than the half-second tap lock, so neither the question nor its answer is
        // swallowed by the press before it.
        loop.runFor(0.6);
        ui().OnClickOnButton(c.event);
        EXPECT_EQ(screenAt(3, "Message/Card/DescText")->label(), c.question);
        // "No" is answered first and must leave no trace; the same question is then asked again
        // and answered with "Yes".
        press(screenAt(3, "Message/Card/DualButtonPopUp/NoButton"));
        loop.runFor(0.6);
        ui().OnClickOnButton(c.event);
        // The fake match only records a request to leave, so the scene stays loaded and the next
        // question can be asked in the same match.
        press(screenAt(3, "Message/Card/DualButtonPopUp/YesButton"));
    }
    // Six answers leave two departures and one winner screen request: "back" goes to LudoMenu,
    // "addcash" to PayoutManagement, and "leaveRoom" ends in the result instead of the menu.
    EXPECT_EQ(match.leftFor, (std::vector{app::MainMenuScreens::LudoMenu,
                                          app::MainMenuScreens::PayoutManagement}));
    EXPECT_EQ(match.winnerScreenRequests, 1);
}

TEST_F(MatchScreens, TokenTapsPassOnlyWithNothingButSettingsOrAFlyingGiftOverTheBoard) {
    enterMatch();
    EXPECT_TRUE(ui().CanClickOnToken());
    // The loading screen does not block token taps either, even though it sits in the top layer
    // used here.
    ui().ShowScreen(InGameScreens::LoadingScreen);
    EXPECT_TRUE(ui().CanClickOnToken());
    ui().ShowScreen(InGameScreens::Settings);
    EXPECT_TRUE(ui().CanClickOnToken());
    ui().ShowMessage("hello", {}, "OK");
    EXPECT_FALSE(ui().CanClickOnToken());
    ui().DestroyOldScreen(InGameScreens::Message);
    EXPECT_TRUE(ui().CanClickOnToken());

    // A flying gift is a child named "Gift" of Layer2. While it exists taps pass even under an
    // open message, but an open chat still blocks them.
    platform::SceneObject& gift = at("Layer2")->addChild("Gift");
    ui().ShowScreen(InGameScreens::Chat);
    EXPECT_FALSE(ui().CanClickOnToken());
    ui().DestroyOldScreen(InGameScreens::Chat);
    ui().ShowMessage("hello", {}, "OK");
    EXPECT_TRUE(ui().CanClickOnToken());
    // Destroying the gift counts at once, without running the loop, and the message that is still
    // open blocks taps again.
    gift.destroy();
    EXPECT_FALSE(ui().CanClickOnToken());
}

// The gift screen opens in Layer1, so a search for a flying gift has to stay within Layer2 to tell
// the two apart.
TEST_F(MatchScreens, TheGiftScreenIsNotTakenForAFlyingGift) {
    enterMatch();
    ui().ShowScreen(InGameScreens::Gift);
    EXPECT_FALSE(ui().CanClickOnToken());
}

TEST_F(MatchScreens, TheBackKeyFollowsTheMatchTable) {
    struct Case {
        InGameScreens open;
        bool closes;
        std::vector<app::MainMenuScreens> leaves;
    };
    // Three outcomes are covered: the key closes the screen, does nothing at all
    // (SearchingScreen), or asks to leave for LudoMenu while the screen stays open.
    const Case cases[] = {
        {InGameScreens::JoinRequest_msg, true, {}},
        {InGameScreens::Gift, true, {}},
        {InGameScreens::Chat, true, {}},
        {InGameScreens::Settings, true, {}},
        {InGameScreens::SearchingScreen, false, {}},
        {InGameScreens::WinnerScreen, false, {app::MainMenuScreens::LudoMenu}},
        {InGameScreens::PlayWithFriends, false, {app::MainMenuScreens::LudoMenu}},
    };
    for (const Case& c : cases) {
        enterMatch();
        // The fake match lives through all the cases, so departures from earlier ones are dropped
        // before the comparison.
        match.leftFor.clear();
        ui().ShowScreen(c.open);
        loop.runFor(0.6);
        scene.pressBack();
        EXPECT_EQ(ui().IsScreenActive(c.open), !c.closes) << app::InGameScreensName(c.open);
        EXPECT_EQ(match.leftFor, c.leaves) << app::InGameScreensName(c.open);
    }
}

TEST_F(MatchScreens, TheBackKeyPressesThePopUpsDefaultButtonUnderTheLock) {
    enterMatch();
    std::string ran;
    ui().ShowMessage(
        "Retry?", [&] { ran += "yes"; }, [&] { ran += "no"; }, "Retry", "Cancel");
    scene.pressBack();  // within the lock of the opening
    EXPECT_TRUE(ui().IsScreenActive(InGameScreens::Message));
    loop.runFor(0.5);
    scene.pressBack();
    // A pop-up with two buttons treats "no" as its default. The text holds a single "no", so the
    // earlier key press within the lock ran neither callback.
    EXPECT_EQ(ran, "no");
    EXPECT_FALSE(ui().IsScreenActive(InGameScreens::Message));
}

}  // namespace
}  // namespace ludo::match_ui
