/*
 * Paints the gifts and avatars and registers them in the catalog, each kind from a local table of
 * names and painters whose names pass through sprites::gift or sprites::avatar. Most gift parts go
 * through glossy(), which gives them a common light and shadow, while five avatars share
 * paintAvatar() and add hair, headgear or glasses through a callback. Coordinates are fixed, with
 * the origin in the centre and y pointing up, so they must fit the registered 160 or 200 unit
 * squares. Later fills cover earlier ones.
 */
#include "platform/media/keepsake_art.h"

#include <array>
#include <functional>

#include "platform/media/art_catalog.h"
#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"

namespace ludo::platform::media {

namespace {
using palette::darker;
using palette::lighter;

constexpr Color kWhite = Color::hex(0xFFFFFF);
constexpr Color kShadow{0, 0, 0, 80};

// The gradient always runs from y = 60 to -60, not over the shape's own height, so the parts of
// one picture are lit alike. A part from -6 down to -54 gets only the stretch from 0.55 to 0.95,
// the darker half. Each call also drops its own shadow on whatever was painted before.
void glossy(PixelCanvas& c, const Shape& shape, Color color) {
    c.fill(shape.moved({0, -4}), kShadow, 4);
    c.fill(shape, Paint::linear({0, 60}, lighter(color, 0.3f), {0, -60}, darker(color, 0.15f)));
}

void paintRose(PixelCanvas& c) {
    // The stem comes first, so that the petals cover its upper end.
    c.fill(Shape::capsule({0, -62}, {4, -10}, 4), Color::hex(0x3E9A4C));
    c.fill(Shape::ellipse({-16, -36}, {16, 7}).rotated(25, {-16, -36}), Color::hex(0x4DB35D));
    const Color petal = Color::hex(0xE5304A);
    // Every petal is a circle lifted 16 above the flower's centre (0, 22) and turned about that
    // centre; five steps of 72 degrees close the ring. Filling them one by one lets each shadow
    // fall on the petals before it and keeps them distinct.
    for (int i = 0; i < 5; ++i) {
        glossy(c,
               Shape::circle({0, 22}, 20)
                   .moved(Vec2{0, 16})
                   .rotated(72.0f * static_cast<float>(i), {0, 22}),
               petal);
    }
    // Laid over the petals to hide where they meet.
    c.fill(Shape::circle({0, 22}, 18), darker(petal, 0.15f));
    c.fill(Shape::arc({0, 22}, 10, 30, 260, 4), darker(petal, 0.4f));
}

void paintCake(PixelCanvas& c) {
    // The tiers overlap by 4, from y = -10 to -6. The candle sinks 2 into the upper tier and the
    // flame 2 into the candle, so the stack has no gaps.
    glossy(c, Shape::roundedRect({0, -30}, {56, 24}, 8), Color::hex(0xF2A65A));
    glossy(c, Shape::roundedRect({0, 8}, {42, 18}, 8), Color::hex(0xF7C7D8));
    c.fill(Shape::roundedRect({0, -14}, {56, 6}, 3), Color::hex(0xFFF3F7));
    c.fill(Shape::roundedRect({0, 38}, {4, 14}, 2), Color::hex(0x7FB5FF));
    c.fill(Shape::ellipse({0, 60}, {6, 10}), palette::kGold, 2);
}

void paintTrophy(PixelCanvas& c) {
    // One united shape, so glossy() gives the whole cup a single shadow and gradient instead of
    // shading each joint.
    const Shape cup = Shape::polygon({{-40, 56}, {40, 56}, {28, 6}, {10, -8}, {-10, -8}, {-28, 6}})
                          .unite(Shape::arc({-40, 34}, 16, 90, 180, 8))
                          .unite(Shape::arc({40, 34}, 16, 270, 180, 8))
                          .unite(Shape::roundedRect({0, -26}, {8, 18}, 2))
                          .unite(Shape::roundedRect({0, -50}, {30, 9}, 4));
    glossy(c, cup, palette::kGold);
    c.fill(Shape::star({0, 28}, 16, 7, 5), lighter(palette::kGold, 0.6f));
}

void paintCrown(PixelCanvas& c) {
    const Shape crown =
        Shape::polygon({{-56, -32}, {56, -32}, {62, 36}, {30, 6}, {0, 48}, {-30, 6}, {-62, 36}});
    glossy(c, crown, palette::kGold);
    c.fill(Shape::roundedRect({0, -40}, {56, 9}, 4), palette::kGoldPressed);
    // The outer points of the crown end at y = 36 and the middle one at 48, so balls at 40 and 52
    // sit 4 above each tip.
    for (float x : {-62.0f, 0.0f, 62.0f})
        c.fill(Shape::circle({x, x == 0 ? 52.0f : 40.0f}, 8), lighter(palette::kGold, 0.4f));
    c.fill(Shape::circle({0, -8}, 10), palette::kDanger);
    c.fill(Shape::circle({-30, -14}, 7), Color::hex(0x28AFFF));
    c.fill(Shape::circle({30, -14}, 7), palette::kSuccess);
}

void paintCoffee(PixelCanvas& c) {
    // The saucer goes first, since the cup reaches down to y = -46 and has to stand in front of
    // it.
    c.fill(Shape::ellipse({0, -50}, {56, 10}), Color::hex(0xE7ECF3));
    const Shape cup =
        Shape::roundedRect({-8, -10}, {40, 36}, 14).unite(Shape::arc({36, -6}, 16, 270, 180, 8));
    glossy(c, cup, Color::hex(0xF2F5FA));
    c.fill(Shape::ellipse({-8, 24}, {36, 6}), Color::hex(0x6B3E1F));
    for (float x : {-22.0f, -6.0f, 10.0f}) {
        // Each wisp of steam is two half rings of radius 7 that meet at y = 53, the lower one
        // bulging right and the upper one left, which forms an S.
        c.fill(Shape::arc({x, 46}, 7, 270, 180, 3).unite(Shape::arc({x, 60}, 7, 90, 180, 3)),
               Color{255, 255, 255, 170});
    }
}

void paintBalloon(PixelCanvas& c) {
    // The string starts at y = -22, inside the balloon, whose later fill hides that end.
    c.fill(Shape::capsule({0, -22}, {6, -66}, 2), Color::hex(0xDDE3EC));
    glossy(c,
           Shape::ellipse({0, 16}, {40, 48}).unite(Shape::polygon({{-8, -34}, {8, -34}, {0, -26}})),
           Color::hex(0x9B5CF6));
    c.fill(Shape::ellipse({-14, 34}, {8, 14}).rotated(-20, {-14, 34}), Color{255, 255, 255, 120},
           3);
}

// A person's bust over a coloured disc; the extras dress it up.
void paintAvatar(PixelCanvas& c, Color back, Color skin, Color shirt,
                 const std::function<void(PixelCanvas&)>& extras) {
    const Shape disc = Shape::circle({0, 0}, 96);
    c.fill(disc, Paint::linear({0, 96}, lighter(back, 0.2f), {0, -96}, darker(back, 0.25f)));
    // The ellipse reaches down to y = -152, so it is cut to the disc to keep the shirt inside the
    // round picture.
    const Shape shoulders = Shape::ellipse({0, -92}, {70, 60}).intersect(disc);
    c.fill(shoulders,
           Paint::linear({0, -30}, lighter(shirt, 0.15f), {0, -96}, darker(shirt, 0.2f)));
    // The neck runs up to y = -18 and the head down to -32; painting the head second hides the
    // neck's upper end.
    c.fill(Shape::roundedRect({0, -34}, {14, 16}, 6), darker(skin, 0.12f));
    c.fill(Shape::ellipse({0, 10}, {36, 42}),
           Paint::linear({0, 52}, lighter(skin, 0.1f), {0, -32}, darker(skin, 0.08f)));
    // The extras come last so that they lie over the face. An empty function is allowed and
    // skipped, as calling one would throw.
    if (extras) extras(c);
}
}  // namespace

void addKeepsakeArt(ArtCatalog& catalog) {
    using Painter = void (*)(PixelCanvas&);
    // The count has to follow the list: too many entries do not compile, and too few leave entries
    // with an empty name and a null painter. Plain function pointers are enough here, because none
    // of these lambdas captures anything.
    const std::array<std::pair<std::string_view, Painter>, 8> gifts = {{
        {"Rose", paintRose},
        {"Heart",
         [](PixelCanvas& c) {
             glossy(c, Shape::heart({0, 4}, 120), palette::kDanger);
         }},
        {"Cake", paintCake},
        {"Trophy", paintTrophy},
        {"Crown", paintCrown},
        {"Star",
         [](PixelCanvas& c) {
             glossy(c, Shape::star({0, 0}, 70, 30, 5), palette::kGold);
         }},
        {"Coffee", paintCoffee},
        {"Balloon", paintBalloon},
    }};
    for (const auto& [name, painter] : gifts)
        catalog.add(sprites::gift(name), {{160, 160}, 0, 1, painter});

    // The painters copy this colour, because a reference to the local would dangle once this
    // function has returned. That capture is why the avatars' table needs std::function.
    const Color hair = Color::hex(0x2B1D14);
    const std::array<std::pair<std::string_view, std::function<void(PixelCanvas&)>>, 7> avatars = {{
        {"user",
         [](PixelCanvas& c) {
             const Color grey = Color::hex(0x8FA3C0);
             const Shape disc = Shape::circle({0, 0}, 96);
             c.fill(disc, Color::hex(0x2F5A96));
             // A head and shoulders in one flat colour; the head ends at y = -14 and the shoulders
             // start at -30, and the gap tells them apart.
             c.fill(Shape::circle({0, 22}, 36), grey);
             c.fill(Shape::ellipse({0, -88}, {66, 58}).intersect(disc), grey);
         }},
        {"Avatar1",
         [hair](PixelCanvas& c) {
             paintAvatar(c, Color::hex(0x28AFFF), Color::hex(0xE8B48F), Color::hex(0x1C3D6E),
                         [hair](PixelCanvas& p) {
                             // The cut-out sits 6 to the right of the hair, so the fringe comes
                             // down further on the left.
                             p.fill(Shape::ellipse({0, 40}, {38, 20})
                                        .subtract(Shape::ellipse({6, 26}, {36, 12})),
                                    hair);
                         });
         }},
        {"Avatar2",
         [hair](PixelCanvas& c) {
             paintAvatar(c, Color::hex(0xEB3238), Color::hex(0xC98E6A), Color::hex(0xF5C542),
                         [hair](PixelCanvas& p) {
                             // The opening is 64 wide against a face of 72, so the hair overlaps
                             // both cheeks. It also reaches below the hair, which leaves the chin
                             // free.
                             p.fill(Shape::ellipse({0, 22}, {46, 52})
                                        .subtract(Shape::ellipse({0, 4}, {32, 42})),
                                    hair);
                         });
         }},
        {"Avatar3",
         [](PixelCanvas& c) {
             paintAvatar(c, Color::hex(0x8ABD45), Color::hex(0xF1C9A5), Color::hex(0x6B3E9E),
                         [](PixelCanvas& p) {
                             // The crown's base at y = 44 lies below the head's top at 52, so it
                             // sits on the hairline instead of floating.
                             p.fill(Shape::polygon({{-34, 44},
                                                    {34, 44},
                                                    {40, 78},
                                                    {20, 60},
                                                    {0, 82},
                                                    {-20, 60},
                                                    {-40, 78}}),
                                    palette::kGold);
                         });
         }},
        {"Avatar4",
         [](PixelCanvas& c) {
             paintAvatar(c, Color::hex(0x9B5CF6), Color::hex(0x8D5A3B), Color::hex(0x3CCB7F),
                         [](PixelCanvas& p) {
                             p.fill(Shape::roundedRect({0, 12}, {40, 9}, 8), Color::hex(0x10284F));
                             // Painted after the dark band, which stays visible as a frame around
                             // both lenses.
                             p.fill(Shape::roundedRect({-16, 12}, {12, 7}, 4)
                                        .unite(Shape::roundedRect({16, 12}, {12, 7}, 4)),
                                    Color::hex(0x5A86C6));
                         });
         }},
        {"Avatar5",
         [](PixelCanvas& c) {
             paintAvatar(c, Color::hex(0xF5B83D), Color::hex(0xE8B48F), Color::hex(0xE5484D),
                         [](PixelCanvas& p) {
                             p.fill(Shape::ellipse({0, 44}, {40, 18}), Color::hex(0x1C3D6E));
                             // The peak extends to x = 50, which is 14 beyond the side of the
                             // head, so the cap points right.
                             p.fill(Shape::roundedRect({22, 30}, {28, 5}, 3), Color::hex(0x1C3D6E));
                         });
         }},
        {"Avatar6",
         [](PixelCanvas& c) {
             const Color metal = Color::hex(0xB8C7E0);
             const Shape disc = Shape::circle({0, 0}, 96);
             // The box-shaped head does not fit paintAvatar(), so disc and shoulders are painted
             // here with the same outlines.
             c.fill(disc,
                    Paint::linear({0, 96}, Color::hex(0x3B6DB0), {0, -96}, Color::hex(0x14325F)));
             c.fill(Shape::ellipse({0, -92}, {70, 60}).intersect(disc), Color::hex(0x5A6F90));
             c.fill(Shape::roundedRect({0, 10}, {40, 36}, 12),
                    Paint::linear({0, 46}, kWhite, {0, -26}, metal));
             c.fill(Shape::circle({-15, 16}, 8).unite(Shape::circle({15, 16}, 8)),
                    Color::hex(0x28AFFF));
             c.fill(Shape::roundedRect({0, -8}, {16, 3}, 2), Color::hex(0x1C3D6E));
             // The rod starts at the head's upper edge, y = 46, and ends inside the ball.
             c.fill(Shape::capsule({0, 46}, {0, 62}, 3).unite(Shape::circle({0, 66}, 6)),
                    palette::kDanger);
         }},
    }};
    for (const auto& [name, painter] : avatars)
        catalog.add(sprites::avatar(name), {{200, 200}, 0, 1, painter});
}

}  // namespace ludo::platform::media
