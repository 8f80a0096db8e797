/*
 * Draws the game pieces from distance-field shapes and registers a painter for each under its
 * sprite name. A painter stacks its layers from back to front, broadly shadow, dark rim, shaded
 * body, then mark or pips, so the order of the fill calls is part of the picture. addPieceArt
 * hands the catalog callbacks that carry their colour, face or frame with them and draw on the
 * canvas they are given. The token painters share colorMark, and the dice painters share
 * paintPips.
 */
#include "platform/media/piece_art.h"

#include <array>
#include <cmath>

#include "platform/media/art_catalog.h"
#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"

namespace ludo::platform::media {

namespace {
using palette::darker;
using palette::lighter;

constexpr Color kWhite = Color::hex(0xFFFFFF);
constexpr Color kShadow{0, 0, 0, 90};
constexpr Color kPip = Color::hex(0x1B2A44);

// A pin seen from above the table: a round head drawn out to a point.
void paintPinToken(PixelCanvas& c, int color) {
    const Color body = palette::playerColor(color);
    c.fill(Shape::ellipse({0, -40}, {26, 8}), kShadow, 5);
    // The triangle's upper corners lie about 33.6 units from the head's centre, just inside its
    // radius of 34, so the sides run out of the circle without a step.
    const Shape pin =
        Shape::circle({0, 10}, 34).unite(Shape::polygon({{-29, -7}, {29, -7}, {0, -44}}));
    // The rim is the same pin grown by 4 and painted first; the body then covers its middle and
    // leaves a dark border 4 units wide.
    c.fill(pin.grown(4), darker(body, 0.45f));
    // The blend starts up and left of the head's centre, so the light seems to fall from there.
    c.fill(pin, Paint::radial({-12, 24}, 52, lighter(body, 0.35f), darker(body, 0.2f)));
    c.fill(Shape::circle({0, 10}, 20), kWhite);
    c.fill(colorMark(color, {0, 10}, 11), body);
    c.fill(Shape::ellipse({-14, 30}, {9, 5}).rotated(30, {-14, 30}), Color{255, 255, 255, 150}, 2);
}

// A glossy disc with its mark in white.
void paintDiscToken(PixelCanvas& c, int color) {
    const Color body = palette::playerColor(color);
    c.fill(Shape::circle({0, -5}, 44), kShadow, 5);
    c.fill(Shape::circle({0, 0}, 44), darker(body, 0.45f));
    // This face is 4 units smaller than the rim disc and sits 1 higher, so 3 units of rim show at
    // the top and 5 at the bottom, which gives the disc thickness.
    c.fill(Shape::circle({0, 1}, 40),
           Paint::radial({-14, 16}, 56, lighter(body, 0.3f), darker(body, 0.15f)));
    // A band of 5 centred on radius 28 covers 25.5 to 30.5.
    c.fill(Shape::circle({0, 1}, 28).outline(5), Color{255, 255, 255, 210});
    c.fill(colorMark(color, {0, 1}, 14), kWhite);
    c.fill(Shape::ellipse({0, 26}, {22, 8}), Color{255, 255, 255, 90}, 3);
}

// A pawn standing on the board.
void paintPawnToken(PixelCanvas& c, int color) {
    const Color body = palette::playerColor(color);
    c.fill(Shape::ellipse({0, -42}, {32, 7}), kShadow, 4);
    // Head, body and base overlap (the base spans y -42 to -26, the body ends at -30). Joining
    // them before growing gives one rim around the silhouette, with no dark lines where the parts
    // meet.
    const Shape pawn = Shape::circle({0, 24}, 17)
                           .unite(Shape::polygon({{-12, 12}, {12, 12}, {24, -30}, {-24, -30}}))
                           .unite(Shape::roundedRect({0, -34}, {32, 8}, 7));
    c.fill(pawn.grown(4), darker(body, 0.45f));
    c.fill(pawn, Paint::linear({-30, 0}, lighter(body, 0.3f), {30, 0}, darker(body, 0.2f)));
    c.fill(colorMark(color, {0, -8}, 9), kWhite);
    c.fill(Shape::ellipse({-6, 31}, {6, 4}), Color{255, 255, 255, 150}, 2);
}

// Draws the pips of one face about `centre`, with `spacing` as the grid step. `face` must not
// exceed 6, since face - 1 picks the table row.
void paintPips(PixelCanvas& c, int face, Vec2 centre, float spacing, float radius, float turn,
               Color pip) {
    // Pip places on a 3 × 3 grid (-1 ... 1), face n using its first n entries.
    static constexpr int kPips[6][6][2] = {
        {{0, 0}},
        {{-1, 1}, {1, -1}},
        {{-1, 1}, {0, 0}, {1, -1}},
        {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}},
        {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}},
        {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}},
    };
    // Stopping at `face` matters: the unused entries of a row are zero and would put extra pips in
    // the centre.
    for (int i = 0; i < face; ++i) {
        // Face 2 with spacing 25 about the origin gives pips at (-25, 25) and (25, -25).
        const Vec2 at = centre + Vec2{static_cast<float>(kPips[face - 1][i][0]) * spacing,
                                      static_cast<float>(kPips[face - 1][i][1]) * spacing};
        // Each pip turns about the centre of the die, not its own, so the pattern stays aligned
        // with a body turned by the same angle.
        c.fill(Shape::circle(at, radius).rotated(turn, centre), pip);
    }
}

void paintDiceFace(PixelCanvas& c, int face) {
    const Shape body = Shape::roundedRect({0, 0}, {52, 52}, 18);
    c.fill(body.moved({0, -6}), Color{0, 0, 0, 110}, 7);
    c.fill(body, Paint::linear({0, 52}, kWhite, {0, -52}, Color::hex(0xDDE3EC)));
    c.fill(body.outline(2), Color::hex(0xB9C4D2));
    paintPips(c, face, {0, 0}, 25, 9.5f, 0, kPip);
}

// One frame of the tumbling dice in a player's colour.
void paintRollingFrame(PixelCanvas& c, int color, int frame) {
    const Color body = palette::playerColor(color);
    const float turn = 45.0f * static_cast<float>(frame);
    // The half side swings between 40 and 48 from frame to frame; frame 0 has 48.
    const float squash = 44 + 4 * std::cos(static_cast<float>(frame) * 0.9f);
    const Shape cube = Shape::roundedRect({0, 0}, {squash, squash}, 16).rotated(turn, {0, 0});
    // The two streaks start 180 degrees apart and take `turn` as well, so they stay opposite each
    // other and go round with the cube.
    c.fill(Shape::arc({0, 0}, 58, turn + 100, 80, 6), Color{255, 255, 255, 90}, 2);
    c.fill(Shape::arc({0, 0}, 58, turn + 280, 80, 6), Color{255, 255, 255, 90}, 2);
    c.fill(cube.moved({0, -5}), Color{0, 0, 0, 100}, 6);
    c.fill(cube, Paint::linear({0, 50}, lighter(body, 0.25f), {0, -50}, darker(body, 0.2f)));
    c.fill(cube.outline(2), darker(body, 0.35f));
    // The remainder keeps the face in 1 ... 6: frame 5 shows six pips and frame 6 starts again at
    // one. The spacing follows the cube's size, so the pips swell and shrink with it.
    paintPips(c, frame % 6 + 1, {0, 0}, squash * 0.46f, 8.5f, turn, kWhite);
}

void paintLoadingDice(PixelCanvas& c) {
    // The blend reaches zero alpha at 96, just past the disc's radius of 92, so the glow ends
    // without a hard edge.
    c.fill(Shape::circle({0, 0}, 92),
           Paint::radial({0, 0}, 96, Color{245, 197, 66, 150}, Color{245, 197, 66, 0}));
    const Shape body = Shape::roundedRect({0, 0}, {56, 56}, 20).rotated(18, {0, 0});
    c.fill(body.moved({0, -6}), Color{0, 0, 0, 110}, 8);
    c.fill(body, Paint::linear({0, 56}, kWhite, {0, -56}, Color::hex(0xDDE3EC)));
    // The turn of 18 has to match the body's rotation above, or the pips would sit askew.
    paintPips(c, 5, {0, 0}, 27, 10, 18, kPip);
}
}  // namespace

// Uses the same wrap as playerColor, so a colour number outside 0 ... 3 still gets a mark and a
// colour that belong together.
Shape colorMark(int color, Vec2 centre, float radius) {
    switch (color & 3) {
        case 0:
            return Shape::circle(centre, radius);
        case 1:
            return Shape::roundedRect(centre, {radius * 0.85f, radius * 0.85f}, radius * 0.15f);
        case 2:
            return Shape::polygon({centre + Vec2{0, radius},
                                   centre + Vec2{-radius * 0.95f, -radius * 0.7f},
                                   centre + Vec2{radius * 0.95f, -radius * 0.7f}});
        default:
            // Taller than wide: a radius of 10 gives a diamond 22 high and 16 across.
            return Shape::polygon(
                {centre + Vec2{0, radius * 1.1f}, centre + Vec2{-radius * 0.8f, 0},
                 centre + Vec2{0, -radius * 1.1f}, centre + Vec2{radius * 0.8f, 0}});
    }
}

void addPieceArt(ArtCatalog& catalog) {
    using Painter = void (*)(PixelCanvas&, int);
    // The position in this array is the design number. If kTokenDesigns grows without a new
    // painter here, the added entry is a null pointer that the loop below would still register.
    static constexpr std::array<Painter, sprites::kTokenDesigns> kDesigns = {
        paintPinToken, paintDiscToken, paintPawnToken};
    for (int color = 0; color < 4; ++color) {
        for (int design = 0; design < sprites::kTokenDesigns; ++design) {
            const Painter painter = kDesigns[static_cast<std::size_t>(design)];
            // Painter and colour are captured by value, so the callback does not depend on loop
            // variables that are gone later.
            catalog.add(
                sprites::token(color, design),
                {{100, 100}, 0, 1, [painter, color](PixelCanvas& c) { painter(c, color); }});
        }
        for (int frame = 0; frame < sprites::kDiceRollingFrames; ++frame) {
            catalog.add(sprites::diceRolling(color, frame),
                        {{120, 120}, 0, 1, [color, frame](PixelCanvas& c) {
                             paintRollingFrame(c, color, frame);
                         }});
        }
    }
    for (int face = 1; face <= 6; ++face) {
        catalog.add(sprites::diceFace(face),
                    {{120, 120}, 0, 1, [face](PixelCanvas& c) { paintDiceFace(c, face); }});
    }
    catalog.add(std::string(sprites::kLoadingDice), {{200, 200}, 0, 1, paintLoadingDice});
}

}  // namespace ludo::platform::media
