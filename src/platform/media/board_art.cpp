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

Shape cellShape(Vec2 centre, float inset) {
    return Shape::roundedRect(centre, {kCell / 2 - inset, kCell / 2 - inset}, 6);
}

void paintCell(PixelCanvas& c, Vec2 centre, Color fill) {
    c.fill(cellShape(centre, 0), kLine);
    c.fill(cellShape(centre, 2), fill);
}

void paintQuarter(PixelCanvas& c, const Shape& boardShape, int quarter, Color color) {
    const Vec2 centre = BoardGrid::quarterCentre(quarter);
    const Shape corner = Shape::roundedRect(centre, {3 * kCell, 3 * kCell}, 0).intersect(boardShape);
    c.fill(corner, Paint::linear(centre + Vec2{-3 * kCell, 3 * kCell}, lighter(color, 0.12f),
                                 centre + Vec2{3 * kCell, -3 * kCell}, darker(color, 0.18f)));
    // The yard: a raised white bed with four token places.
    const Shape bed = Shape::roundedRect(centre, {2.05f * kCell, 2.05f * kCell}, 40);
    c.fill(bed.moved({0, -8}), Color{0, 0, 0, 70}, 10);
    c.fill(bed, Paint::linear(centre + Vec2{0, 2 * kCell}, kCellWhite, centre - Vec2{0, 2 * kCell},
                              Color::hex(0xEEF2F7)));
    for (int place = 0; place < 4; ++place) {
        const Vec2 at = BoardGrid::yardPlace(quarter, place);
        c.fill(Shape::circle(at + Vec2{0, -3}, 0.62f * kCell), Color{0, 0, 0, 50}, 4);
        c.fill(Shape::circle(at, 0.62f * kCell), lighter(color, 0.55f));
        c.fill(Shape::circle(at, 0.62f * kCell).outline(6), color);
        c.fill(Shape::circle(at, 0.3f * kCell), lighter(color, 0.35f));
    }
}

void paintTrack(PixelCanvas& c, const std::array<Color, 4>& quarterColors) {
    for (int global = 1; global <= 52; ++global) {
        const Vec2 at = BoardGrid::trackCell(global);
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
    for (int i = 0; i < 5; ++i) {
        paintCell(c, BoardGrid::homeColumnPoint(quarter, i), lighter(color, 0.3f));
    }
    // An arrow in the entry cell (the arm's end) pointing into the column.
    const Vec2 entry = BoardGrid::toQuarter(BoardGrid::cellCentre(7, 0), quarter);
    const Vec2 up = BoardGrid::toQuarter({0, 1}, quarter);
    const Vec2 side = BoardGrid::toQuarter({1, 0}, quarter);
    c.fill(Shape::polygon({entry + up * 20, entry + side * 16 - up * 2, entry + side * 6 - up * 2,
                           entry + side * 6 - up * 20, entry - side * 6 - up * 20, entry - side * 6 - up * 2,
                           entry - side * 16 - up * 2}),
           color);
}

void paintCentre(PixelCanvas& c, const std::array<Color, 4>& quarterColors) {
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
    c.fill(Shape::circle({0, -3}, 30), Color{0, 0, 0, 60}, 6);
    c.fill(Shape::circle({0, 0}, 30), kCellWhite);
    c.fill(Shape::star({0, 0}, 22, 10, 5), palette::kGold);
}

void paintBoard(PixelCanvas& c, int chosenColor) {
    std::array<Color, 4> quarterColors{};
    for (int quarter = 0; quarter < 4; ++quarter) {
        quarterColors[static_cast<std::size_t>(quarter)] =
            palette::kPlayerColors[static_cast<std::size_t>((chosenColor + kSeatOfQuarter[static_cast<std::size_t>(quarter)]) % 4)];
    }
    const Shape boardShape = Shape::roundedRect({0, 0}, {kHalfBoard, kHalfBoard}, palette::kPanelRadius);
    c.fill(boardShape, Color::hex(0xF4F6FA));
    for (int quarter = 0; quarter < 4; ++quarter) {
        paintQuarter(c, boardShape, quarter, quarterColors[static_cast<std::size_t>(quarter)]);
    }
    paintTrack(c, quarterColors);
    for (int quarter = 0; quarter < 4; ++quarter) {
        paintHomeColumn(c, quarter, quarterColors[static_cast<std::size_t>(quarter)]);
    }
    paintCentre(c, quarterColors);
    c.fill(Shape::roundedRect({0, 0}, {kHalfBoard - 3, kHalfBoard - 3}, palette::kPanelRadius).outline(6),
           Color::hex(0x0E2547));
}
}  // namespace

void addBoardArt(ArtCatalog& catalog) {
    for (int color = 0; color < 4; ++color) {
        catalog.add(sprites::board(color), {{BoardGrid::kBoardSize, BoardGrid::kBoardSize}, 0, 1,
                                            [color](PixelCanvas& c) { paintBoard(c, color); }});
    }
}

}  // namespace ludo::platform::media
