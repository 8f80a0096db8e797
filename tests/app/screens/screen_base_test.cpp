/*
 * Tests what `ScreenBase` gives a screen script: tap handlers that share one half-second lock, a
 * click sound for an accepted tap and an answer to the back key. `KitScreen` is a minimal screen
 * that counts what reaches it. The fixture registers it under a real screen name, opens it through
 * the menu and listens through a recording sound service.
 */
#include "app/screens/screen_base.h"

#include <string>
#include <vector>

#include "app/screens/main_menu_controller.h"
#include "app/screens/menu_scene_fixture.h"
#include "app/screens/recording_sound_service.h"
#include "app/screens/screen_layout.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {
namespace {

// A screen on the kit: one button "Go", a list row "Row", and a back key that leads
// to Settings.
class KitScreen : public ScreenBase<MainMenuController> {
  public:
    using ScreenBase::ScreenBase;

    static KitScreen& Build(platform::SceneObject& screen, Context context) {
        ScreenLayout::FullScreen(screen);
        KitScreen& script = screen.addBehaviour<KitScreen>(context);
        // `tapOn` reports the name to `OnClickOnButton`, while `tapThen` runs a function directly;
        // both pass through the same lock.
        ScreenLayout::Button(screen, "Go", "Go", {}, {200, 100}, ScreenLayout::ButtonKind::Primary,
                             script.tapOn("go"));
        // `script` refers to the behaviour itself, not to a local object, so the captured
        // reference stays good after `Build` returns.
        ScreenLayout::Button(screen, "Row", "Row", {0, -200}, {200, 100},
                             ScreenLayout::ButtonKind::Secondary,
                             script.tapThen([&script] { ++script.rowTaps; }));
        return script;
    }

    void OnClickOnButton(const std::string& eventName) override { taps.push_back(eventName); }
    bool OnBackAction() override {
        ++backs;
        context_.screens.ShowScreen(MainMenuScreens::Settings);
        return true;
    }

    std::vector<std::string> taps;
    int rowTaps = 0;
    int backs = 0;
};

// Inside `ludo::app`, `testing` means `ludo::app::testing`; GoogleTest's own namespace needs the
// leading `::`.
class KitScreens : public testing::MenuSceneFixture {
  protected:
    void SetUp() override {
        // Comes first: the menu that shows the screen, and the templates of the base fixture, have
        // to be in place.
        MenuSceneFixture::SetUp();
        // A screen no other test of this program opens.
        platform::TemplateRegistry::instance().add("RefferRecord",
                                                   ScreenTemplate<MainMenuController, KitScreen>());
        sounds = std::make_unique<testing::RecordingSoundService>(
            loop, [] { return platform::media::SoundSwitches{}; });
        menu().ShowScreen(MainMenuScreens::RefferRecord);
        loop.runFor(1.0);
    }
    void TearDown() override {
        sounds.reset();
        MenuSceneFixture::TearDown();
    }

    platform::SceneObject* kit() { return screenAt(1, "RefferRecord"); }
    KitScreen& script() { return *kit()->getBehaviour<KitScreen>(); }

    std::unique_ptr<testing::RecordingSoundService> sounds;
};

TEST_F(KitScreens, ATapDuringTheLockDispatchesOnceWithOneClick) {
    ASSERT_NE(kit(), nullptr);
    const int clicksBefore = sounds->clicks();
    press(kit()->find("Go"));
    loop.runFor(0.3);
    press(kit()->find("Go"));  // still within the half-second lock
    EXPECT_EQ(script().taps, std::vector<std::string>{"go"});
    EXPECT_EQ(sounds->clicks() - clicksBefore, 1);
    EXPECT_TRUE(menu().ISButtonLock());

    loop.runFor(0.3);  // 0.6 s after the first tap
    // Had the refused tap at 0.3 s renewed the lock, it would last until 0.8 s and this tap would
    // be lost too.
    press(kit()->find("Go"));
    EXPECT_EQ(script().taps, (std::vector<std::string>{"go", "go"}));
    EXPECT_EQ(sounds->clicks() - clicksBefore, 2);
}

TEST_F(KitScreens, AListRowSharesTheLockOfTheScreensButtons) {
    ASSERT_NE(kit(), nullptr);
    press(kit()->find("Go"));
    press(kit()->find("Row"));  // within the lock of "Go"
    EXPECT_EQ(script().rowTaps, 0);
    loop.runFor(0.6);
    press(kit()->find("Row"));
    press(kit()->find("Go"));  // within the lock of the row
    EXPECT_EQ(script().rowTaps, 1);
    EXPECT_EQ(script().taps, std::vector<std::string>{"go"});
}

TEST_F(KitScreens, TheBackKeyIsAnsweredByTheScreenItself) {
    ASSERT_NE(kit(), nullptr);
    const int clicksBefore = sounds->clicks();
    const KitScreen& answering = script();  // closed by its answer, gone at the frame's end
    // The back key is heard as one click, like a button tap.
    scene.pressBack();
    EXPECT_EQ(answering.backs, 1);
    EXPECT_EQ(sounds->clicks() - clicksBefore, 1);
    loop.runFor(1.0);
    EXPECT_EQ(kit(), nullptr);
    EXPECT_TRUE(menu().IsScreenActive(MainMenuScreens::Settings));
}

TEST_F(KitScreens, AScreenBuiltOutsideAScreenControllerGetsNoScript) {
    platform::SceneObject loose("RefferRecord");
    // The template is applied by hand to an object with no screen controller above it; it then
    // leaves the script out and still returns normally.
    ScreenTemplate<MainMenuController, KitScreen>()(loose);
    EXPECT_EQ(loose.getBehaviour<KitScreen>(), nullptr);
}

}  // namespace
}  // namespace ludo::app
