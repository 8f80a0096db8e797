/*
 * Checks that drawing only the changed parts of a frame gives the same picture as drawing it
 * whole. One runner keeps its last frame while the test changes the scene step by step; after each
 * change drawFrame() must report a drawn frame, matchesWholeRedraw() must agree with it, and a
 * second drawFrame() must find nothing to do. The caret test moves the loop's clock by hand,
 * because there time, not the scene, causes the change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"
#include "platform/sdl/desktop_runner.h"
#include "platform/sdl/render_check.h"

namespace ludo::platform::sdl {
namespace {

namespace sprites = media::sprites;
using testing::addPicture;

DesktopOptions headless() {
    DesktopOptions options;
    options.headless = true;
    options.assetsDirectory = LUDO_SOURCE_ROOT "/assets";
    return options;
}

// A screen like the match's: a background stretched past the canvas, a nine-sliced
// panel with a label, a token, a token stretched to an odd size, a field and a scroll
// list of rows.
struct Board {
    // Comes first because members are initialised in order of declaration and the references below
    // point to objects inside this scene; the label in turn needs the panel.
    Scene scene;
    SceneObject& background =
        addPicture(scene.root(), "Background", sprites::kBackground, {0, 0}, {1300, 2308});
    SceneObject& panel = addPicture(scene.root(), "Panel", sprites::kPanel, {0, 500}, {800, 400});
    SceneObject& label = panel.addChild("Label");
    SceneObject& token =
        addPicture(scene.root(), "Token", sprites::token(3, 0), {-200, -100}, {120, 120});
    SceneObject& stretched =
        addPicture(scene.root(), "Stretched", sprites::token(1, 0), {250, -100}, {173, 191});
    SceneObject& field = scene.root().addChild("Field");
    SceneObject& list = scene.root().addChild("List");

    Board() {
        label.size = {700, 100};
        label.text = TextComponent{"Your turn", Color::hex(0xFFFFFF), true, 64};
        field.position = {0, -500};
        field.size = {700, 120};
        field.picture = PictureComponent{std::string(sprites::kPanel)};
        field.input = InputFieldComponent{"", "Mobile number"};
        list.position = {0, -800};
        list.size = {800, 200};
        list.scrollList = ScrollListComponent{};
        for (int i = 0; i < 4; ++i) {
            SceneObject& row =
                addPicture(list, "Row" + std::to_string(i), sprites::kButtonPrimary, {}, {700, 90});
            row.text = TextComponent{"Row " + std::to_string(i), Color::hex(0x202020), false, 40};
        }
        layoutScrollList(list);
    }
};

TEST(PartialRedraw, AnUnchangedSceneDrawsNothingAndEachChangeRedrawsAsAWholeFrameWould) {
    log::setLevel(log::Level::Error);
    MainLoop loop;
    Board board;
    DesktopRunner runner(loop, board.scene, headless());
    ASSERT_TRUE(runner.ok()) << runner.error();
    ASSERT_TRUE(runner.drawFrame());
    EXPECT_FALSE(runner.renderer()->lastFrameWasPartial()) << "the first frame is drawn whole";
    EXPECT_FALSE(runner.drawFrame()) << "nothing changed";
    // The refused second call must not have counted as a frame.
    EXPECT_EQ(runner.framesDrawn(), 1u);

    // The order matters, as each step starts from the scene the one before left. The star has to
    // be added before it is looked up, and the token's destruction comes after the last step that
    // uses its reference. A step that changes nothing visible would fail, since drawFrame() must
    // return true.
    const std::vector<std::pair<std::string, std::function<void(Board&)>>> changes = {
        {"token moved", [](Board& b) { b.token.position.x += 37.5f; }},
        {"token turned", [](Board& b) { b.token.rotation = 30; }},
        {"token grown",
         [](Board& b) {
             // The turn by 30 degrees from the step before stays, so a token of 156 units is drawn
             // at an angle.
             b.token.scale = {1.3f, 1.3f};
         }},
        {"token over the panel",
         [](Board& b) {
             // The panel spans x -400 ... 400 and y 300 ... 700, so the token now overlaps it and
             // the order changes in the next two steps become visible.
             b.token.position = {300, 420};
         }},
        {"token under the panel", [](Board& b) { b.token.setOrder(-1); }},
        {"token above again", [](Board& b) { b.token.clearOrder(); }},
        {"label changed", [](Board& b) { b.label.text->text = "CPU_2's turn"; }},
        {"label recoloured", [](Board& b) { b.label.text->color = Color::hex(0xFFD700); }},
        {"panel tinted", [](Board& b) { b.panel.picture->tint = Color::hex(0x80FF80, 200); }},
        {"panel hidden", [](Board& b) { b.panel.setActive(false); }},
        {"panel shown", [](Board& b) { b.panel.setActive(true); }},
        {"field typed into", [](Board& b) { b.field.input->text = "98"; }},
        {"list scrolled",
         [](Board& b) {
             b.list.scrollList->offset = 55;
             // Setting the offset alone does not move the rows; the layout has to be run again.
             layoutScrollList(b.list);
         }},
        {"object added",
         [](Board& b) {
             addPicture(b.scene.root(), "Star", sprites::kWhite, {100, 0}, {10, 10});
         }},
        {"object over a stretched token",
         [](Board& b) {
             // The stretched token covers about x 164 ... 336 and y -195 ... -5, so the star of 10
             // units lies wholly on it. Redrawing that small spot must not alter how the stretched
             // picture looks around it.
             b.scene.root().find("Star")->position = {262, -93};
         }},
        {"object off it again",
         [](Board& b) {
             b.scene.root().find("Star")->position = {330, 200};
         }},
        {"token destroyed", [](Board& b) { b.token.destroy(); }},
        {"background changed", [](Board& b) { b.background.picture->tint = Color::hex(0xC0C0C0); }},
    };
    int partial = 0;
    for (const auto& [what, change] : changes) {
        change(board);
        ASSERT_TRUE(runner.drawFrame()) << what;
        // Read directly after the draw, so that it speaks of that frame and not of the comparison
        // that follows.
        partial += runner.renderer()->lastFrameWasPartial() ? 1 : 0;
        EXPECT_TRUE(runner.matchesWholeRedraw()) << what;
        EXPECT_FALSE(runner.drawFrame()) << what << ": drawn again without a change";
    }
    // 12 of the 18 steps is the least; a change as large as the background's may well need the
    // whole frame.
    EXPECT_GE(partial, 12) << "small changes redraw only a part";
}

TEST(PartialRedraw, AFocusedFieldsCaretDrawsAFrameAtEachBlinkOnly) {
    log::setLevel(log::Level::Error);
    MainLoop loop;
    Board board;
    DesktopRunner runner(loop, board.scene, headless());
    ASSERT_TRUE(runner.ok()) << runner.error();
    board.scene.focus(&board.field);
    ASSERT_TRUE(runner.drawFrame());
    const std::optional<double> blink =
        runner.renderer()->nextChangeIn(board.scene, loop.realtime());
    // Reading an empty optional below would be undefined, so the test stops here if no change is
    // announced.
    ASSERT_TRUE(blink.has_value());
    loop.step(*blink / 2);
    EXPECT_FALSE(runner.drawFrame()) << "the caret has not blinked yet";
    // The two steps together pass the announced moment by 0.01 s: with a blink due in 0.5 s, the
    // clock moves 0.25 and then 0.26.
    loop.step(*blink / 2 + 0.01);
    EXPECT_TRUE(runner.drawFrame()) << "the caret blinked";
    EXPECT_TRUE(runner.renderer()->lastFrameWasPartial());
    EXPECT_TRUE(runner.matchesWholeRedraw());
}

}  // namespace
}  // namespace ludo::platform::sdl
