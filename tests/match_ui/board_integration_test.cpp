/*
 * Runs whole offline matches with the board and the result screens built together, and checks that
 * each side sees the other. SetUp registers a builder for the match scene and presets a two-player
 * offline match for user u1. Each test then enters the match, acts through the board's instance,
 * its hooks or button presses, and moves time on with the loop before it looks at the screens.
 * Match details have to be changed before enterMatch, as the three-player test does.
 */
#include "core/match/in_game_manager.h"
#include "core/match/match_board_template.h"
#include "core/match/player_script.h"
#include "match_ui/in_game_manager_control.h"
#include "match_ui/match_scene_fixture.h"
#include "match_ui/match_screen_hooks.h"

namespace ludo::match_ui {
namespace {

using app::GameMode;
using app::InGameScreens;
using app::MatchCounters;

// The match scene as the application builds it: the screens, the board and the
// result screens' view of the match controller.
class BoardWithScreens : public testing::MatchSceneFixture {
  protected:
    void SetUp() override {
        MatchSceneFixture::SetUp();
        platform::TemplateRegistry::instance().add(
            "InGameScene", [](platform::SceneObject& matchScene) {
                matchScene.addBehaviour<InGameUiManager>(matchScene);
                core::MatchServices services;
                // The hooks are filled before BuildMatchBoard receives the services; through them
                // the board reaches the screens, for example to ask whether a token may be tapped.
                MatchScreenHooks::Fill(services.hooks);
                // Looked up when the scene is built, not when the template is registered.
                app::GlobalGameManager& controller = *app::GlobalGameManager::instance;
                core::BuildMatchBoard(matchScene, controller.scene(), controller, services);
            });
        MatchControl::Install(&control);
        controller->SetUserId("u1");
        controller->GetMatchDetails().gameMode = GameMode::OFFLINE;
        controller->GetMatchDetails().numberOfPlayers = 2;
    }

    // Leaving the match only records the requested menu screen, so a test can compare the whole
    // list.
    InGameManagerControl control{
        [this](app::MainMenuScreens screen) { leftFor.push_back(screen); }};
    std::vector<app::MainMenuScreens> leftFor;
};

TEST_F(BoardWithScreens, TheResultScreensSeeTheSeatsOfTheBoard) {
    enterMatch();
    const auto computer = control.GetPlayerObject("-99");
    ASSERT_TRUE(computer.has_value());
    EXPECT_EQ(computer->userName, "CPU_1");
    EXPECT_EQ(control.GetPlayerObject("u1")->userName, "You");
    // Two players means u1 and one computer, -99, so the next computer id has no seat.
    EXPECT_FALSE(control.GetPlayerObject("-98").has_value());
}

TEST_F(BoardWithScreens, TheCoverGoesOneSecondAfterTheBoardIsBuilt) {
    enterMatch();
    EXPECT_TRUE(ui().gameHidePanel->active());
    loop.runFor(1.0);
    EXPECT_FALSE(ui().gameHidePanel->active());
}

TEST_F(BoardWithScreens, AnOfflineMatchWonByTheComputerEndsOnTheResultScreenAsALoss) {
    enterMatch();
    core::InGameManager& board = *core::InGameManager::instance;
    board.OnPlayerWin("-99");
    // 1.9 s is still too early and 2.1 s is enough: the result screen has to open about two
    // seconds after the win.
    loop.runFor(1.9);
    EXPECT_FALSE(ui().IsScreenActive(InGameScreens::WinnerScreen));
    loop.runFor(0.2);
    ASSERT_TRUE(ui().IsScreenActive(InGameScreens::WinnerScreen));
    EXPECT_TRUE(board.isGameEnded);
    EXPECT_EQ(screenAt(1, "WinnerScreen/Card/List/Row0/TxtName")->label(), "CPU_1");
    EXPECT_EQ(screenAt(1, "WinnerScreen/Card/List/Row1/TxtName")->label(), "You");
    EXPECT_TRUE(screenAt(1, "WinnerScreen/Card/loss_image")->active());
    EXPECT_EQ(controller->playerProgressData.count(GameMode::OFFLINE, MatchCounters::ClassicLose),
              1);
    EXPECT_EQ(uploads.size(), 1u);
}

TEST_F(BoardWithScreens, FinishingFirstOfflineShowsTheLeaveRoomButtonWhichOpensTheResult) {
    // With three players two computers are still playing after u1 finishes, so the match goes on
    // and leaving is a choice.
    controller->GetMatchDetails().numberOfPlayers = 3;
    enterMatch();
    core::InGameManager::instance->OnPlayerWin("u1");
    EXPECT_TRUE(ui().leaveRoomButton->active());
    loop.runFor(0.6);
    press(ui().leaveRoomButton);
    press(screenAt(3, "Message/Card/DualButtonPopUp/YesButton"));
    loop.runFor(2.0);
    ASSERT_TRUE(ui().IsScreenActive(InGameScreens::WinnerScreen));
    EXPECT_TRUE(screenAt(1, "WinnerScreen/Card/win_image")->active());
    EXPECT_EQ(controller->playerProgressData.count(GameMode::OFFLINE, MatchCounters::ClassicWin),
              1);
    loop.runFor(0.5);
    press(screenAt(1, "WinnerScreen/Card/HomeButton"));
    EXPECT_EQ(leftFor, std::vector{app::MainMenuScreens::LudoMenu});
}

TEST_F(BoardWithScreens, TokenTapsStopWhileAPopUpCoversTheBoard) {
    enterMatch();
    const core::MatchHooks& hooks = core::InGameManager::instance->hooks();
    EXPECT_TRUE(hooks.canClickOnToken());
    ui().ShowMessage("hello", {}, "OK");
    // The same hook now answers differently, so it has to look at the screens on each call.
    EXPECT_FALSE(hooks.canClickOnToken());
    hooks.showBoardDiceGlow(true);
    EXPECT_TRUE(ui().diceGlowEffect->active());
}

}  // namespace
}  // namespace ludo::match_ui
