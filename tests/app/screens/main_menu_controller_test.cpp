/*
 * Drives the menu's screen stack on the manual clock and reads the result from the scene tree.
 * `ShowScreen` puts a screen in the layer it belongs to, replacing another screen there, while
 * `DestroyScreen` empties a layer. Pop-ups from `ShowMessage` live in layer 3, one at a time, and
 * the pressed button runs its action. A closed screen is gone for lookups at once, but tests run
 * the loop before they count a layer's children.
 */
#include "app/screens/main_menu_controller.h"

#include "app/screens/menu_scene_fixture.h"
#include "app/screens/message_script.h"

namespace ludo::app {
namespace {

using testing::MenuSceneFixture;
using MenuScreens = MenuSceneFixture;

// In between, the layer shows neither screen: Profile goes at once, Settings comes after 0.2 s.
// The steps of 0.19 and 0.01 pin the delay from both sides.
TEST_F(MenuScreens, ASecondScreenInTheSameLayerClosesTheFirstAndOpensAFifthOfASecondLater) {
    menu().ShowScreen(MainMenuScreens::Profile);
    ASSERT_NE(screenAt(1, "Profile"), nullptr);

    menu().ShowScreen(MainMenuScreens::Settings);
    EXPECT_EQ(screenAt(1, "Profile"), nullptr);
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Profile));
    EXPECT_EQ(screenAt(1, "Settings"), nullptr);

    loop.runFor(0.19);
    EXPECT_EQ(screenAt(1, "Settings"), nullptr);
    loop.runFor(0.01);
    ASSERT_NE(screenAt(1, "Settings"), nullptr);
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::Settings));
    EXPECT_EQ(layer(1)->children().size(), 1u);
    EXPECT_EQ(menu().GetDestroyableScreen(), MainMenuScreens::Settings);
}

TEST_F(MenuScreens, AScreenOfAnotherLayerOpensAtOnceAboveTheFirst) {
    menu().ShowScreen(MainMenuScreens::Profile);
    menu().ShowScreen(MainMenuScreens::ColorSelection);
    EXPECT_NE(screenAt(1, "Profile"), nullptr);
    EXPECT_NE(screenAt(2, "ColorSelection"), nullptr);
    EXPECT_EQ(menu().GetDestroyableScreen(), MainMenuScreens::ColorSelection);
    EXPECT_GT(screenAt(2, "ColorSelection")->effectiveOrder(),
              screenAt(1, "Profile")->effectiveOrder());
}

TEST_F(MenuScreens, OpeningAnOpenScreenKeepsIt) {
    menu().ShowScreen(MainMenuScreens::Profile);
    platform::SceneObject* first = screenAt(1, "Profile");
    menu().ShowScreen(MainMenuScreens::Profile);
    // Half a second outlasts the 0.2 s replacement delay, so a reopening that was merely postponed
    // would show as a different object.
    loop.runFor(0.5);
    EXPECT_EQ(screenAt(1, "Profile"), first);
    EXPECT_EQ(layer(1)->children().size(), 1u);
}

TEST_F(MenuScreens, LayersFollowTheScreenTable) {
    const std::pair<MainMenuScreens, ScreenLayers> cases[] = {
        {MainMenuScreens::ColorSelection, ScreenLayers::Layer2},
        {MainMenuScreens::FetchingData, ScreenLayers::Layer2},
        {MainMenuScreens::Message, ScreenLayers::Layer3},
        {MainMenuScreens::LoadingScreen, ScreenLayers::Layer4},
        {MainMenuScreens::Settings, ScreenLayers::Layer1},
        {MainMenuScreens::LocalPlayerSelection, ScreenLayers::Layer1},
    };
    for (const auto& [screen, expected] : cases) {
        EXPECT_EQ(MainMenuController::GetScreenLayer(screen), expected)
            << MainMenuScreensName(screen);
    }
}

TEST_F(MenuScreens, DestroyScreenClosesTheWholeLayerAndNothingIsLeftToGoBackTo) {
    menu().ShowScreen(MainMenuScreens::Profile);
    menu().ShowScreen(MainMenuScreens::FetchingData);
    // ColorSelection is not open; its name serves to pick layer 2, and FetchingData, which is
    // there, gets closed. The Settings call below does the same to Profile in layer 1.
    menu().DestroyScreen(MainMenuScreens::ColorSelection);
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::FetchingData));
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::Profile));
    menu().DestroyScreen(MainMenuScreens::Settings);
    loop.runFor(0.1);
    EXPECT_EQ(menu().GetDestroyableScreen(), MainMenuScreens::MainMenu);
    EXPECT_TRUE(layer(1)->children().empty());
}

TEST_F(MenuScreens, AnUnregisteredScreenOpensWithItsTitleAndAWorkingBackButton) {
    menu().ShowScreen(MainMenuScreens::TransactionHistory);
    EXPECT_EQ(screenAt(1, "TransactionHistory/TitleBar/Title")->label(), "Transaction History");
    loop.runFor(0.5);
    press(screenAt(1, "TransactionHistory/TitleBar/BackButton"));
    loop.runFor(0.2);
    EXPECT_EQ(screenAt(1, "TransactionHistory"), nullptr);
    EXPECT_NE(screenAt(1, "MainMenu"), nullptr);
}

TEST_F(MenuScreens, APopUpOverAnOpenPopUpIsRefusedAndTheFirstKeepsItsActions) {
    std::string ran;
    menu().ShowMessage(
        "first", [&] { ran += "first-yes;"; }, [&] { ran += "first-no;"; }, "Yes", "No");
    menu().ShowMessage(
        "second", [&] { ran += "second-ok;"; }, "OK");
    // Long enough for a queued second pop-up to appear, so the checks below show that it was
    // dropped and not postponed.
    loop.runFor(1.0);

    EXPECT_EQ(layer(3)->children().size(), 1u);
    EXPECT_EQ(screenAt(3, "Message/Card/DescText")->label(), "first");
    EXPECT_TRUE(screenAt(3, "Message/Card/DualButtonPopUp")->active());
    EXPECT_FALSE(screenAt(3, "Message/Card/SingleButtonPopUp")->active());
    EXPECT_EQ(screenAt(3, "Message/Card/DualButtonPopUp/YesButton/Text")->label(), "Yes");

    press(screenAt(3, "Message/Card/DualButtonPopUp/YesButton"));
    // The press closes the pop-up and runs its one action before it returns; the loop does not
    // have to run.
    EXPECT_EQ(ran, "first-yes;");
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Message));
}

TEST_F(MenuScreens, TheOneButtonFormShowsItsTextCaptionAndRunsItsActionOnce) {
    int oks = 0;
    menu().ShowMessage(
        "Server response not found.", [&] { ++oks; }, "OK");
    platform::SceneObject* ok = screenAt(3, "Message/Card/SingleButtonPopUp/OkButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(screenAt(3, "Message/Card/DescText")->label(), "Server response not found.");
    EXPECT_EQ(ok->find("Text")->label(), "OK");
    EXPECT_TRUE(MessageScript::instance->isSinglePopUpShowing);
    scene.press(*ok);
    // The button object still exists until the loop runs, so `ok` can be pressed again; the second
    // press must not repeat the action.
    scene.press(*ok);
    EXPECT_EQ(oks, 1);
    loop.runFor(0.1);
    EXPECT_EQ(MessageScript::instance, nullptr);
    EXPECT_TRUE(layer(3)->children().empty());
}

TEST_F(MenuScreens, APopUpClosedByItsLayerDropsItsActionsUnrun) {
    int runs = 0;
    menu().ShowMessage(
        "text", [&] { ++runs; }, [&] { ++runs; }, "Yes", "No");
    menu().DestroyScreen(MainMenuScreens::Message);
    loop.runFor(0.1);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Message));
}

TEST_F(MenuScreens, AnActionMayOpenTheNextPopUpAtOnce) {
    // The first pop-up must count as closed before its action runs, or the second would be refused
    // like one over an open pop-up. The second also shows within 0.05 s, without the 0.2 s delay
    // of a replaced screen.
    menu().ShowMessage(
        "first", [&] { menu().ShowMessage("second", {}, "OK"); }, "OK");
    press(screenAt(3, "Message/Card/SingleButtonPopUp/OkButton"));
    loop.runFor(0.05);
    EXPECT_EQ(screenAt(3, "Message/Card/DescText")->label(), "second");
}

// With the request flag set, `DestroyScreen` leaves Profile open and starts the private room flow
// instead: it opens ColorSelection in layer 2, sets the game mode and clears the two match flags,
// which are set to true beforehand so that the clearing shows. The request flag is cleared as
// well.
TEST_F(MenuScreens, TheJoinRequestFromTheSearchTurnsTheNextCloseIntoThePrivateRoomFlow) {
    controller->SetUserId("7");
    controller->joinrequiestfromsearch = true;
    controller->GetMatchDetails().isQuickMode = true;
    controller->GetMatchDetails().isRoomCreator = true;
    menu().ShowScreen(MainMenuScreens::Profile);
    menu().DestroyScreen(MainMenuScreens::Profile);

    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::Profile));
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::ColorSelection));
    const MatchDetails& match = controller->GetMatchDetails();
    EXPECT_EQ(match.gameMode, GameMode::PlAY_WITH_FRIENDS);
    EXPECT_FALSE(match.isQuickMode);
    EXPECT_FALSE(match.isRoomCreator);
    EXPECT_FALSE(controller->joinrequiestfromsearch);
    EXPECT_TRUE(controller->Request_show_window);
    // The scene changes on the next step of the loop, not inside the call.
    EXPECT_EQ(controller->GetSceneName(), GameScenes::MainMenu);
    loop.step(0.01);
    EXPECT_EQ(controller->GetSceneName(), GameScenes::InGame);
    // Board is the child that the fixture's InGameScene template adds.
    EXPECT_NE(scene.root().find("InGameScene/Board"), nullptr);
}

}  // namespace
}  // namespace ludo::app
