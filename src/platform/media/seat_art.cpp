/*
 * Draws the pictures around a player's seat and registers them with the catalog by sprite name.
 * Panels, plates, bars and glows take their measures from the canvas size, so one painter serves
 * several pictures, while lives, badges and photo frames use fixed coordinates that fit the sizes
 * given in addSeatArt. Variants differ by the colours, flag or glyph that a small lambda passes to
 * the shared painter. As fills stack, shadows and rims come first and outlines or glyphs last.
 */
#include "platform/media/seat_art.h"

#include "platform/media/art_catalog.h"
#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"

namespace ludo::platform::media {

namespace {
using palette::darker;
using palette::lighter;

constexpr Color kWhite = Color::hex(0xFFFFFF);

void paintSeatPanel(PixelCanvas& c) {
    const Vec2 half = c.size() * 0.5f;
    // The inset leaves room for the border, which straddles the edge: a width of 2 adds 1 unit
    // outside the card, still 1 short of the canvas edge.
    const Shape card = Shape::roundedRect({0, 0}, half - Vec2{2, 2}, palette::kPanelRadius);
    c.fill(card, Paint::linear({0, half.y}, palette::kPanel.withAlpha(235), {0, -half.y},
                               darker(palette::kPanel, 0.25f).withAlpha(235)));
    c.fill(card.outline(palette::kPanelBorderWidth), palette::kPanelBorder);
}

void paintNamePlate(PixelCanvas& c, Color top, Color bottom, Color border) {
    const Vec2 half = c.size() * 0.5f;
    // The radius equals the half height, so the ends are full half circles: a 400 x 90 canvas
    // gives a half size of 197 x 42 and a radius of 42.
    const Shape plate = Shape::roundedRect({0, 0}, half - Vec2{3, 3}, half.y - 3);
    c.fill(plate, Paint::linear({0, half.y}, top, {0, -half.y}, bottom));
    // A faint gloss on the upper half: with half.y = 45 it spans y 2.25 to 29.25.
    c.fill(Shape::roundedRect({0, half.y * 0.35f}, {half.x - 18, half.y * 0.3f}, half.y * 0.3f),
           Color{255, 255, 255, 28}, 3);
    // Drawn last so that the gloss cannot wash over the border.
    c.fill(plate.outline(3), border);
}

// Both states use the same heart, so swapping one picture for the other does not shift the
// outline's place.
void paintLife(PixelCanvas& c, bool filled) {
    const Shape shape = Shape::heart({0, 0}, 40);
    if (filled) {
        c.fill(shape.moved({0, -2}), Color{0, 0, 0, 90}, 2);
        c.fill(shape, Paint::linear({0, 20}, lighter(palette::kDanger, 0.2f), {0, -20},
                                    darker(palette::kDanger, 0.15f)));
        c.fill(Shape::ellipse({-8, 7}, {5, 3}), Color{255, 255, 255, 160}, 1);
    } else {
        c.fill(shape, Color::hex(0x0B1E3F, 200));
        c.fill(shape.outline(3), Color::hex(0x5A6F90));
    }
}

void paintBar(PixelCanvas& c, Color top, Color bottom) {
    const Vec2 half = c.size() * 0.5f;
    // Fills the canvas to its edges, as there is no border to make room for; 400 x 24 gives ends
    // of radius 12.
    const Shape bar = Shape::roundedRect({0, 0}, half, half.y);
    c.fill(bar, Paint::linear({0, half.y}, top, {0, -half.y}, bottom));
}

void paintGlow(PixelCanvas& c, Color color) {
    const Vec2 half = c.size() * 0.5f;
    // The inset of 30 holds the whole blur: the band reaches 4 units past its line and the
    // softness 22 more, so the glow has faded 4 units before the canvas edge.
    c.fill(Shape::roundedRect({0, 0}, half - Vec2{30, 30}, palette::kPanelRadius).outline(8), color,
           22);
}

void paintBadge(PixelCanvas& c, int color, const Shape& glyph) {
    const Color body = palette::playerColor(color);
    c.fill(Shape::circle({0, -3}, 46), Color{0, 0, 0, 90}, 4);
    // The full disc of 46 under the face of 42 leaves a dark rim of 4 units.
    c.fill(Shape::circle({0, 0}, 46), darker(body, 0.4f));
    c.fill(Shape::circle({0, 0}, 42),
           Paint::linear({0, 42}, lighter(body, 0.2f), {0, -42}, darker(body, 0.15f)));
    c.fill(glyph, kWhite);
}

// The subtraction must come before the arrow is added. It opens the frame's right side between y
// -10 and 10, over x 2 to 14, and would otherwise cut the arrow's shaft, which runs through the
// same gap.
Shape leftGlyph() {
    // A door with an arrow walking out of it.
    return Shape::roundedRect({-8, 0}, {16, 24}, 3)
        .outline(6)
        .subtract(Shape::roundedRect({8, 0}, {6, 10}, 0))
        .unite(Shape::capsule({0, 0}, {26, 0}, 4))
        .unite(Shape::polygon({{32, 0}, {20, 11}, {20, -11}}));
}

void paintPhotoFrame(PixelCanvas& c, int color) {
    const Color body = palette::playerColor(color);
    // The band covers radii 85 to 99, which just fits a 200-unit canvas, and the middle stays
    // transparent.
    c.fill(Shape::circle({0, 0}, 92).outline(14),
           Paint::linear({0, 100}, lighter(body, 0.25f), {0, -100}, darker(body, 0.2f)));
    // A light inner ring from 83 to 85 that meets the frame's inner edge.
    c.fill(Shape::circle({0, 0}, 84).outline(2), Color{255, 255, 255, 200});
}
}  // namespace

void addSeatArt(ArtCatalog& catalog) {
    catalog.add(std::string(sprites::kSeatPanel), {{480, 200}, 40, 1, paintSeatPanel});
    // The two plates share their geometry and differ in the gradient and border colours.
    catalog.add(sprites::namePlate(0), {{400, 90}, 44, 1, [](PixelCanvas& c) {
                                            paintNamePlate(c, Color::hex(0x24508F),
                                                           Color::hex(0x0F274D), palette::kGold);
                                        }});
    catalog.add(sprites::namePlate(1), {{400, 90}, 44, 1, [](PixelCanvas& c) {
                                            paintNamePlate(c, Color::hex(0x9C6A3A),
                                                           Color::hex(0x5E3A1A),
                                                           Color::hex(0xF2D49B));
                                        }});
    catalog.add(std::string(sprites::kLifeFilled),
                {{48, 48}, 0, 1, [](PixelCanvas& c) { paintLife(c, true); }});
    catalog.add(std::string(sprites::kLifeEmpty),
                {{48, 48}, 0, 1, [](PixelCanvas& c) { paintLife(c, false); }});
    catalog.add(std::string(sprites::kTimerBar), {{400, 24}, 12, 1, [](PixelCanvas& c) {
                                                      paintBar(c, lighter(palette::kSuccess, 0.25f),
                                                               darker(palette::kSuccess, 0.1f));
                                                  }});
    catalog.add(std::string(sprites::kTimerBack), {{400, 24}, 12, 1, [](PixelCanvas& c) {
                                                       paintBar(c, Color::hex(0x081631, 220),
                                                                Color::hex(0x10284F, 220));
                                                   }});
    // The canvas is 30 units larger than the 480 x 200 seat panel on each side, the same 30 that
    // paintGlow insets. Centred on the panel, the glow follows its edge, so change the two
    // together.
    catalog.add(std::string(sprites::kTurnGlow),
                {{540, 260}, 0, 0.5f, [](PixelCanvas& c) { paintGlow(c, palette::kGold); }});
    catalog.add(
        std::string(sprites::kDiceGlow),
        {{200, 200}, 0, 0.5f, [](PixelCanvas& c) {
             // The blend reaches zero alpha exactly at the circle's radius, so no rim shows.
             c.fill(Shape::circle({0, 0}, 96),
                    Paint::radial({0, 0}, 96, Color{255, 236, 160, 230}, Color{245, 197, 66, 0}));
         }});
    catalog.add(std::string(sprites::kTokenHighlight),
                {{120, 120}, 0, 1, [](PixelCanvas& c) {
                     // The soft halo goes down first and the crisp ring, radii 44 to 48, on top.
                     // The halo fades out at 46 + 4 + 8 = 58, inside the half size of 60.
                     c.fill(Shape::circle({0, 0}, 46).outline(8), Color{255, 255, 255, 200}, 8);
                     c.fill(Shape::circle({0, 0}, 46).outline(4), kWhite);
                 }});
    // One set for each of the four player colours, captured by value.
    for (int color = 0; color < 4; ++color) {
        catalog.add(sprites::leftImage(color), {{100, 100}, 0, 1, [color](PixelCanvas& c) {
                                                    paintBadge(c, color, leftGlyph());
                                                }});
        catalog.add(sprites::scoreImage(color),
                    {{100, 100}, 0, 1, [color](PixelCanvas& c) {
                         paintBadge(c, color, Shape::star({0, 0}, 30, 13, 5));
                     }});
        catalog.add(sprites::photoFrame(color),
                    {{200, 200}, 0, 1, [color](PixelCanvas& c) { paintPhotoFrame(c, color); }});
    }
}

}  // namespace ludo::platform::media
