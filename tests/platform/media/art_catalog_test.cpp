/*
 * Checks that `ArtCatalog` can draw each picture the program asks for by name. The names come from
 * two sources, the screens' own list and the match board's naming functions, so a name without a
 * drawing fails here and does not show up as a placeholder on screen. Further tests fix how the
 * placeholder looks, how bitmaps grow with the scale, and that an alias gives the same pixels as
 * its target.
 */
#include "platform/media/art_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/sprite_names.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"

namespace ludo::platform::media {
namespace {

int opaquePixels(const Bitmap& bitmap) {
    int count = 0;
    // Pixels are four bytes each with alpha last, so the walk starts at index 3. Alpha of 16 or
    // less counts as empty, which keeps a faint haze from passing as a picture.
    for (std::size_t i = 3; i < bitmap.pixels.size(); i += 4)
        count += bitmap.pixels[i] > 16 ? 1 : 0;
    return count;
}

// Every name the match board asks for, through its own naming functions.
std::vector<std::string> matchSpriteNames() {
    namespace names = core::sprites;
    std::vector<std::string> all;
    // Walks the colour values from 0 to the count, so a colour added to the enum is covered as
    // long as the count grows with it.
    for (int c = 0; c < app::boardColorsCount; ++c) {
        const auto color = static_cast<app::BoardColors>(c);
        all.push_back(names::Board(color));
        for (int design = 0; design < sprites::kTokenDesigns; ++design)
            all.push_back(names::Token(design, color));
        for (int frame = 0; frame < names::kDiceAnimationFrames; ++frame)
            all.push_back(names::DiceAnimationFrame(color, frame));
        all.push_back(names::LeftImage(color));
        all.push_back(names::ScoreImage(color));
        all.push_back(names::ProfileFrame(color));
    }
    // Dice faces are numbered from 1, unlike the designs, frames and themes, which start at 0.
    for (int face = 1; face <= 6; ++face) all.push_back(names::DiceFace(face));
    for (int theme = 0; theme < sprites::kBoardThemes; ++theme)
        all.push_back(names::NamePlate(theme));
    for (std::string_view name :
         {names::kBackground,      names::kTokenHighlight,  names::kTokenHighlightInner,
          names::kDiceGlow,        names::kDefaultProfile,  names::kTurnGlow,
          names::kTimerBar,        names::kChatButton,      names::kGiftButton,
          names::kChatBubble,      names::kFilledLife,      names::kEmptyLife,
          names::kBoxBackground,   names::kStepMarker,      names::kGate,
          names::kTokenJumpEffect, names::kTokenHomeEffect, names::kHomeParticle,
          names::kWinEffect,       names::kBoosters}) {
        all.emplace_back(name);
    }
    return all;
}

TEST(ArtCatalog, DrawsEveryNamedPictureOfTheScreensAndTheMatch) {
    const ArtCatalog catalog;
    std::vector<std::string> names = sprites::allNames();
    const std::vector<std::string> match = matchSpriteNames();
    names.insert(names.end(), match.begin(), match.end());
    for (const std::string& name : names) {
        // Has to stop the test on failure, because the result of `find` is dereferenced below.
        ASSERT_TRUE(catalog.contains(name)) << name << " would draw as the placeholder";
        const Bitmap bitmap = catalog.draw(name, 0.5f);
        const ArtCatalog::Entry& entry = *catalog.find(name);
        // The width is the entry's width times scale and detail, rounded and never below 1. An
        // entry 100 wide with detail 1 gives 50 at scale 0.5.
        EXPECT_EQ(bitmap.width,
                  std::max(1, static_cast<int>(std::lround(entry.size.x * 0.5f * entry.detail))))
            << name;
        EXPECT_GT(opaquePixels(bitmap), 0) << name << " is empty";
    }
}

TEST(ArtCatalog, AnUnknownNameDrawsTheNeutralPlaceholder) {
    log::setLevel(log::Level::Off);
    const ArtCatalog catalog;
    EXPECT_FALSE(catalog.contains("Gift/Unicorn"));
    const Bitmap first = catalog.draw("Gift/Unicorn", 1);
    // Drawn twice to show that the placeholder is the same each time.
    const Bitmap again = catalog.draw("Gift/Unicorn", 1);
    EXPECT_EQ(first.width, 120);
    EXPECT_EQ(first.pixels, again.pixels);
    // Greys only: no colour that could pass for game art.
    for (std::size_t i = 0; i + 3 < first.pixels.size(); i += 4) {
        // The colour bytes of a fully transparent pixel are never seen, so they are not judged.
        if (first.pixels[i + 3] == 0) continue;
        const int r = first.pixels[i], g = first.pixels[i + 1], b = first.pixels[i + 2];
        // Grey means that the three channels lie close together: 120, 130, 150 differ by 30 and
        // pass, while 200, 60, 60 differ by 140 and fail.
        ASSERT_LE(std::max({r, g, b}) - std::min({r, g, b}), 40);
    }
}

TEST(ArtCatalog, PicturesStaySharpAtAnyDensityAndAliasesShareTheirPicture) {
    ArtCatalog catalog;
    const Bitmap small = catalog.draw(sprites::token(0, 0), 0.5f);
    const Bitmap large = catalog.draw(sprites::token(0, 0), 2);
    EXPECT_EQ(small.width, 50);
    EXPECT_EQ(large.width, 200);
    // Four times the width and height covers sixteen times the area. The tolerance of 1 allows for
    // edge pixels that fall on either side of the alpha limit.
    EXPECT_NEAR(static_cast<double>(opaquePixels(large)) / opaquePixels(small), 16.0, 1.0);
    catalog.alias("Gift/Rose2", sprites::gift("Rose"));
    // The alias is drawn through the same call as a real name, and the pixels have to match those
    // of its target exactly.
    EXPECT_EQ(catalog.draw("Gift/Rose2", 1).pixels, catalog.draw(sprites::gift("Rose"), 1).pixels);
}

}  // namespace
}  // namespace ludo::platform::media
