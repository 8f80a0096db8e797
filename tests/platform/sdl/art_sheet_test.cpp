/*
 * Lays the built-in sprites out in a grid on the canvas, renders the scene headless to a PNG and
 * counts the pixels in each cell that differ from the background. The placing loop and the
 * counting loop must agree on cell order and size, one in canvas units with y up, the other in
 * pixels with y down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"
#include "platform/sdl/desktop_runner.h"
#include "platform/sdl/render_check.h"

namespace ludo::platform::sdl {
namespace {

// Every built-in picture drawn side by side, as a sheet to look over; each cell must hold
// something drawn.
TEST(ArtSheet, EveryNamedPictureDrawsIntoItsCell) {
    log::setLevel(log::Level::Error);
    const auto directory = testing::freshDirectory("art_sheet");
    const std::vector<std::string> names = media::sprites::allNames();
    // Nine cells of 120 fill the 1080 width, and the 1920 height takes 16 rows, so the sheet has
    // room for 144 names.
    constexpr int kColumns = 9;
    constexpr float kCell = 120;
    MainLoop loop;
    Scene scene;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SceneObject& cell = scene.root().addChild(names[i]);
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Positions are cell centres: index 10 is column 1, row 1, which gives (-360, 780).
        cell.position = {-540 + kCell * (static_cast<float>(column) + 0.5f),
                         960 - kCell * (static_cast<float>(row) + 0.5f)};
        cell.size = {kCell - 8, kCell - 8};
        cell.picture = PictureComponent{names[i]};
        cell.picture->preserveAspect = true;
    }
    DesktopOptions options;
    options.headless = true;
    options.assetsDirectory = LUDO_SOURCE_ROOT "/assets";
    options.screenshotDirectory = directory.string();
    DesktopRunner runner(loop, scene, options);
    ASSERT_TRUE(runner.ok()) << runner.error();
    ASSERT_TRUE(runner.saveScreenshot("sheet.png"));
    const testing::PngPixels png(directory / "sheet.png");
    ASSERT_TRUE(png.loaded());
    const Color back = Color::hex(0x0B1E3F);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Evaluated left to right, as (i % 9) * 120. Index 10 gives the corner (120, 120), whose
        // cell centre, pixel (180, 180), is canvas point (-360, 780) at one pixel per unit.
        const int x = static_cast<int>(i) % kColumns * static_cast<int>(kCell);
        const int y = static_cast<int>(i) / kColumns * static_cast<int>(kCell);
        // The inset of 4 matches the 112-unit picture centred in its 120-unit cell.
        const int drawn = png.count(x + 4, y + 4, x + 116, y + 116,
                                    [&](Color c) { return !testing::near(c, back, 6); });
        EXPECT_GT(drawn, 40) << names[i];
    }
}

}  // namespace
}  // namespace ludo::platform::sdl
