/*
 * Checks the parts of a match that need no running scene: the board geometry, the layout of tokens
 * sharing a cell, the masked phone numbers and the account refresh. The geometry tests compare
 * distances in units of one cell instead of listing coordinates, so they hold for any board size
 * that keeps the shape. The account tests feed answer texts straight into ApplyAccountRefresh and
 * look at the details it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/match/account_refresh.h"
#include "core/match/board_layout.h"
#include "core/match/mobile_mask.h"
#include "core/match/token_layout_template.h"
#include "core/rules/seeded_random.h"

namespace ludo::core {
namespace {

float Distance(platform::Vec2 a, platform::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(BoardLayout, TheTrackIsAClosedWalkOfNeighbouringCells) {
    const auto& track = BoardLayout::MainTrack();
    std::set<std::pair<int, int>> distinct;
    for (std::size_t g = 0; g < track.size(); ++g) {
        // The modulo joins the last cell to the first, so the loop is proved closed. A step is one
        // cell along a side, or the square root of two where the track turns a corner diagonally.
        const float step =
            Distance(track[g].pos, track[(g + 1) % track.size()].pos) / BoardLayout::kCell;
        EXPECT_TRUE(std::abs(step - 1.0f) < 1e-3f || std::abs(step - std::sqrt(2.0f)) < 1e-3f)
            << "after cell " << g + 1;
        // Positions are rounded to whole units because a set of floats would take tiny differences
        // for separate cells.
        distinct.insert({static_cast<int>(std::lround(track[g].pos.x)),
                         static_cast<int>(std::lround(track[g].pos.y))});
        EXPECT_LE(std::abs(track[g].pos.y - BoardLayout::kCentre.y), BoardLayout::kSize / 2);
    }
    EXPECT_EQ(distinct.size(), track.size());
}

TEST(BoardLayout, EachHomeColumnLeavesTheTrackAtItsQuartersLastCell) {
    const auto& track = BoardLayout::MainTrack();
    for (int k = 0; k < 4; ++k) {
        const auto& column = BoardLayout::HomeColumn(k);
        // Positions count from one and track entries from zero. Quarter 1 starts at entry 13, so
        // its position 51 is entry (13 + 50) % 52 = 11.
        const int lastCell = (13 * k + 51 - 1) % 52;  // relative position 51
        EXPECT_NEAR(Distance(track[static_cast<std::size_t>(lastCell)].pos, column[0].pos),
                    BoardLayout::kCell, 1e-3)
            << k;
        // Stops before the last place, which need not be a full cell from its neighbour; it is
        // only checked for being close to the centre.
        for (std::size_t i = 1; i + 1 < column.size(); ++i) {
            EXPECT_NEAR(Distance(column[i - 1].pos, column[i].pos), BoardLayout::kCell, 1e-3) << k;
        }
        EXPECT_LT(Distance(column.back().pos, BoardLayout::kCentre), BoardLayout::kCell * 1.5f)
            << k;
    }
}

TEST(BoardLayout, YardPlacesSitInTheirQuarterNearTheStartCell) {
    const auto& track = BoardLayout::MainTrack();
    for (int k = 0; k < 4; ++k) {
        // Each quarter starts 13 cells after the one before it, at entries 0, 13, 26 and 39.
        const platform::Vec2 start = track[static_cast<std::size_t>(13 * k)].pos;
        for (int t = 0; t < 4; ++t) {
            const platform::Vec2 place = BoardLayout::YardPlace(k, t);
            EXPECT_LT(Distance(place, BoardLayout::YardCentre(k)), BoardLayout::kCell * 2)
                << k << t;
            EXPECT_LT(Distance(place, start), BoardLayout::kCell * 6) << k << t;
        }
    }
    // The user's quarter is the bottom left one.
    EXPECT_LT(BoardLayout::YardCentre(0).x, BoardLayout::kCentre.x);
    EXPECT_LT(BoardLayout::YardCentre(0).y, BoardLayout::kCentre.y);
}

TEST(TokenLayoutTemplate, ArrangesUpToSixteenTokensInsideTheCell) {
    for (bool horizontal : {true, false}) {
        const TokenLayoutTemplate layout(horizontal);
        for (int n = 1; n <= TokenLayoutTemplate::kMaxTokens; ++n) {
            const auto points = layout.Arrangement(n);
            ASSERT_EQ(points.size(), static_cast<std::size_t>(n));
            std::set<std::pair<int, int>> places;
            std::set<int> orders;
            for (const TokenArrangementPoint& p : points) {
                // Offsets are measured from the middle of the cell, so half a cell is the limit in
                // each direction.
                EXPECT_LE(std::abs(p.offset.x), BoardLayout::kCell / 2);
                EXPECT_LE(std::abs(p.offset.y), BoardLayout::kCell / 2);
                EXPECT_GT(p.scale, 0.0f);
                EXPECT_LE(p.scale, 1.0f);
                // Rounded to a tenth of a unit, so two tokens closer than about that would count
                // as one place and fail the size check below.
                places.insert({static_cast<int>(std::lround(p.offset.x * 10)),
                               static_cast<int>(std::lround(p.offset.y * 10))});
                orders.insert(p.orderOffset);
            }
            EXPECT_EQ(places.size(), points.size()) << n;
            // Distinct orders give overlapping tokens a definite front and back.
            EXPECT_EQ(orders.size(), points.size()) << n;
        }
        // Counts outside the range are clamped: 40 gives the layout for 16 tokens and 0 the one
        // for a single token.
        EXPECT_EQ(layout.Arrangement(40).size(), 16u);
        EXPECT_EQ(layout.Arrangement(0).size(), 1u);
    }
    // Two tokens stand side by side in a horizontal lane and one above the other in a vertical
    // one.
    const auto across = TokenLayoutTemplate(true).Arrangement(2);
    const auto along = TokenLayoutTemplate(false).Arrangement(2);
    EXPECT_NE(across[0].offset.x, across[1].offset.x);
    EXPECT_EQ(across[0].offset.y, across[1].offset.y);
    EXPECT_EQ(along[0].offset.x, along[1].offset.x);
    EXPECT_NE(along[0].offset.y, along[1].offset.y);
}

TEST(MobileMask, ShowsTheEndsOfANumberAndRandomDigitsForBots) {
    rules::SeededRandom random(3);
    struct Case {
        const char* number;
        const char* shown;
    };
    // Four digits are the shortest number whose first two and last two can be shown; anything
    // shorter becomes stars alone.
    for (const Case& c : {Case{"9876543210", "98******10"}, Case{"1234", "12******34"},
                          Case{"123", "******"}, Case{"", "******"}}) {
        EXPECT_EQ(MaskedMobileText(c.number, random), c.shown) << c.number;
    }
    for (int i = 0; i < 200; ++i) {
        // Ten ones are the number that marks a bot, and the mask shows random digits in place of
        // its ends.
        const std::string bot = MaskedMobileText("1111111111", random);
        const auto stars = bot.find("******");
        ASSERT_NE(stars, std::string::npos);
        const int first = std::stoi(bot.substr(0, stars));
        // The six stars are skipped, leaving the closing number, which may have one digit or two.
        const std::string lastText = bot.substr(stars + 6);
        const int last = std::stoi(lastText);
        EXPECT_GE(first, 60);
        EXPECT_LE(first, 98);
        EXPECT_GE(last, 0);
        EXPECT_LE(last, 98);
        // Comparing the text with the number printed again catches a value such as 7 written as
        // 07.
        EXPECT_EQ(lastText, std::to_string(last));  // no leading zero
    }
}

TEST(AccountRefresh, TakesTheAccountFromASuccessfulAnswer) {
    app::PlayerPersonalDetails details;
    details.userName = "Old";
    details.emailId = "old@example.com";
    // The answer mixes texts, a number and an empty field on purpose. The balance 55.5 is turned
    // into text, the missing winWallet falls back to 000, and the empty emailId leaves the old
    // address in place.
    const std::optional<std::string> coins = ApplyAccountRefresh(details, R"({"success":1,"result":{
        "userId":"u7","kycStatus":"Verified","mainWallet":"120","name":"New","emailId":"",
        "mobile":"9999999999","availableBalance":55.5}})");
    ASSERT_TRUE(coins);
    EXPECT_EQ(*coins, "55.5");
    EXPECT_EQ(details.userId, "u7");
    EXPECT_TRUE(details.isKycApproved);
    EXPECT_EQ(details.mainWallet, "120");
    EXPECT_EQ(details.winWallet, "000");
    EXPECT_EQ(details.userName, "New");
    EXPECT_EQ(details.emailId, "old@example.com");
    EXPECT_EQ(details.mobileNo, "9999999999");
    EXPECT_EQ(details.coins, "55.5");
}

TEST(AccountRefresh, IgnoresFailedAndMalformedAnswers) {
    // Covers text that is no object, a refused request, and a result that is missing or is a list.
    // In each case the details must stay as they were.
    for (const char* answer : {"", "not json", R"({"success":0,"result":{"userId":"u"}})",
                               R"({"success":1})", R"({"success":"1","result":[]})", R"([1,2])"}) {
        app::PlayerPersonalDetails details;
        details.userId = "keep";
        EXPECT_FALSE(ApplyAccountRefresh(details, answer)) << answer;
        EXPECT_EQ(details.userId, "keep");
    }
    app::PlayerPersonalDetails text;
    // The success flag is accepted as text as well as a number, and an empty result still counts
    // as an answer, with a balance of 0.
    EXPECT_TRUE(ApplyAccountRefresh(text, R"({"success":"1","result":{}})"));
    EXPECT_EQ(text.coins, "0");
    EXPECT_FALSE(text.isKycApproved);
}

TEST(AccountRefresh, AsksWithTheSocialIdOnlyForSocialSignIns) {
    app::PlayerPersonalDetails details;
    details.mobileNo = "9000000000";
    details.socialId = "g-123";
    // A social id is present, but with the default sign-in type the mobile number is still the one
    // used.
    EXPECT_EQ(AccountRefreshEmail(details), "9000000000");
    details.loginType = app::LoginType::google;
    EXPECT_EQ(AccountRefreshEmail(details), "g-123");
}

}  // namespace
}  // namespace ludo::core
