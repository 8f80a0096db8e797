/*
 * Builds small scenes, renders them without a window and judges the saved PNG by sampling and
 * counting pixels. Each test fills the scene first, then creates a runner, saves a screenshot into
 * a directory of its own and reads it back through PngPixels. Colours are compared with a
 * tolerance and text is judged by how many pixels have its colour, so the checks do not depend on
 * exact glyph shapes. On the 1080 × 1920 canvas a world point (x, y) lies at pixel (540 + x, 960 -
 * y).
 */
#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"
#include "platform/sdl/desktop_runner.h"
#include "platform/sdl/render_check.h"

namespace ludo::platform::sdl {
namespace {

using testing::addPicture;
using testing::freshDirectory;
using testing::near;
using testing::PngPixels;
namespace sprites = media::sprites;

// A width and height of 0 leave the size to the runner; the first test expects 1080 × 1920 from
// that.
DesktopOptions headless(const std::filesystem::path& directory, int width = 0, int height = 0) {
    DesktopOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.assetsDirectory = LUDO_SOURCE_ROOT "/assets";
    options.screenshotDirectory = directory.string();
    return options;
}

// The position is relative to the parent, so a text added to a panel moves with it. The returned
// reference points to the child held by the parent.
SceneObject& addText(SceneObject& parent, std::string name, std::string text, Vec2 at, Vec2 size,
                     Color color) {
    SceneObject& object = parent.addChild(std::move(name));
    object.position = at;
    object.size = size;
    object.text = TextComponent{std::move(text), color, true, 64};
    return object;
}

TEST(HeadlessRender, DrawsAPanelATextAndASpriteIntoAFullSizePng) {
    log::setLevel(log::Level::Error);
    const auto directory = freshDirectory("headless_render");
    MainLoop loop;
    Scene scene;
    addPicture(scene.root(), "Background", sprites::kBackground, {0, 0}, {1080, 1920});
    SceneObject& panel = addPicture(scene.root(), "Panel", sprites::kPanel, {0, 300}, {800, 500});
    addText(panel, "Title", "Hello Ludo", {0, 100}, {700, 100}, Color::hex(0xFFFFFF));
    addPicture(panel, "Token", sprites::token(3, 0), {0, -80}, {160, 160});

    DesktopRunner runner(loop, scene, headless(directory));
    ASSERT_TRUE(runner.ok()) << runner.error();
    ASSERT_TRUE(runner.saveScreenshot("frame.png"));

    const PngPixels png(directory / "frame.png");
    ASSERT_TRUE(png.loaded());
    EXPECT_EQ(png.width(), 1080);
    EXPECT_EQ(png.height(), 1920);
    // A frame of one flat colour has a variance of 0, so this fails early when nothing was drawn.
    EXPECT_GT(png.brightnessVariance(), 100.0);

    // The title's box (world (0, 400), 700 × 100 → pixels 190 ... 890, 510 ... 610) holds
    // white glyph pixels; the panel around it has none.
    const auto white = [](Color c) { return near(c, Color::hex(0xFFFFFF), 30); };
    EXPECT_GT(png.count(190, 510, 890, 610, white), 1500);
    // The strip lies inside the panel, whose pixels are 140 ... 940 × 410 ... 910, and begins at
    // row 820, where the token's box ends.
    EXPECT_EQ(png.count(150, 820, 930, 900, white), 0);
    // The token is red (RED, full strength) in its place, world (0, 220).
    const auto red = [](Color c) { return c.r > 150 && c.g < 90 && c.b < 90; };
    // The token's box is 460 ... 620 × 660 ... 820; the count stays 20 pixels inside it, over
    // 14400 pixels, of which more than 2000 must be red.
    EXPECT_GT(png.count(480, 680, 600, 800, red), 2000);
    // The panel colour is around the text, the background far from it.
    EXPECT_TRUE(near(png.at(540, 860), media::palette::kPanel, 40));
    EXPECT_TRUE(near(png.at(20, 1900), media::palette::kBackgroundBottom, 24));
}

struct OutputCase {
    int width;
    int height;
};

// Adds nothing of its own; it exists so that GetParam() can hand each test run its output size.
class LetterboxRender : public ::testing::TestWithParam<OutputCase> {};

TEST_P(LetterboxRender, TheCanvasCentreAndItsTextFollowTheOutputSize) {
    log::setLevel(log::Level::Error);
    const OutputCase output = GetParam();
    // The size is part of the name, so the runs for different outputs do not write to the same
    // directory.
    const auto directory = freshDirectory("letterbox_" + std::to_string(output.width) + "x" +
                                          std::to_string(output.height));
    MainLoop loop;
    Scene scene;
    SceneObject& square = addPicture(scene.root(), "Square", sprites::kWhite, {0, 0}, {200, 200});
    square.picture->tint = media::palette::kDanger;
    addText(scene.root(), "Label", "Wallet", {0, 600}, {600, 120}, media::palette::kGold);

    DesktopRunner runner(loop, scene, headless(directory, output.width, output.height));
    ASSERT_TRUE(runner.ok()) << runner.error();
    ASSERT_TRUE(runner.saveScreenshot("frame.png"));
    const PngPixels png(directory / "frame.png");
    // Checked before any sampling, because the places below are worked out for exactly this size.
    ASSERT_EQ(png.width(), output.width);
    ASSERT_EQ(png.height(), output.height);

    // The expected places come from the transform instead of fixed numbers, so the same checks
    // serve each output size.
    const CanvasTransform transform(output.width, output.height);
    const Vec2 centre = transform.toPixels({0, 0});
    EXPECT_TRUE(near(png.at(static_cast<int>(centre.x), static_cast<int>(centre.y)),
                     media::palette::kDanger, 8));
    // The square ends at y 100 and the label begins at y 540, so y 300 is clear of both. No
    // background picture is in this scene; the colour here is what the frame has behind its
    // objects.
    const Vec2 outside = transform.toPixels({0, 300});
    EXPECT_TRUE(near(png.at(static_cast<int>(outside.x), static_cast<int>(outside.y)),
                     media::palette::kBackgroundTop, 8));
    // The label is drawn at the output's own size: gold pixels fill a share of its box
    // that does not depend on the scale.
    const Vec2 topLeft = transform.toPixels({-300, 660});
    const Vec2 bottomRight = transform.toPixels({300, 540});
    const int gold = png.count(static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                               static_cast<int>(bottomRight.x), static_cast<int>(bottomRight.y),
                               [](Color c) { return near(c, media::palette::kGold, 40); });
    const double boxPixels =
        static_cast<double>(bottomRight.x - topLeft.x) * (bottomRight.y - topLeft.y);
    // At 1080 × 1920 the box has 72000 pixels, so between 3600 and 36000 must be gold. Too small a
    // share means the text is hardly there, too large a one means the box is filled rather than
    // written in.
    EXPECT_GT(gold / boxPixels, 0.05);
    EXPECT_LT(gold / boxPixels, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Outputs, LetterboxRender,
                         ::testing::Values(OutputCase{1080, 1920}, OutputCase{540, 960},
                                           OutputCase{1000, 1000}, OutputCase{1600, 900}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be distinct; 540 by 960 becomes 540x960.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

TEST(HeadlessRender, ScrollListsClipTheirRowsAndFieldsShowPlaceholderOrText) {
    log::setLevel(log::Level::Error);
    const auto directory = freshDirectory("clip_and_fields");
    MainLoop loop;
    Scene scene;
    SceneObject& list = scene.root().addChild("List");
    list.position = {0, 300};
    list.size = {600, 400};
    list.scrollList = ScrollListComponent{20, 0};
    // Six rows of 150 are 900 high even without gaps, more than twice the list's 400, so some must
    // be clipped.
    for (int i = 0; i < 6; ++i) {
        SceneObject& row =
            addPicture(list, "Row" + std::to_string(i), sprites::kWhite, {}, {600, 150});
        row.picture->tint = media::palette::kSuccess;
    }
    // Has to follow the adding of the rows: they were created at the origin and get their places
    // here.
    layoutScrollList(list);
    SceneObject& empty =
        addPicture(scene.root(), "Empty", sprites::kInputField, {0, -300}, {600, 120});
    // The text is empty, so the second string, the placeholder, is what should show.
    empty.input = InputFieldComponent{"", "Enter mobile number"};
    SceneObject& filled =
        addPicture(scene.root(), "Filled", sprites::kInputField, {0, -500}, {600, 120});
    filled.input = InputFieldComponent{"secret", "Password", ContentKind::Password};

    DesktopRunner runner(loop, scene, headless(directory));
    ASSERT_TRUE(runner.ok()) << runner.error();
    ASSERT_TRUE(runner.saveScreenshot("frame.png"));
    const PngPixels png(directory / "frame.png");
    ASSERT_TRUE(png.loaded());
    const auto green = [](Color c) { return near(c, media::palette::kSuccess, 10); };
    // Rows fill the list's box (pixels 240 ... 840 × 460 ... 860) and nothing below it,
    // though four more rows lie there.
    EXPECT_GT(png.count(240, 460, 840, 860, green), 150000);
    EXPECT_EQ(png.count(0, 862, 1080, 1200, green), 0);
    // The placeholder is drawn in the secondary text colour; the password as white dots.
    const auto secondary = [](Color c) {
        return near(c, media::palette::kTextSecondary, 60) && c.b > 150;
    };
    // The field covers pixels 240 ... 840 × 1200 ... 1320; counting 20 pixels inside it keeps its
    // border out.
    EXPECT_GT(png.count(260, 1220, 820, 1300, secondary), 200);
    const auto white = [](Color c) { return near(c, Color::hex(0xFFFFFF), 30); };
    EXPECT_GT(png.count(260, 1420, 560, 1500, white), 100);
}

}  // namespace
}  // namespace ludo::platform::sdl
