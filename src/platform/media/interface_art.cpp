/*
 * Registers a painter for each interface sprite in the catalog, together with the sprite's size
 * and two further numbers. A painter gets a canvas with the origin in its centre and y pointing
 * up, and lays its shapes from back to front, so the order of the fills decides what covers what.
 * Some painters measure themselves from the canvas size, while others use fixed coordinates that
 * must fit the size registered at the bottom. Icons share one round button and differ only in the
 * glyph, a single shape built by uniting and subtracting simpler ones.
 */
#include "platform/media/interface_art.h"

#include "platform/media/art_catalog.h"
#include "platform/media/palette.h"
#include "platform/media/ui_sprites.h"

namespace ludo::platform::media {

namespace {
using palette::darker;
using palette::lighter;

constexpr Color kWhite = Color::hex(0xFFFFFF);

// On a canvas of 1080 by 1920 the glow is centred at y = 528 with a radius of 594. Its circle and
// its gradient use the same radius, so the alpha reaches 0 right at the rim and no edge shows.
void paintBackground(PixelCanvas& c) {
    const Vec2 half = c.size() * 0.5f;
    c.fill(Shape::roundedRect({0, 0}, half, 0),
           Paint::linear({0, half.y}, palette::kBackgroundTop, {0, -half.y},
                         palette::kBackgroundBottom));
    c.fill(Shape::circle({0, half.y * 0.55f}, half.x * 1.1f),
           Paint::radial({0, half.y * 0.55f}, half.x * 1.1f, Color{60, 120, 200, 60},
                         Color{60, 120, 200, 0}));
}

// The margin is taken off every side to leave room for a shadow around the card. With 880 by 600
// and a margin of 30, the card's half sizes are 410 and 270, and the shadow's last argument is 21.
void paintCard(PixelCanvas& c, float margin, bool shadow) {
    const Vec2 half = c.size() * 0.5f - Vec2{margin, margin};
    const Shape card = Shape::roundedRect({0, 0}, half, palette::kPanelRadius);
    if (shadow) c.fill(card.moved({0, -10}), Color{0, 0, 0, 120}, margin * 0.7f);
    c.fill(card, Paint::linear({0, half.y}, lighter(palette::kPanel, 0.06f), {0, -half.y},
                               darker(palette::kPanel, 0.12f)));
    // Shrinking by half the border width first keeps a stroke centred on that line flush with the
    // card's edge, which matters at margin 0, where the card fills the canvas.
    c.fill(card.grown(-palette::kPanelBorderWidth / 2).outline(palette::kPanelBorderWidth),
           palette::kPanelBorder);
}

// The inset leaves room for a lip under the button. At a height of 130, half.y is 59, so the body
// spans -57 to 61 and its copy 6 lower spans -63 to 55, still inside the canvas's -65.
void paintButton(PixelCanvas& c, Color face, Color edge) {
    const Vec2 half = c.size() * 0.5f - Vec2{4, 6};
    const Shape body = Shape::roundedRect({0, 2}, half, palette::kPanelRadius);
    c.fill(body.moved({0, -6}), darker(edge, 0.3f));
    c.fill(body, Paint::linear({0, half.y}, lighter(face, 0.22f), {0, -half.y}, face));
    // A faint sheen on the upper part of the face: at a height of 130 it is centred near y = 28.6
    // and reaches from about 8 to 49, so it stays clear of the body's top at 61.
    c.fill(Shape::roundedRect({0, half.y * 0.45f + 2}, {half.x - 16, half.y * 0.35f},
                              palette::kPanelRadius - 8),
           Color{255, 255, 255, 45}, 2);
    c.fill(body.grown(-1).outline(palette::kPanelBorderWidth), edge);
}

void paintField(PixelCanvas& c) {
    // The inset of 2 gives the outline space before the canvas ends.
    const Vec2 half = c.size() * 0.5f - Vec2{2, 2};
    const Shape field = Shape::roundedRect({0, 0}, half, 20);
    c.fill(field, Color::hex(0x0D2446));
    c.fill(field.outline(palette::kPanelBorderWidth), palette::kPanelBorder);
}

void paintToggle(PixelCanvas& c, bool on) {
    // The radius equals the half height, so both ends are half circles, centred at x = 76 - 40 =
    // 36 and its mirror. The knob uses those same centres with radius 32, which leaves an even gap
    // of 8 around its outer side.
    const Shape track = Shape::roundedRect({0, 0}, {76, 40}, 40);
    c.fill(track, on ? palette::kSuccess : Color::hex(0x4A5D7E));
    c.fill(track.outline(2), on ? darker(palette::kSuccess, 0.2f) : Color::hex(0x344766));
    const Vec2 knob{on ? 36.0f : -36.0f, 0};
    c.fill(Shape::circle(knob + Vec2{0, -3}, 32), Color{0, 0, 0, 80}, 3);
    c.fill(Shape::circle(knob, 32),
           Paint::linear(knob + Vec2{0, 32}, kWhite, knob - Vec2{0, 32}, Color::hex(0xDCE3EE)));
}

void paintTopBar(PixelCanvas& c) {
    const Vec2 half = c.size() * 0.5f;
    c.fill(Shape::roundedRect({0, 0}, half, 0),
           Paint::linear({0, half.y}, Color::hex(0x1C3D6E, 250), {0, -half.y},
                         Color::hex(0x12305A, 240)));
    // Centred 2 above the lower edge with a half height of 2, so the line fills exactly the bottom
    // 4 units.
    c.fill(Shape::roundedRect({0, -half.y + 2}, {half.x, 2}, 0), palette::kPanelBorder);
}

void paintChatBubble(PixelCanvas& c) {
    const Vec2 half = c.size() * 0.5f;
    // Body and tail are united before filling, so they share one shadow and show no seam. At 300
    // by 150 the body ends at y = -55 while the tail starts at -45, an overlap of 10, and its tip
    // reaches -73. The tail is measured from the left edge, so it keeps its place there at other
    // widths.
    const Shape bubble = Shape::roundedRect({0, 8}, half - Vec2{4, 12}, 32)
                             .unite(Shape::polygon({{-half.x + 26, -half.y + 30},
                                                    {-half.x + 56, -half.y + 30},
                                                    {-half.x + 14, -half.y + 2}}));
    c.fill(bubble.moved({0, -3}), Color{0, 0, 0, 80}, 4);
    c.fill(bubble, kWhite);
}

void paintCoin(PixelCanvas& c) {
    c.fill(Shape::circle({0, -3}, 46), Color{0, 0, 0, 80}, 3);
    c.fill(Shape::circle({0, 0}, 46), palette::kGoldPressed);
    // The face sits 2 higher than the rim, so more of the darker rim shows below it. Its gradient
    // runs over the face's exact height, from 2 + 42 = 44 to 2 - 42 = -40.
    c.fill(Shape::circle({0, 2}, 42),
           Paint::linear({0, 44}, lighter(palette::kGold, 0.3f), {0, -40}, palette::kGold));
    c.fill(Shape::circle({0, 2}, 31).outline(4), palette::kGoldPressed);
    c.fill(Shape::star({0, 2}, 20, 9, 5), palette::kGoldPressed);
}

// The round button behind every icon glyph.
void paintIcon(PixelCanvas& c, const Shape& glyph) {
    c.fill(Shape::circle({0, -3}, 46), Color{0, 0, 0, 90}, 3);
    c.fill(Shape::circle({0, 0}, 46),
           Paint::linear({0, 46}, Color::hex(0x3B6DB0), {0, -46}, palette::kPanel));
    c.fill(Shape::circle({0, 0}, 45).outline(2), Color::hex(0x5A86C6));
    // Nothing here clips the glyph, so its points must stay within the disc of radius 46 around
    // the origin.
    c.fill(glyph, kWhite);
}

// Eight teeth at steps of 45 degrees close the full turn. Each is built at the top, spanning
// radius 18 to 32, then turned about the origin; its root sinks 3 units into the disc of radius
// 21, so no gap opens between them.
Shape gear() {
    Shape teeth = Shape::circle({0, 0}, 21);
    for (int i = 0; i < 8; ++i) {
        teeth = teeth.unite(
            Shape::roundedRect({0, 25}, {6, 7}, 2).rotated(45.0f * static_cast<float>(i), {0, 0}));
    }
    return teeth.subtract(Shape::circle({0, 0}, 9));
}

// The handles are half rings centred on the cup's sides, one opening from 90 degrees and one from
// 270, so they bulge outwards. The stem's top meets the cup's flat bottom at y = -6, and the foot
// overlaps the stem by 2.
Shape trophy() {
    return Shape::polygon({{-20, 24}, {20, 24}, {14, 0}, {5, -6}, {-5, -6}, {-14, 0}})
        .unite(Shape::arc({-20, 12}, 9, 90, 180, 5))
        .unite(Shape::arc({20, 12}, 9, 270, 180, 5))
        .unite(Shape::roundedRect({0, -14}, {4, 8}, 1))
        .unite(Shape::roundedRect({0, -24}, {14, 4}, 2));
}

// The three dots are cut out rather than painted, since a glyph is filled in one colour and the
// button has to show through. The tail starts 4 units above the body's lower edge, so the two
// join.
Shape chatGlyph() {
    return Shape::roundedRect({0, 4}, {26, 18}, 9)
        .unite(Shape::polygon({{-14, -10}, {-2, -10}, {-18, -24}}))
        .subtract(Shape::circle({-11, 4}, 3.5f))
        .subtract(Shape::circle({0, 4}, 3.5f))
        .subtract(Shape::circle({11, 4}, 3.5f));
}

// Read as a start and a sweep in degrees, 200 and 140 run through 270, the lowest point of the
// ring, which makes the mouth a smile.
Shape smiley() {
    return Shape::circle({0, 0}, 26)
        .subtract(Shape::circle({-9, 7}, 4))
        .subtract(Shape::circle({9, 7}, 4))
        .subtract(Shape::arc({0, 0}, 14, 200, 140, 5));
}

// All three strokes start at the tip, where their round ends merge into one clean joint.
Shape arrowLeft() {
    return Shape::capsule({-18, 0}, {20, 0}, 4.5f)
        .unite(Shape::capsule({-18, 0}, {-4, 14}, 4.5f))
        .unite(Shape::capsule({-18, 0}, {-4, -14}, 4.5f));
}

// The ribbon slit is cut before the bows are added. It reaches up to y = 30, so cutting last would
// also slice the inner sides of the bows, which lie at y = 22.
Shape giftGlyph() {
    return Shape::roundedRect({0, -8}, {20, 16}, 3)
        .unite(Shape::roundedRect({0, 12}, {24, 6}, 2))
        .subtract(Shape::roundedRect({0, 0}, {3, 30}, 0))
        .unite(Shape::arc({-8, 22}, 7, 300, 220, 4))
        .unite(Shape::arc({8, 22}, 7, 20, 220, 4));
}

// The order matters: the outline must come before the arrow, or the arrow would be hollowed too,
// and the gap in the right wall must be cut before the shaft passes through it. The gap is 18 high
// and the shaft 8, leaving 5 clear on either side.
Shape leaveGlyph() {
    return Shape::roundedRect({-8, 0}, {14, 24}, 3)
        .outline(5)
        .subtract(Shape::roundedRect({6, 0}, {6, 9}, 0))
        .unite(Shape::capsule({-2, 0}, {22, 0}, 4))
        .unite(Shape::polygon({{30, 0}, {18, 11}, {18, -11}}));
}

// Each note head turns about its own centre, so it tilts without moving. The beam's outer corners
// at x = -4.5 and 24.5 match the outer sides of the stems, -2 - 2.5 and 22 + 2.5.
Shape musicGlyph() {
    return Shape::ellipse({-10, -16}, {9, 7})
        .rotated(20, {-10, -16})
        .unite(Shape::ellipse({14, -10}, {9, 7}).rotated(20, {14, -10}))
        .unite(Shape::roundedRect({-2, 4}, {2.5f, 20}, 1))
        .unite(Shape::roundedRect({22, 10}, {2.5f, 20}, 1))
        .unite(Shape::polygon({{-4.5f, 24}, {24.5f, 30}, {24.5f, 22}, {-4.5f, 16}}));
}

// Both sound waves share the centre (2, 0) and run from -45 degrees through 90, so they face
// right, away from the cone.
Shape speakerGlyph() {
    return Shape::polygon({{-24, 8}, {-12, 8}, {2, 20}, {2, -20}, {-12, -8}, {-24, -8}})
        .unite(Shape::arc({2, 0}, 12, -45, 90, 4))
        .unite(Shape::arc({2, 0}, 22, -45, 90, 4));
}

// A hollow phone with a zigzag on either side. Each stroke begins where the last one ended, and
// multiplying x by -1 or 1 mirrors the same zigzag.
Shape vibrationGlyph() {
    Shape glyph =
        Shape::roundedRect({0, 0}, {11, 21}, 4).subtract(Shape::roundedRect({0, 1}, {7, 15}, 1));
    for (float side : {-1.0f, 1.0f}) {
        glyph = glyph.unite(Shape::capsule({side * 19, 12}, {side * 25, 6}, 2.2f))
                    .unite(Shape::capsule({side * 25, 6}, {side * 19, 0}, 2.2f))
                    .unite(Shape::capsule({side * 19, 0}, {side * 25, -6}, 2.2f))
                    .unite(Shape::capsule({side * 25, -6}, {side * 19, -12}, 2.2f));
    }
    return glyph;
}

// The shape is moved into the painter, which then owns it and can run after this call has
// returned.
void addIcon(ArtCatalog& catalog, std::string_view name, Shape glyph) {
    catalog.add(std::string(name), {{100, 100}, 0, 1, [glyph = std::move(glyph)](PixelCanvas& c) {
                                        paintIcon(c, glyph);
                                    }});
}
}  // namespace

// Painters with fixed coordinates depend on the sizes given here. The toggle's track is 152 by 80
// inside 160 by 90, and the discs of the coin and the icons are 92 wide inside 100.
void addInterfaceArt(ArtCatalog& catalog) {
    catalog.add(std::string(sprites::kBackground), {{1080, 1920}, 0, 0.25f, paintBackground});
    catalog.add(std::string(sprites::kPanel),
                {{600, 400}, 40, 1, [](PixelCanvas& c) { paintCard(c, 0, false); }});
    catalog.add(std::string(sprites::kPopup),
                {{880, 600}, 72, 1, [](PixelCanvas& c) { paintCard(c, 30, true); }});
    catalog.add(std::string(sprites::kVeil),
                {{16, 16}, 0, 1, [](PixelCanvas& c) {
                     // Alpha 153 of 255 darkens what lies behind by 60 percent.
                     c.fill(Shape::roundedRect({0, 0}, {8, 8}, 0), Color{0, 0, 0, 153});
                 }});
    catalog.add(std::string(sprites::kButtonPrimary), {{420, 130}, 44, 1, [](PixelCanvas& c) {
                                                           paintButton(c, palette::kGold,
                                                                       palette::kGoldPressed);
                                                       }});
    catalog.add(std::string(sprites::kButtonPrimaryPressed),
                {{420, 130}, 44, 1, [](PixelCanvas& c) {
                     // Pressed, the face takes the idle button's edge colour and the edge goes
                     // darker still, so the shape stays the same.
                     paintButton(c, palette::kGoldPressed, darker(palette::kGoldPressed, 0.2f));
                 }});
    catalog.add(std::string(sprites::kButtonSecondary), {{420, 130}, 44, 1, [](PixelCanvas& c) {
                                                             paintButton(c, palette::kSecondary,
                                                                         Color::hex(0x1F4273));
                                                         }});
    catalog.add(std::string(sprites::kButtonDanger),
                {{420, 130}, 44, 1, [](PixelCanvas& c) {
                     paintButton(c, palette::kDanger, darker(palette::kDanger, 0.3f));
                 }});
    catalog.add(std::string(sprites::kInputField), {{600, 120}, 30, 1, paintField});
    catalog.add(std::string(sprites::kToggleOn),
                {{160, 90}, 0, 1, [](PixelCanvas& c) { paintToggle(c, true); }});
    catalog.add(std::string(sprites::kToggleOff),
                {{160, 90}, 0, 1, [](PixelCanvas& c) { paintToggle(c, false); }});
    catalog.add(std::string(sprites::kCheck),
                {{80, 80}, 0, 1, [](PixelCanvas& c) {
                     c.fill(Shape::circle({0, 0}, 38), palette::kSuccess);
                     // Both strokes share the point (-5, -12), so the tick has no break at its
                     // corner.
                     c.fill(Shape::capsule({-16, 0}, {-5, -12}, 5)
                                .unite(Shape::capsule({-5, -12}, {17, 12}, 5)),
                            kWhite);
                 }});
    catalog.add(std::string(sprites::kToast),
                {{600, 110}, 54, 1, [](PixelCanvas& c) {
                     // Half sizes of 298 and 53 leave 2 units to every side of the 600 by 110
                     // canvas for the outline; the radius equals the half height, which rounds the
                     // ends fully.
                     const Shape capsule = Shape::roundedRect({0, 0}, {298, 53}, 53);
                     c.fill(capsule, Color::hex(0x0A1730, 235));
                     c.fill(capsule.outline(2), Color::hex(0x2F5A96, 200));
                 }});
    catalog.add(std::string(sprites::kTopBar), {{1080, 160}, 0, 0.5f, paintTopBar});
    catalog.add(std::string(sprites::kChatBubble), {{300, 150}, 60, 1, paintChatBubble});
    catalog.add(std::string(sprites::kCoin), {{100, 100}, 0, 1, paintCoin});
    catalog.add(std::string(sprites::kWhite),
                {{8, 8}, 0, 1, [](PixelCanvas& c) {
                     c.fill(Shape::roundedRect({0, 0}, {4, 4}, 0), kWhite);
                 }});
    catalog.add(
        std::string(sprites::kGlow),
        {{200, 200}, 0, 0.5f, [](PixelCanvas& c) {
             // The white fades out completely at the rim, 2 units before the canvas ends, so the
             // glow has no visible border.
             c.fill(Shape::circle({0, 0}, 98),
                    Paint::radial({0, 0}, 98, Color{255, 255, 255, 220}, Color{255, 255, 255, 0}));
         }});

    // The dot's lower end is at 11.5 and the bar's top at 7, so a gap of 4.5 keeps them apart.
    addIcon(catalog, sprites::kIconInfo,
            Shape::circle({0, 17}, 5.5f).unite(Shape::roundedRect({0, -8}, {5, 15}, 2.5f)));
    addIcon(catalog, sprites::kIconPrize, trophy());
    addIcon(catalog, sprites::kIconChat, chatGlyph());
    addIcon(catalog, sprites::kIconEmoji, smiley());
    addIcon(catalog, sprites::kIconSettings, gear());
    addIcon(catalog, sprites::kIconBack, arrowLeft());
    addIcon(catalog, sprites::kIconClose,
            Shape::capsule({-15, -15}, {15, 15}, 5).unite(Shape::capsule({-15, 15}, {15, -15}, 5)));
    addIcon(catalog, sprites::kIconAddCash,
            Shape::capsule({0, -20}, {0, 20}, 5.5f).unite(Shape::capsule({-20, 0}, {20, 0}, 5.5f)));
    addIcon(catalog, sprites::kIconGift, giftGlyph());
    addIcon(catalog, sprites::kIconLeave, leaveGlyph());
    addIcon(catalog, sprites::kIconMusic, musicGlyph());
    addIcon(catalog, sprites::kIconSound, speakerGlyph());
    addIcon(catalog, sprites::kIconVibration, vibrationGlyph());
}

}  // namespace ludo::platform::media
