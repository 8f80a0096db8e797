/*
 * Drives the set-up screen of a local match, from its opening state through the choice of player
 * count, colours and names to the board that comes up. The fixture opens the screen in
 * LOCAL_PLAYER mode, and the tests press parts by path and read the controller's match details or
 * the script's colours. Several go on through play() into a match scene built with the real board,
 * where seats, names and the board picture show what the screen handed over.
 */
#include "app/menu/local_player_selection_script.h"

#include "app/screens/menu_scene_fixture.h"
#include "app/screens/recording_sound_service.h"
#include "core/match/in_game_manager.h"
#include "core/match/match_board_template.h"
#include "core/match/player_script.h"
#include "core/sprite_names.h"
#include "match_ui/in_game_ui_manager.h"
#include "match_ui/match_screen_hooks.h"

namespace ludo::app {
namespace {

class LocalPlayerSelection : public testing::MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        LocalPlayerSelectionScript::Register();
        // The match scene as the application builds it: the screens and the board.
        platform::TemplateRegistry::instance().add(
            "InGameScene", [](platform::SceneObject& matchScene) {
                // The builder runs when the match scene is loaded, not at registration, so it
                // takes whichever controller is current at that moment.
                matchScene.addBehaviour<match_ui::InGameUiManager>(matchScene);
                core::MatchServices services;
                match_ui::MatchScreenHooks::Fill(services.hooks);
                GlobalGameManager& controller = *GlobalGameManager::instance;
                core::BuildMatchBoard(matchScene, controller.scene(), controller, services);
            });
        // Created before the screen is shown, so a click made while opening would be counted; the
        // first test relies on that.
        sounds = std::make_unique<testing::RecordingSoundService>(
            loop, [] { return platform::media::SoundSwitches{}; });
        controller->SetUserId("u1");
        controller->GetMatchDetails().gameMode = GameMode::LOCAL_PLAYER;
        menu().ShowScreen(MainMenuScreens::LocalPlayerSelection);
        loop.runFor(0.5);
    }
    void TearDown() override {
        // The menu comes down while the recorder still exists, so a sound asked for during
        // teardown would still find its service.
        MenuSceneFixture::TearDown();
        sounds.reset();
    }

    platform::SceneObject* part(const std::string& path) {
        return screenAt(1, "LocalPlayerSelection/" + path);
    }
    LocalPlayerSelectionScript& script() {
        // The empty path leaves just the screen's own name, which leads to the root object that
        // carries the script.
        return *part("")->getBehaviour<LocalPlayerSelectionScript>();
    }
    std::string name(const std::string& path) { return part(path)->input->text; }
    void type(const std::string& path, const std::string& text) {
        // The press gives the field the keyboard focus that typeText() writes to. The default name
        // is cleared first, since typing would otherwise add to it; an empty text therefore leaves
        // the field empty.
        press(part(path));
        part(path)->input->text.clear();
        scene.typeText(text);
    }
    // Presses play and lets the match scene come up.
    core::InGameManager& play() {
        // Waits out the guard against repeated taps, so that a press made just before play()
        // cannot swallow this one.
        loop.runFor(0.5);
        press(part("PlayButton"));
        loop.step(1.0 / 60);
        // EXPECT and not ASSERT, because a fatal ASSERT returns without a value and does not
        // compile in a function that has a result. The short run after it lets the board start
        // before the match is handed out.
        EXPECT_EQ(controller->GetSceneName(), GameScenes::InGame);
        loop.runFor(0.1);
        return *core::InGameManager::instance;
    }
    // The seat must be taken: an unused seat holds a null pointer, as seat 3 does in a
    // three-player match.
    static BoardColors seatColor(const core::InGameManager& match, int seat) {
        return match.playersScript[seat]->playerDetails.boardColor;
    }

    std::unique_ptr<testing::RecordingSoundService> sounds;
};

TEST_F(LocalPlayerSelection, OpensOnTwoPlayersInTheFirstArrangementWithoutAClick) {
    EXPECT_EQ(sounds->clicks(), 0);
    EXPECT_TRUE(part("TwoPlayers/CheckMark")->active());
    EXPECT_FALSE(part("ThreePlayers/CheckMark")->active());
    EXPECT_FALSE(part("FourPlayers/CheckMark")->active());
    EXPECT_TRUE(part("TwoPlayerObject")->active());
    EXPECT_FALSE(part("ThreePlayerObject")->active());
    EXPECT_FALSE(part("FourPlayerObject")->active());
    EXPECT_TRUE(part("TwoPlayerObject/FirstColor/Background")->active());
    EXPECT_FALSE(part("TwoPlayerObject/SecondColor/Background")->active());
    // Both ticks have a picture and the arrangement not chosen is drawn more transparent, so alpha
    // is compared here instead of active().
    EXPECT_EQ(part("TwoPlayerObject/FirstColor/tick")->picture->tint.a, 255);
    EXPECT_LT(part("TwoPlayerObject/SecondColor/tick")->picture->tint.a, 255);
    EXPECT_EQ(name("TwoPlayerObject/FirstColor/Player1"), "Player 1");
    EXPECT_EQ(name("TwoPlayerObject/FirstColor/Player2"), "Player 2");
    EXPECT_EQ(controller->GetMatchDetails().numberOfPlayers, 2);
    EXPECT_EQ(controller->GetMatchDetails().userChoosenColor, BoardColors::BLUE);
}

TEST_F(LocalPlayerSelection, ThreeColoursAlwaysFollowEachOther) {
    struct Case {
        int player;
        int color;
        std::array<int, 3> expected;
    };
    // The three colours are consecutive, wrapping from 3 to 0, and the player who chooses fixes
    // the other two. For player 3 choosing 1, player 1 gets 1 - 2 = -1, which wraps to 3, and
    // player 2 gets 0. The cases run on one screen without a reset, so each starts from the
    // colours the last one left.
    const Case cases[] = {
        {1, 0, {0, 1, 2}}, {1, 3, {3, 0, 1}}, {2, 3, {2, 3, 0}},
        {2, 0, {3, 0, 1}}, {3, 1, {3, 0, 1}}, {3, 2, {0, 1, 2}},
    };
    press(part("ThreePlayers"));
    for (const Case& c : cases) {
        press(part("ThreePlayerObject/set" + std::to_string(c.player) + "Check/Color" +
                   std::to_string(c.color)));
        const std::array<int, 3> chosen{script().player1Color, script().player2Color,
                                        script().player3Color};
        EXPECT_EQ(chosen, c.expected) << c.player << " chose " << c.color;
        for (int row = 0; row < 3; ++row) {
            // All four options of each row are looked at, so a check mark left over from an
            // earlier choice fails the test.
            for (int color = 0; color < 4; ++color) {
                const std::string option = "ThreePlayerObject/set" + std::to_string(row + 1) +
                                           "Check/Color" + std::to_string(color) + "/check";
                EXPECT_EQ(part(option)->active(), color == c.expected[row]) << option;
            }
        }
    }
}

TEST_F(LocalPlayerSelection, ThreePlayersWherePlayerTwoChoosesRedPutGreenInSeatZero) {
    press(part("ThreePlayers"));
    EXPECT_EQ(controller->GetMatchDetails().numberOfPlayers, 3);
    EXPECT_EQ(name("ThreePlayerObject/set3Check/Player3"), "Player 3");
    // Colour 3 is RED. Player 1 takes the one before it, GREEN, and player 3 the one after it,
    // which wraps round to BLUE.
    press(part("ThreePlayerObject/set2Check/Color3"));
    EXPECT_EQ(script().player1Color, static_cast<int>(BoardColors::GREEN));
    EXPECT_EQ(script().player3Color, static_cast<int>(BoardColors::BLUE));

    core::InGameManager& match = play();
    // The colour handed to the match is player 1's, not that of the player who made the choice. It
    // also decides seat 0 and the board picture.
    EXPECT_EQ(controller->GetMatchDetails().userChoosenColor, BoardColors::GREEN);
    EXPECT_EQ(controller->playersName,
              (std::vector<std::string>{"Player 1", "Player 2", "Player 3"}));
    EXPECT_EQ(seatColor(match, 0), BoardColors::GREEN);
    EXPECT_EQ(seatColor(match, 1), BoardColors::RED);
    EXPECT_EQ(seatColor(match, 2), BoardColors::BLUE);
    EXPECT_EQ(match.playersScript[3], nullptr);
    EXPECT_EQ(match.playersScript[0]->playerDetails.userName, "Player 1");
    EXPECT_EQ(match.parts().boardImage->picture->sprite, core::sprites::Board(BoardColors::GREEN));
    EXPECT_TRUE(store.hasKey("MatchDetails"));
}

TEST_F(LocalPlayerSelection, TheSecondArrangementPlaysRedAgainstYellow) {
    press(part("TwoPlayerObject/SecondColor"));
    EXPECT_TRUE(part("TwoPlayerObject/SecondColor/Background")->active());
    EXPECT_FALSE(part("TwoPlayerObject/FirstColor/Background")->active());
    EXPECT_EQ(controller->GetMatchDetails().userChoosenColor, BoardColors::RED);
    type("TwoPlayerObject/SecondColor/Player2", "Meena");

    core::InGameManager& match = play();
    EXPECT_EQ(match.parts().boardImage->picture->sprite, core::sprites::Board(BoardColors::RED));
    EXPECT_EQ(seatColor(match, 0), BoardColors::RED);
    // Two players sit in seats 0 and 2, across from each other, whereas three players fill 0, 1
    // and 2. The second name field therefore ends up in seat 2.
    EXPECT_EQ(seatColor(match, 2), BoardColors::YELLOW);
    EXPECT_EQ(match.playersScript[2]->playerDetails.userName, "Meena");
}

TEST_F(LocalPlayerSelection, FourPlayersStartFromBlueAndAClearedNameFallsBackToItsDefault) {
    press(part("FourPlayers"));
    EXPECT_TRUE(part("FourPlayerObject")->active());
    EXPECT_FALSE(part("TwoPlayerObject")->active());
    type("FourPlayerObject/Player1", "Asha");
    // Leaves the field empty, so the default Player 3 must come back when the names are collected
    // at play.
    type("FourPlayerObject/Player3", "");
    play();
    EXPECT_EQ(controller->GetMatchDetails().userChoosenColor, BoardColors::BLUE);
    EXPECT_EQ(controller->GetMatchDetails().numberOfPlayers, 4);
    EXPECT_EQ(controller->playersName,
              (std::vector<std::string>{"Asha", "Player 2", "Player 3", "Player 4"}));
}

TEST_F(LocalPlayerSelection, TwoTapsAFewTenthsApartActOnceAndMoreThanHalfASecondApartTwice) {
    press(part("TwoPlayerObject/SecondColor"));
    loop.runFor(0.3);
    // This tap comes 0.3 s after the first and is dropped: the colour stays RED and no click is
    // heard. It does not restart the wait either, or the tap at 0.6 s would be dropped as well.
    press(part("TwoPlayerObject/FirstColor"));
    EXPECT_EQ(controller->GetMatchDetails().userChoosenColor, BoardColors::RED);
    EXPECT_EQ(sounds->clicks(), 1);

    loop.runFor(0.3);  // 0.6 s after the first tap
    press(part("TwoPlayerObject/FirstColor"));
    EXPECT_EQ(controller->GetMatchDetails().userChoosenColor, BoardColors::BLUE);
    EXPECT_EQ(sounds->clicks(), 2);
}

TEST_F(LocalPlayerSelection, BackOpensTheLudoMenu) {
    // The button on the title bar goes one step back to the Ludo menu, while the device's back key
    // in the next test goes to the main menu.
    press(part("TitleBar/BackButton"));
    loop.runFor(0.2);
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::LudoMenu));
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::LocalPlayerSelection));
}

TEST_F(LocalPlayerSelection, TheBackKeyLeadsToTheMainMenu) {
    scene.pressBack();
    loop.runFor(0.5);
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::MainMenu));
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::LocalPlayerSelection));
}

}  // namespace
}  // namespace ludo::app
