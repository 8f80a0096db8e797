/*
 * Drives the in-match settings screen as a player would: the match is entered, the screen is
 * opened from the top bar, and rows are pressed by name. The results are read back from three
 * places: the switch pictures, the controller's settings record and the text saved in the store.
 * Loop time has to pass between two presses that should both count.
 */
#include "match_ui/setings_in_game.h"

#include "app/records/player_prefs_data.h"
#include "app/records/settings_data.h"
#include "match_ui/match_scene_fixture.h"
#include "platform/media/ui_sprites.h"

namespace ludo::match_ui {
namespace {

using app::InGameScreens;
namespace sprites = platform::media::sprites;

class InMatchSettings : public testing::MatchSceneFixture {
  protected:
    void openSettings() {
        enterMatch();
        loop.runFor(0.5);
        press("TopBar/settings");
        loop.runFor(0.5);
    }
    // The lookup runs afresh on each call, so "Sfx" gives the row to press and "Sfx/Switch" the
    // picture inside it.
    platform::SceneObject* row(const std::string& name) {
        return screenAt(1, "Settings/Card/" + name);
    }
    std::string storedSettings() const { return store.getString("SettingsData").value_or(""); }
};

TEST_F(InMatchSettings, TheSwitchesShowTheCurrentSettingsWhenTheScreenOpens) {
    // Held by reference, so the four writes reach the controller's own record before the screen
    // opens and reads it.
    app::SettingsData& settings = controller->GetSettingsData();
    settings.isSfxOn = false;
    settings.isMusicOn = true;
    settings.vibration = true;
    settings.gameChat = false;
    openSettings();
    EXPECT_EQ(row("Sfx/Switch")->picture->sprite, sprites::kToggleOff);
    EXPECT_EQ(row("Music/Switch")->picture->sprite, sprites::kToggleOn);
    EXPECT_EQ(row("Vibration/Switch")->picture->sprite, sprites::kToggleOn);
    EXPECT_EQ(row("GameChat/Switch")->picture->sprite, sprites::kToggleOff);
}

TEST_F(InMatchSettings, EachSwitchFlipsItsSettingStoresItAndStopsTheMusic) {
    struct Case {
        const char* row;
        bool app::SettingsData::*flag;
    };
    const Case cases[] = {{"Sfx", &app::SettingsData::isSfxOn},
                          {"Music", &app::SettingsData::isMusicOn},
                          {"Vibration", &app::SettingsData::vibration},
                          {"GameChat", &app::SettingsData::gameChat}};
    openSettings();
    for (const Case& c : cases) {
        // The previous case left the audio stopped, so music is asked for again before each press.
        sounds->sound.PlaybgSound();
        // The old value is read first, so the checks hold whichever way the setting started.
        const bool before = controller->GetSettingsData().*c.flag;
        const std::string storedBefore = storedSettings();
        press(row(c.row));
        EXPECT_EQ(controller->GetSettingsData().*c.flag, !before) << c.row;
        EXPECT_NE(storedSettings(), storedBefore) << c.row;
        EXPECT_EQ(row(std::string(c.row) + "/Switch")->picture->sprite,
                  before ? sprites::kToggleOff : sprites::kToggleOn)
            << c.row;
        EXPECT_FALSE(sounds->audio.playing) << c.row;
        // A press within half a second of the last one is ignored, so the next row has to wait.
        loop.runFor(0.5);
    }
    EXPECT_TRUE(sounds->sound.isVibrate);
}

TEST_F(InMatchSettings, TheGameChatSwitchAnnouncesItsNewValue) {
    openSettings();
    std::vector<bool> announced;
    const auto id =
        app::SettingsData::OnChatOnEvent.subscribe([&](bool on) { announced.push_back(on); });
    press(row("GameChat"));
    // The event is static and outlives this test, while the handler refers to a local vector.
    app::SettingsData::OnChatOnEvent.unsubscribe(id);
    EXPECT_EQ(announced, std::vector<bool>{false});
}

TEST_F(InMatchSettings, ASecondSwitchWithinHalfASecondIsIgnored) {
    openSettings();
    press(row("Sfx"));
    press(row("Music"));
    EXPECT_FALSE(controller->GetSettingsData().isSfxOn);
    EXPECT_TRUE(controller->GetSettingsData().isMusicOn);
}

TEST_F(InMatchSettings, BackClosesTheScreen) {
    openSettings();
    press(row("BackButton"));
    EXPECT_FALSE(ui().IsScreenActive(InGameScreens::Settings));
}

}  // namespace
}  // namespace ludo::match_ui
