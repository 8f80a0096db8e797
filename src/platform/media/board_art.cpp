/*
 * Paints the board and its small effects from layered shapes, and registers them with the
 * catalogue as paint functions that run when a picture is drawn. The board painter first assigns a
 * colour to each quarter, then works from back to front: corners, track, home columns, centre and
 * frame. Positions come from the board grid, in units from the board's centre with y up, so that
 * shapes laid out for quarter 0 can be turned to serve the other three.
 */
#include "platform/media/board_art.h"

#include <array>

#include "platform/media/art_catalog.h"
#include "platform/media/board_grid.h"
#include "platform/media/palette.h"
#include "platform/media/piece_art.h"
#include "platform/media/ui_sprites.h"

namespace ludo::platform::media {

namespace {
using palette::darker;
using palette::lighter;

constexpr float kCell = BoardGrid::kCellSize;
constexpr float kHalfBoard = BoardGrid::kBoardSize / 2;
constexpr Color kLine = Color::hex(0xC3CDDA);
constexpr Color kCellWhite = Color::hex(0xFFFFFF);
constexpr Color kStarGrey = Color::hex(0xA7B3C4);
// The seat that sits in each quarter (seats 0, 1, 2, 3 take quarters 0, 3, 2, 1).
constexpr std::array<int, 4> kSeatOfQuarter = {0, 3, 2, 1};

// The rectangle takes half sizes: with no inset, a cell is 66.67 units wide and touches its
// neighbours.
Shape cellShape(Vec2 centre, float inset) {
    return Shape::roundedRect(centre, {kCell / 2 - inset, kCell / 2 - inset}, 6);
}

// The smaller fill on top leaves a 2-unit rim of line colour, so two neighbouring cells show a
// 4-unit line between them.
void paintCell(PixelCanvas& c, Vec2 centre, Color fill) {
    c.fill(cellShape(centre, 0), kLine);
    c.fill(cellShape(centre, 2), fill);
}

void paintQuarter(PixelCanvas& c, const Shape& boardShape, int quarter, Color color) {
    const Vec2 centre = BoardGrid::quarterCentre(quarter);
    // The corner is 6 cells wide; cutting it with the board's outline keeps its square outer
    // corner from showing beyond the rounded board.
    const Shape corner =
        Shape::roundedRect(centre, {3 * kCell, 3 * kCell}, 0).intersect(boardShape);
    // The gradient is not turned with the quarter, so all four corners are lit from the upper
    // left.
    c.fill(corner, Paint::linear(centre + Vec2{-3 * kCell, 3 * kCell}, lighter(color, 0.12f),
                                 centre + Vec2{3 * kCell, -3 * kCell}, darker(color, 0.18f)));
    // The yard: a raised white bed with four token places.
    const Shape bed = Shape::roundedRect(centre, {2.05f * kCell, 2.05f * kCell}, 40);
    // Painted before the bed and 8 units lower, so that it reads as the bed's shadow.
    c.fill(bed.moved({0, -8}), Color{0, 0, 0, 70}, 10);
    c.fill(bed, Paint::linear(centre + Vec2{0, 2 * kCell}, kCellWhite, centre - Vec2{0, 2 * kCell},
                              Color::hex(0xEEF2F7)));
    for (int place = 0; place < 4; ++place) {
        const Vec2 at = BoardGrid::yardPlace(quarter, place);
        // Each place is layered as shadow, pale disc, coloured ring and inner disc. Places sit 1.1
        // cells from the quarter's centre along each axis, so a radius of 0.62 reaches 1.72 cells,
        // inside the bed's 2.05.
        c.fill(Shape::circle(at + Vec2{0, -3}, 0.62f * kCell), Color{0, 0, 0, 50}, 4);
        c.fill(Shape::circle(at, 0.62f * kCell), lighter(color, 0.55f));
        c.fill(Shape::circle(at, 0.62f * kCell).outline(6), color);
        c.fill(Shape::circle(at, 0.3f * kCell), lighter(color, 0.35f));
    }
}

void paintTrack(PixelCanvas& c, const std::array<Color, 4>& quarterColors) {
    for (int global = 1; global <= 52; ++global) {
        const Vec2 at = BoardGrid::trackCell(global);
        // Numbers start at 1, so they are shifted before dividing. Cell 14 gives quarter 1, step
        // 0, a coloured start cell; cell 22 gives quarter 1, step 8, a grey star.
        const int quarter = (global - 1) / 13;
        const int step = (global - 1) % 13;
        if (step == 0) {
            paintCell(c, at, quarterColors[static_cast<std::size_t>(quarter)]);
            c.fill(Shape::star(at, 22, 10, 5), kCellWhite);
        } else if (step == 8) {
            paintCell(c, at, kCellWhite);
            c.fill(Shape::star(at, 23, 10, 5), kStarGrey);
        } else {
            paintCell(c, at, kCellWhite);
        }
    }
}

void paintHomeColumn(PixelCanvas& c, int quarter, Color color) {
    // Points 0 to 4 are cells; point 5 is home, which lies in the centre triangle and is painted
    // there.
    for (int i = 0; i < 5; ++i) {
        paintCell(c, BoardGrid::homeColumnPoint(quarter, i), lighter(color, 0.3f));
    }
    // An arrow in the entry cell (the arm's end) pointing into the column.
    const Vec2 entry = BoardGrid::toQuarter(BoardGrid::cellCentre(7, 0), quarter);
    // These are directions, not places. The turn is about the origin, so they keep length 1: in
    // quarter 1, up becomes (1, 0) and the arrow points right, towards the centre.
    const Vec2 up = BoardGrid::toQuarter({0, 1}, quarter);
    const Vec2 side = BoardGrid::toQuarter({1, 0}, quarter);
    // Starts at the tip and goes round: a head 32 units wide on a shaft 12 wide, 40 long in all,
    // which fits within one cell.
    c.fill(Shape::polygon({entry + up * 20, entry + side * 16 - up * 2, entry + side * 6 - up * 2,
                           entry + side * 6 - up * 20, entry - side * 6 - up * 20,
                           entry - side * 6 - up * 2, entry - side * 16 - up * 2}),
           color);
}

void paintCentre(PixelCanvas& c, const std::array<Color, 4>& quarterColors) {
    // Half the width of the middle 3 × 3 cells, 100 units. Each triangle has one side of that
    // square as its base and its tip at the board's centre.
    const float h = 1.5f * kCell;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const Color color = quarterColors[static_cast<std::size_t>(quarter)];
        const Vec2 a = BoardGrid::toQuarter({-h, -h}, quarter);
        const Vec2 b = BoardGrid::toQuarter({h, -h}, quarter);
        const Vec2 outer = BoardGrid::toQuarter({0, -h}, quarter);
        const Shape triangle = Shape::polygon({a, b, {0, 0}});
        c.fill(triangle, Paint::linear(outer, darker(color, 0.08f), {0, 0}, lighter(color, 0.3f)));
        c.fill(triangle.outline(3), kCellWhite);
    }
    // The disc covers the point where the four tips and their white outlines meet.
    c.fill(Shape::circle({0, -3}, 30), Color{0, 0, 0, 60}, 6);
    c.fill(Shape::circle({0, 0}, 30), kCellWhite);
    c.fill(Shape::star({0, 0}, 22, 10, 5), palette::kGold);
}

void paintBoard(PixelCanvas& c, int chosenColor) {
    std::array<Color, 4> quarterColors{};
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Seat 0 is in quarter 0, so the chosen colour lands at the bottom left. With colour 1,
        // quarters 0 to 3 get colours 1, 0, 3 and 2.
        quarterColors[static_cast<std::size_t>(quarter)] =
            palette::kPlayerColors[static_cast<std::size_t>(
                (chosenColor + kSeatOfQuarter[static_cast<std::size_t>(quarter)]) % 4)];
    }
    const Shape boardShape =
        Shape::roundedRect({0, 0}, {kHalfBoard, kHalfBoard}, palette::kPanelRadius);
    c.fill(boardShape, Color::hex(0xF4F6FA));
    for (int quarter = 0; quarter < 4; ++quarter) {
        paintQuarter(c, boardShape, quarter, quarterColors[static_cast<std::size_t>(quarter)]);
    }
    // Must come before the home columns: the cells that hold the arrows belong to the track (cell
    // 12 is one), and their white fill would cover the arrows.
    paintTrack(c, quarterColors);
    for (int quarter = 0; quarter < 4; ++quarter) {
        paintHomeColumn(c, quarter, quarterColors[static_cast<std::size_t>(quarter)]);
    }
    paintCentre(c, quarterColors);
    // Comes last so that the frame lies over the edges of the outer cells.
    c.fill(Shape::roundedRect({0, 0}, {kHalfBoard - 3, kHalfBoard - 3}, palette::kPanelRadius)
               .outline(6),
           Color::hex(0x0E2547));
}
void paintGate(PixelCanvas& c) {
    // A padlock: the home column stays shut until the seat has captured.
    c.fill(Shape::arc({0, 8}, 16, 0, 180, 7), Color::hex(0xC9D3DF));
    // The body's top edge is at -10 + 18 = 8, the height of the arc's centre, so the ends of the
    // shackle meet it.
    const Shape body = Shape::roundedRect({0, -10}, {24, 18}, 6);
    c.fill(body.moved({0, -3}), Color{0, 0, 0, 90}, 3);
    c.fill(body,
           Paint::linear({0, 8}, lighter(palette::kGold, 0.25f), {0, -28}, palette::kGoldPressed));
    c.fill(Shape::circle({0, -7}, 5).unite(Shape::roundedRect({0, -15}, {2.5f, 6}, 1)),
           palette::kGoldText);
}

// All sizes follow from the canvas width, so the same painter serves the 300-unit and the 600-unit
// picture. The canvas is taken to be square.
void paintBurst(PixelCanvas& c, Color color, int rays) {
    const float r = c.size().x / 2;
    // Fades to full transparency at its rim, so the glow has no visible edge.
    c.fill(Shape::circle({0, 0}, r * 0.55f),
           Paint::radial({0, 0}, r * 0.55f, color.withAlpha(200), color.withAlpha(0)));
    for (int i = 0; i < rays; ++i) {
        // Spreads the rays evenly: 12 rays stand 30 degrees apart, 16 rays 22.5. Each is built
        // pointing up and then turned about the centre.
        const float turn = 360.0f * static_cast<float>(i) / static_cast<float>(rays);
        c.fill(Shape::polygon({{-r * 0.05f, r * 0.3f}, {r * 0.05f, r * 0.3f}, {0, r * 0.95f}})
                   .rotated(turn, {0, 0}),
               color.withAlpha(170), r * 0.02f);
    }
    c.fill(Shape::star({0, 0}, r * 0.3f, r * 0.12f, 4), Color::hex(0xFFFFFF));
}

void paintWinEffect(PixelCanvas& c) {
    paintBurst(c, palette::kGold, 16);
    static constexpr Color kConfetti[] = {Color{40, 175, 255, 255}, Color{235, 50, 56, 255},
                                          Color{138, 189, 69, 255}, Color{255, 241, 18, 255}};
    for (int i = 0; i < 24; ++i) {
        const float turn = 15.0f * static_cast<float>(i) + 7;
        // The remainder scatters the pieces without random numbers, so the picture is the same
        // each time. Piece 1 gives 7 and lands at 213, piece 2 gives 4 and lands at 186; the
        // largest distance is 231, within the 300-unit half width.
        const float distance = 150 + 90 * static_cast<float>((i * 37) % 10) / 10;
        // The first turn tilts the piece about its own centre, the second carries it round the
        // picture. The order matters, because the piece is centred at (0, distance) only before
        // the second turn.
        c.fill(Shape::roundedRect({0, distance}, {7, 14}, 3)
                   .rotated(turn * 3, {0, distance})
                   .rotated(turn, {0, 0}),
               kConfetti[i % 4]);
    }
}
}  // namespace

void addBoardArt(ArtCatalog& catalog) {
    catalog.add(std::string(sprites::kStepMarker),
                {{40, 40}, 0, 1, [](PixelCanvas& c) {
                     c.fill(Shape::circle({0, 0}, 14), Color{255, 255, 255, 110}, 4);
                     c.fill(Shape::circle({0, 0}, 9), kCellWhite);
                 }});
    catalog.add(std::string(sprites::kGate), {{64, 64}, 0, 1, paintGate});
    catalog.add(std::string(sprites::kTokenJump),
                {{120, 120}, 0, 1, [](PixelCanvas& c) {
                     c.fill(Shape::circle({0, 0}, 48).outline(6), Color{255, 255, 255, 230}, 3);
                     c.fill(Shape::circle({0, 0}, 34).outline(3), Color{255, 255, 255, 150});
                 }});
    catalog.add(std::string(sprites::kTokenHomeEffect),
                {{300, 300}, 0, 0.75f, [](PixelCanvas& c) { paintBurst(c, palette::kGold, 12); }});
    catalog.add(
        std::string(sprites::kHomeParticle),
        {{40, 40}, 0, 1, [](PixelCanvas& c) {
             c.fill(Shape::circle({0, 0}, 16),
                    Paint::radial({0, 0}, 16, Color{255, 236, 160, 200}, Color{255, 236, 160, 0}));
             c.fill(Shape::star({0, 0}, 16, 4, 4), kCellWhite);
         }});
    catalog.add(std::string(sprites::kWinEffect), {{600, 600}, 0, 0.75f, paintWinEffect});
    // The box's rounded corners end 26 units from the picture's edge (2 of margin and 24 of
    // radius), so the 32-unit border keeps them whole when the picture is stretched.
    catalog.add(std::string(sprites::kBoosters),
                {{240, 100}, 32, 1, [](PixelCanvas& c) {
                     const Shape box = Shape::roundedRect({0, 0}, {118, 48}, 24);
                     c.fill(box, Color::hex(0x0B1E3F, 220));
                     c.fill(box.outline(2), palette::kGold);
                 }});
    for (int color = 0; color < 4; ++color) {
        // The colour is captured by value because the painter runs after this loop has ended.
        catalog.add(sprites::board(color),
                    {{BoardGrid::kBoardSize, BoardGrid::kBoardSize}, 0, 1, [color](PixelCanvas& c) {
                         paintBoard(c, color);
                     }});
    }
}

}  // namespace ludo::platform::media
