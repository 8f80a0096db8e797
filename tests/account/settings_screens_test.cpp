/*
 * Drives the settings and support screens through the menu scene by pressing their buttons, then
 * checks what reaches the store, the controller, the sound service, the analytics hook and the
 * HTTP transport. The fixture registers the screen templates, and its helpers open a screen, find
 * objects by path and press them. A test opens a screen first, presses, runs the loop where an
 * effect needs time, and only then reads the result. Server answers are scripted: the test reads
 * the request from the transport and supplies the response itself.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/settings_manager.h"
#include "account/settings_screen_templates.h"
#include "account/support_ui_manager.h"
#include "account/zendari_settings.h"
#include "api/web_services.h"
#include "app/records/store_keys.h"
#include "app/screens/analytics_hook.h"
#include "app/screens/menu_scene_fixture.h"
#include "app/screens/recording_sound_service.h"
#include "app/settings/deployment_settings.h"
#include "platform/media/ui_sprites.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/net/http/scripted_http_transport.h"

namespace ludo::account {
namespace {

using app::MainMenuScreens;
namespace sprites = platform::media::sprites;

// Joins event and parameter with a slash, so "Settings" and "Privacy_Policy" become
// "Settings/Privacy_Policy". The list of values is dropped, so tests can check only the names and
// their order.
struct RecordingAnalytics : app::AnalyticsHook {
    void LogEvent(const std::string& event, const std::string& parameter,
                  const std::vector<std::string>&) override {
        events.push_back(event + "/" + parameter);
    }
    std::vector<std::string> events;
};

class SettingsScreens : public app::testing::MenuSceneFixture {
  protected:
    void SetUp() override {
        MenuSceneFixture::SetUp();
        // Must happen before a test opens a screen. The version passed here comes back in the
        // version text of the settings panel.
        SettingsScreenTemplates::Register(version);
        app::AnalyticsHook::Install(&analytics);
        // The callback reads the controller's settings whenever it is called, so a switch flipped
        // by a test is seen without rebuilding the service. It captures this, so the service must
        // not outlive the fixture.
        sounds = std::make_unique<app::testing::RecordingSoundService>(loop, [this] {
            const app::SettingsData& settings = controller->settingsData;
            return platform::media::SoundSwitches{settings.isMusicOn, settings.isSfxOn,
                                                  settings.vibration};
        });
    }
    // The base class is torn down first, while the web client, the sound service and the hook
    // still exist. The hook is cleared at the end because it points at a member that dies with the
    // fixture.
    void TearDown() override {
        MenuSceneFixture::TearDown();
        web.reset();
        sounds.reset();
        app::AnalyticsHook::Install(nullptr);
    }

    // Runs the loop after showing the screen, so that the lookups which follow find it fully
    // opened.
    void open(MainMenuScreens screen) {
        menu().ShowScreen(screen);
        loop.runFor(1.0);
    }
    platform::SceneObject* settings(const std::string& path) {
        return screenAt(1, "Settings/" + path);
    }
    platform::SceneObject* support(const std::string& path) {
        return screenAt(1, "Support/" + path);
    }
    platform::SceneObject* account(const std::string& path) {
        return settings("AccountSettings/" + path);
    }
    // For effects that need loop time. Tests call press alone when the effect must be there at
    // once, or when they run the loop for a time of their own.
    void tap(platform::SceneObject* object) {
        press(object);
        loop.runFor(0.5);
    }
    // Needed only by tests that look at requests. The client works on the fixture's transport,
    // which is how a test sees what was sent and chooses the answer.
    void startServerClient() {
        web = std::make_unique<api::WebServices>(app::DeploymentSettings{}, transport, reachability,
                                                 loop);
    }
    // Gives an empty string when no message pop-up is open, so a missing pop-up fails the text
    // comparison instead of dereferencing null.
    std::string popUpText() {
        platform::SceneObject* text = screenAt(3, "Message/Card/DescText");
        return text ? std::string(text->label()) : "";
    }

    std::string version = "1.0.7";
    RecordingAnalytics analytics;
    std::unique_ptr<app::testing::RecordingSoundService> sounds;
    platform::ScriptedHttpTransport transport;
    platform::FixedReachability reachability{true};
    // Declared after the transport and reachability it uses: members are destroyed in reverse
    // order, so the client goes before them even without the reset in TearDown.
    std::unique_ptr<api::WebServices> web;
};

TEST_F(SettingsScreens, OpeningWithNothingStoredSelectsThemeAndDesignZeroAndStoresBoth) {
    open(MainMenuScreens::Settings);
    EXPECT_EQ(store.getInt(app::StoreKeys::themeNumber), 0);
    EXPECT_EQ(store.getInt(app::StoreKeys::tokenNumber), 0);
    // The chosen board or token is the one whose button cannot be pressed; the others stay
    // interactable.
    EXPECT_FALSE(settings("ThemeScreen/Board0/Button")->button->interactable);
    EXPECT_TRUE(settings("ThemeScreen/Board1/Button")->button->interactable);
    EXPECT_FALSE(settings("ThemeScreen/Token0")->button->interactable);
    EXPECT_TRUE(settings("ThemeScreen/Token1")->button->interactable);
    EXPECT_EQ(settings("SettingScreen/VersionText")->label(), "app - 1.0.7");
    EXPECT_TRUE(settings("SettingScreen")->active());
    EXPECT_FALSE(settings("ThemeScreen")->active());
}

TEST_F(SettingsScreens, TheStoredChoicesAreShownAgain) {
    // The choices are stored before the screen opens, because opening is the step that reads them.
    store.setInt(app::StoreKeys::themeNumber, 1);
    store.setInt(app::StoreKeys::tokenNumber, 2);
    open(MainMenuScreens::Settings);
    EXPECT_FALSE(settings("ThemeScreen/Board1/Button")->button->interactable);
    EXPECT_TRUE(settings("ThemeScreen/Board0/Button")->button->interactable);
    EXPECT_FALSE(settings("ThemeScreen/Token2")->button->interactable);
}

TEST_F(SettingsScreens, BoardAndTokenChoicesAreStoredForTheNextMatch) {
    // Two scene names are enough for three tokens: token 1 selects the second name and token 2 the
    // first again, so the token number is not a plain index into this list.
    controller->ingameScensPrefabs = {"InGameScene", "InGameScene1"};
    open(MainMenuScreens::Settings);
    tap(settings("SettingScreen/ThemeButton"));
    EXPECT_TRUE(settings("ThemeScreen")->active());
    EXPECT_FALSE(settings("SettingScreen")->active());

    // Pressed without running the loop, so the choice has to be stored and the buttons updated
    // within the press itself.
    press(settings("ThemeScreen/Board1/Button"));
    EXPECT_EQ(store.getInt(app::StoreKeys::themeNumber), 1);
    EXPECT_FALSE(settings("ThemeScreen/Board1/Button")->button->interactable);
    EXPECT_TRUE(settings("ThemeScreen/Board0/Button")->button->interactable);

    press(settings("ThemeScreen/Token1"));
    EXPECT_EQ(store.getInt(app::StoreKeys::tokenNumber), 1);
    EXPECT_EQ(controller->gameScensPrefabs[1], "InGameScene1");
    press(settings("ThemeScreen/Token2"));
    EXPECT_EQ(store.getInt(app::StoreKeys::tokenNumber), 2);
    EXPECT_EQ(controller->gameScensPrefabs[1], "InGameScene");

    tap(settings("ThemeScreen/CloseTheme"));
    EXPECT_TRUE(settings("SettingScreen")->active());
}

TEST_F(SettingsScreens, ThemeEntriesHideTheChosenOnesButton) {
    open(MainMenuScreens::Settings);
    // An empty path addresses the root of the settings screen, which carries the manager.
    SettingsManager& manager = *settings("")->getBehaviour<SettingsManager>();
    // Called directly rather than through a button. This path hides the chosen board's button,
    // whereas pressing the button on the panel leaves it visible and only makes it
    // non-interactable.
    manager.OnSelectTheme(1);
    EXPECT_EQ(store.getInt(app::StoreKeys::themeNumber), 1);
    EXPECT_FALSE(settings("ThemeScreen/Board1/Button")->active());
    EXPECT_TRUE(settings("ThemeScreen/Board0/Button")->active());
}

TEST_F(SettingsScreens, MusicAndSoundSwitchesAreStoredAtOnce) {
    open(MainMenuScreens::Settings);
    EXPECT_EQ(settings("SettingScreen/Music/Switch")->picture->sprite, sprites::kToggleOn);
    tap(settings("SettingScreen/Music"));
    EXPECT_FALSE(controller->GetSettingsData().isMusicOn);
    EXPECT_EQ(settings("SettingScreen/Music/Switch")->picture->sprite, sprites::kToggleOff);
    EXPECT_FALSE(sounds->audio.playing);
    tap(settings("SettingScreen/Sfx"));
    EXPECT_FALSE(controller->GetSettingsData().isSfxOn);
    EXPECT_EQ(settings("SettingScreen/Sfx/Switch")->picture->sprite, sprites::kToggleOff);
    // Reads the saved text back instead of trusting the controller, which proves that the switches
    // were written and not just changed in memory. A missing key is treated as empty text, and the
    // assertion below guards the dereferences.
    const auto stored = app::readSettingsData(store.getString("SettingsData").value_or("")).record;
    ASSERT_TRUE(stored.has_value());
    EXPECT_FALSE(stored->isMusicOn);
    EXPECT_FALSE(stored->isSfxOn);
}

// The title bar's button works in two steps: the first tap returns from the theme panel to the
// settings panel, the second leaves for the main menu.
TEST_F(SettingsScreens, BackLeavesTheThemePanelFirstThenTheScreen) {
    open(MainMenuScreens::Settings);
    tap(settings("SettingScreen/ThemeButton"));
    tap(settings("TitleBar/BackButton"));
    EXPECT_TRUE(settings("SettingScreen")->active());
    tap(settings("TitleBar/BackButton"));
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::MainMenu));
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Settings));
}

// Unlike the title bar's button, a single back key press leaves the whole screen, even with the
// theme panel open.
TEST_F(SettingsScreens, TheBackKeyLeadsToTheMainMenuEvenFromTheThemePanel) {
    open(MainMenuScreens::Settings);
    tap(settings("SettingScreen/ThemeButton"));
    ASSERT_TRUE(settings("ThemeScreen")->active());
    scene.pressBack();
    loop.runFor(0.5);
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::Settings));
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::MainMenu));
}

TEST_F(SettingsScreens, LinksOpenTheirScreensAndCallTheAnalyticsHook) {
    open(MainMenuScreens::Settings);
    tap(settings("SettingScreen/TermsButton"));
    tap(settings("SettingScreen/PrivacyButton"));
    // Tapped last because it leads away to the leaderboard screen. The expected events below
    // follow the order of the taps.
    tap(settings("SettingScreen/LeaderboardButton"));
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::LeaderBoard));
    EXPECT_EQ(analytics.events,
              (std::vector<std::string>{"Settings/Terms&Conditions", "Settings/Privacy_Policy",
                                        "Leaderboard/Leaderboard"}));
}

// The object names do not match the flags they change: musicButton flips isSfxOn, and
// notificationButton flips isMusicOn and stops the music. Renaming or rewiring either one must
// keep this pairing.
TEST_F(SettingsScreens, TheMusicSlotOfTheAccountPanelSwitchesTheSoundEffects) {
    open(MainMenuScreens::Settings);
    tap(settings("SettingScreen/AccountButton"));
    ASSERT_NE(account(""), nullptr);
    EXPECT_EQ(account("musicButton/Switch")->picture->sprite, sprites::kToggleOn);
    press(account("musicButton"));
    EXPECT_FALSE(controller->GetSettingsData().isSfxOn);
    EXPECT_TRUE(controller->GetSettingsData().isMusicOn);
    EXPECT_EQ(account("musicButton/Switch")->picture->sprite, sprites::kToggleOff);
    press(account("notificationButton"));
    EXPECT_FALSE(controller->GetSettingsData().isMusicOn);
    EXPECT_FALSE(sounds->audio.playing);
}

TEST_F(SettingsScreens, TheAccountPanelSlidesInAndItsTicksFollowTheirFlags) {
    open(MainMenuScreens::Settings);
    tap(settings("SettingScreen/AccountButton"));
    // The half second that tap runs is enough for the panel to arrive at its resting position.
    EXPECT_EQ(account("")->position, (platform::Vec2{0, 0}));
    EXPECT_FALSE(account("OnlineStatus/Tick")->active());
    press(account("OnlineStatus"));
    press(account("FriendsNotification"));
    press(account("vibrationButton"));
    const app::SettingsData& data = controller->GetSettingsData();
    EXPECT_TRUE(data.OnlineStatus);
    // BuddyRequest is never pressed, so it shows that a press changes its own flag and leaves its
    // neighbour alone.
    EXPECT_FALSE(data.BuddyRequest);
    EXPECT_TRUE(data.FriendsNotification);
    EXPECT_TRUE(data.vibration);
    // The vibration flag must also reach the sound service, not only the settings record.
    EXPECT_TRUE(sounds->sound.isVibrate);
    EXPECT_TRUE(account("OnlineStatus/Tick")->active());
    EXPECT_FALSE(account("BuddyRequest/Tick")->active());
    // The search text has no space after the colon, so it relies on the settings being stored as
    // compact JSON.
    EXPECT_TRUE(store.getString("SettingsData").value_or("").find("\"OnlineStatus\":true") !=
                std::string::npos);
}

TEST_F(SettingsScreens, SigningOutKeepsOrErasesTheStore) {
    // Both passes sign the user out and lead to registration; only LogoutButton also erases the
    // store. User id and theme are set again in each pass, because the previous sign-out cleared
    // the id.
    for (bool erase : {false, true}) {
        controller->SetUserId("u9");
        store.setInt(app::StoreKeys::themeNumber, 1);
        open(MainMenuScreens::Settings);
        tap(settings("SettingScreen/AccountButton"));
        press(account(erase ? "LogoutButton" : "FacebookLogout"));
        loop.runFor(1.0);
        EXPECT_TRUE(controller->GetPlayerPersonalDetails().userId.empty());
        EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::Registration));
        EXPECT_EQ(store.hasKey(app::StoreKeys::themeNumber), !erase);
    }
}

TEST_F(SettingsScreens, TheAccountPanelsBackButtonOpensTheLudoMenu) {
    open(MainMenuScreens::Settings);
    tap(settings("SettingScreen/AccountButton"));
    press(account("TitleBar/BackButton"));
    loop.runFor(0.5);
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::LudoMenu));
}

TEST_F(SettingsScreens, TheSupportScreenReadsTopDownBelowTheTitleBar) {
    open(MainMenuScreens::Support);
    // The y values fall from 718 through 308 to -132, so a larger y is higher on the screen, and x
    // is 0 for parts centred in their parent.
    const std::pair<const char*, float> parts[] = {
        {"Heading", 718}, {"MessageInput", 308}, {"SubmitButton", -132}};
    for (const auto& [part, y] : parts) {
        ASSERT_NE(support(part), nullptr) << part;
        EXPECT_FLOAT_EQ(support(part)->position.x, 0) << part;
        EXPECT_FLOAT_EQ(support(part)->position.y, y) << part;
    }
}

TEST_F(SettingsScreens, ASupportMessageOfNineCharactersIsRefused) {
    // With a client present, an empty list of requests means that the message was refused, not
    // that nothing could have sent it.
    startServerClient();
    open(MainMenuScreens::Support);
    support("MessageInput")->input->text = "123456789";
    press(support("SubmitButton"));
    EXPECT_TRUE(transport.sent().empty());
    EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::LoadingScreen));
}

TEST_F(SettingsScreens, ASupportMessageIsSentAsAReportAndItsAnswerShown) {
    struct Case {
        std::string answer;
        std::string shown;
    };
    // Success 2 shows a fixed thank-you text and ignores the server's message, success 1 shows the
    // server's message, and an empty body gives the text for a missing response.
    const Case cases[] = {
        {R"({"success":2,"message":"stored"})", "Thank you for submiting your feedback."},
        {R"({"success":1,"message":"Please try later"})", "Please try later"},
        {"", "Server response not found."},
    };
    startServerClient();
    controller->SetUserId("u5");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        open(MainMenuScreens::Support);
        support("MessageInput")->input->text = "The dice froze twice";
        press(support("SubmitButton"));
        // The transport keeps requests from earlier passes, so pass i finds its own at index i and
        // the count must be i + 1. The assertion protects the indexing below.
        ASSERT_EQ(transport.sent().size(), i + 1);
        EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::LoadingScreen));
        const auto body = nlohmann::json::parse(transport.sent()[i].request.body);
        // Compared as parsed JSON, so member order does not matter. The title is a single space,
        // not an empty string.
        EXPECT_EQ(body,
                  nlohmann::json(
                      {{"userId", "u5"}, {"title", " "}, {"message", "The dice froze twice"}}));
        platform::HttpResponse response;
        response.status = 200;
        response.body = cases[i].answer;
        transport.answer(i, response);
        loop.runFor(0.1);
        EXPECT_FALSE(menu().IsScreenActive(MainMenuScreens::LoadingScreen));
        EXPECT_EQ(popUpText(), cases[i].shown);
        // Removes this pass's pop-up, so the next pass cannot read its text by mistake.
        menu().DestroyScreen(MainMenuScreens::Message);
    }
}

// Support returns to the settings screen, not to the main menu.
TEST_F(SettingsScreens, SupportBackOpensTheSettings) {
    open(MainMenuScreens::Support);
    press(support("TitleBar/BackButton"));
    loop.runFor(0.5);
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::Settings));
}

}  // namespace
}  // namespace ludo::account
