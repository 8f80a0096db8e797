/*
 * Checks what the back key does in the menu and in a match. An open pop-up takes the key as a
 * press on its OK or No button; otherwise the top screen's own back action is asked first, and if
 * it declines or there is none, a table decides which screen comes next. On the main menu the key
 * asks before quitting. Presses that follow too quickly are ignored, and in the match scene the
 * key goes to a separate static callback.
 */
#include "app/screens/back_button_handller.h"

#include "app/screens/menu_scene_fixture.h"
#include "app/screens/message_script.h"
#include "app/screens/screen_back_action.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {
namespace {

using MenuBackKey = testing::MenuSceneFixture;

// A screen with a back action of its own that answers as it is told.
struct OwnBackAction : platform::Behaviour, ScreenBackAction {
    // Keeps references, so both variables must outlive the screen, and a test can change the
    // answer while the screen is open.
    OwnBackAction(const bool& answer, int& runs) : answer(answer), runs(runs) {}
    // Counts refused calls too. True means the key has been dealt with; false passes it on to the
    // table.
    bool OnBackAction() override {
        ++runs;
        return answer;
    }
    const bool& answer;
    int& runs;
};

TEST_F(MenuBackKey, OnAOneButtonPopUpItPressesOk) {
    int oks = 0;
    menu().ShowMessage(
        "Done", [&] { ++oks; }, "OK");
    loop.runFor(0.5);
    scene.pressBack();
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Message));
}

TEST_F(MenuBackKey, OnATwoButtonPopUpItPressesNo) {
    // Collects what ran in order, so a press that set off both callbacks would show as "yesno" or
    // "noyes".
    std::string ran;
    menu().ShowMessage(
        "Leave?", [&] { ran += "yes"; }, [&] { ran += "no"; }, "Yes", "No");
    loop.runFor(0.5);
    scene.pressBack();
    EXPECT_EQ(ran, "no");
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Message));
}

TEST_F(MenuBackKey, OnTheMainMenuItAsksBeforeQuitting) {
    scene.pressBack();
    EXPECT_EQ(screenAt(3, "Message/Card/DescText")->label(), "Are you sure you want to exit?");
    EXPECT_EQ(screenAt(3, "Message/Card/DualButtonPopUp/YesButton/Text")->label(), "Yes");
    EXPECT_EQ(screenAt(3, "Message/Card/DualButtonPopUp/NoButton/Text")->label(), "No");
    // The quit happens only on this answer; the back key alone just opens the question.
    press(screenAt(3, "Message/Card/DualButtonPopUp/YesButton"));
    EXPECT_EQ(quits, 1);
}

TEST_F(MenuBackKey, TheTopScreenChoosesWhereItLeads) {
    struct Case {
        MainMenuScreens open;
        MainMenuScreens expectedTop;
    };
    // The last two rows expect the screen to stay on top: there the key neither leads anywhere nor
    // opens the exit question.
    const Case cases[] = {
        {MainMenuScreens::Profile, MainMenuScreens::PlayerProfileMenu},
        {MainMenuScreens::LudoMenu, MainMenuScreens::MainMenu},
        {MainMenuScreens::KYC, MainMenuScreens::PayoutManagement},
        {MainMenuScreens::TransactionHistory, MainMenuScreens::PayoutManagement},
        {MainMenuScreens::AssetStore, MainMenuScreens::LudoMenu},
        {MainMenuScreens::BuddyScreen, MainMenuScreens::LudoMenu},
        {MainMenuScreens::PlayerProfileMenu, MainMenuScreens::MainMenu},
        {MainMenuScreens::HowToPlay, MainMenuScreens::HowToPlay},
        {MainMenuScreens::SpinWheel, MainMenuScreens::SpinWheel},
    };
    for (const Case& c : cases) {
        menu().DestroyScreen(MainMenuScreens::ColorSelection);
        menu().ShowScreen(c.open);
        // These waits keep the presses of successive rows well outside the button lock, so no row
        // is skipped because of the one before it.
        loop.runFor(1.0);
        // Without this, a screen that failed to open could still end at the expected one and pass.
        ASSERT_EQ(menu().GetDestroyableScreen(), c.open) << MainMenuScreensName(c.open);
        scene.pressBack();
        loop.runFor(1.0);
        EXPECT_EQ(menu().GetDestroyableScreen(), c.expectedTop) << MainMenuScreensName(c.open);
        EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Message))
            << MainMenuScreensName(c.open);
    }
}

TEST_F(MenuBackKey, AScreensOwnBackActionGoesFirstAndItsRefusalFallsBackToTheTable) {
    // The registry outlives the test, so the builder only reaches statics.
    static int runs = 0;
    // Being static, it can be used by the builder without a capture, and the open screen sees each
    // later change.
    static bool answer = true;
    platform::TemplateRegistry::instance().add(
        "PayoutManagement",
        [](platform::SceneObject& screen) { screen.addBehaviour<OwnBackAction>(answer, runs); });
    // Set again here because statics keep their values when the test is repeated in the same
    // process.
    runs = 0;
    answer = true;
    menu().ShowScreen(MainMenuScreens::PayoutManagement);
    loop.runFor(1.0);
    scene.pressBack();
    loop.runFor(1.0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(menu().GetDestroyableScreen(), MainMenuScreens::PayoutManagement);

    // Reaches the screen that is already open through its reference. The second press still runs
    // the action first, and only its refusal lets the table lead to the main menu.
    answer = false;
    scene.pressBack();
    loop.runFor(1.0);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(menu().GetDestroyableScreen(), MainMenuScreens::MainMenu);
}

TEST_F(MenuBackKey, PressesWithinTheButtonLockActOnce) {
    scene.pressBack();  // the exit question
    ASSERT_TRUE(menu().IsScreenActive(MainMenuScreens::Message));
    loop.runFor(0.3);
    scene.pressBack();  // 0.3 s later: still locked, the question stays
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::Message));
    loop.runFor(0.3);
    // Only 0.3 s after the ignored press, yet it counts: an ignored press does not start the lock
    // again.
    scene.pressBack();  // 0.6 s after the first: "No"
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Message));
    EXPECT_EQ(quits, 0);
}

TEST_F(MenuBackKey, InTheMatchItGoesToTheMatchTable) {
    int matchBacks = 0;
    // The callback is static but captures a local by reference, so it has to be cleared before the
    // test returns.
    BackButtonHandller::inGameBackKey = [&] { ++matchBacks; };
    controller->LoadScene(GameScenes::InGame);
    scene.pressBack();
    EXPECT_EQ(matchBacks, 1);
    BackButtonHandller::inGameBackKey = nullptr;
}

}  // namespace
}  // namespace ludo::app
