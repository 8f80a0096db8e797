/*
 * Checks how damagedAreas compares two lists of drawn items, the last frame and the present one,
 * and returns the rectangles that must be painted again. Each test builds both lists by hand with
 * item(), where a different signature number stands for a changed look, and compares the result
 * with rectangles worked out beforehand. Items are matched through the address of their scene
 * object, so the same object has to appear in both lists to count as moved or changed. No window
 * or renderer is needed.
 */
#include "platform/sdl/frame_damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace ludo::platform::sdl {
namespace {

// Compares field by field, since SDL_Rect is a plain C struct without an equality operator.
bool same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

std::string describe(const std::vector<SDL_Rect>& rects) {
    std::string text;
    for (const SDL_Rect& r : rects) {
        text += "{" + std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) +
                "," + std::to_string(r.h) + "} ";
    }
    return text;
}

// Stand-ins for scene objects: only their addresses are used.
SceneObject a("A");
SceneObject b("B");
SceneObject c("C");

// Stores the object's address, so the object must outlive the item. The last two fields are the
// same for each item made here and therefore cannot cause a difference between frames.
DrawnItem item(const SceneObject& object, std::uint64_t signature, SDL_Rect bounds,
               bool exact = true) {
    return {&object, signature, bounds, exact, false, std::nullopt};
}

TEST(FrameDamage, AFrameLikeTheLastNeedsNothingDrawn) {
    const std::vector<DrawnItem> frame = {item(a, 1, {0, 0, 100, 100}),
                                          item(b, 2, {50, 50, 10, 10}, false)};
    EXPECT_TRUE(damagedAreas(frame, frame).empty());
    EXPECT_TRUE(damagedAreas({}, {}).empty());
}

TEST(FrameDamage, ChangedAppearingAndVanishingObjectsAreRedrawnWhereTheyWereAndAre) {
    struct Case {
        std::string what;
        std::vector<DrawnItem> before;
        std::vector<DrawnItem> now;
        std::vector<SDL_Rect> expected;
    };
    // Each row gives the last frame, the present frame and the areas due. In the second row x 0
    // ... 10 and x 5 ... 15 overlap, so one rectangle of width 15 replaces two; in the third, b
    // keeps its signature and adds nothing. An item with empty bounds adds no area even when its
    // signature changes.
    const std::vector<Case> cases = {
        {"moved far",
         {item(a, 1, {0, 0, 10, 10})},
         {item(a, 2, {100, 0, 10, 10})},
         {{0, 0, 10, 10}, {100, 0, 10, 10}}},
        {"moved a little: one rectangle",
         {item(a, 1, {0, 0, 10, 10})},
         {item(a, 2, {5, 0, 10, 10})},
         {{0, 0, 15, 10}}},
        {"changed in place",
         {item(a, 1, {0, 0, 10, 10}), item(b, 5, {50, 50, 5, 5})},
         {item(a, 2, {0, 0, 10, 10}), item(b, 5, {50, 50, 5, 5})},
         {{0, 0, 10, 10}}},
        {"appeared",
         {item(a, 1, {0, 0, 10, 10})},
         {item(a, 1, {0, 0, 10, 10}), item(b, 3, {20, 20, 4, 4})},
         {{20, 20, 4, 4}}},
        {"vanished",
         {item(a, 1, {0, 0, 10, 10}), item(b, 3, {20, 20, 4, 4})},
         {item(a, 1, {0, 0, 10, 10})},
         {{20, 20, 4, 4}}},
        {"drew nothing before and after",
         {item(a, 1, {0, 0, 0, 0})},
         {item(a, 2, {0, 0, 0, 0})},
         {}},
    };
    // Inside this loop c is the case and hides the scene object of that name.
    for (const Case& c : cases) {
        const auto areas = damagedAreas(c.before, c.now);
        // The equal count together with the search below compares the areas as a set, so their
        // order is free.
        EXPECT_EQ(areas.size(), c.expected.size()) << c.what << ": " << describe(areas);
        for (const SDL_Rect& expected : c.expected) {
            const bool found =
                std::any_of(areas.begin(), areas.end(),
                            [&expected](const SDL_Rect& area) { return same(area, expected); });
            EXPECT_TRUE(found) << c.what << ": " << describe(areas);
        }
    }
}

TEST(FrameDamage, ObjectsThatSwapTheirDrawingOrderAreRedrawn) {
    // Signatures and bounds stay the same in both lists; only the order of a and b differs. Where
    // they overlap, the one drawn later shows, so at least those pixels have to be painted again.
    const std::vector<DrawnItem> before = {item(a, 1, {0, 0, 20, 20}), item(b, 2, {10, 10, 20, 20}),
                                           item(c, 3, {100, 100, 5, 5})};
    const std::vector<DrawnItem> now = {item(b, 2, {10, 10, 20, 20}), item(a, 1, {0, 0, 20, 20}),
                                        item(c, 3, {100, 100, 5, 5})};
    const auto areas = damagedAreas(before, now);
    ASSERT_EQ(areas.size(), 1u) << describe(areas);
    const SDL_Rect overlap{10, 10, 10, 10};
    SDL_Rect covered;
    // The common part equals the overlap only if the area holds all of it; a larger area passes
    // too.
    ASSERT_TRUE(SDL_IntersectRect(&areas[0], &overlap, &covered));
    EXPECT_TRUE(same(covered, overlap)) << describe(areas);
    EXPECT_FALSE(SDL_HasIntersection(&areas[0], &now[2].bounds))
        << "the object that kept its place is left alone";
}

TEST(FrameDamage, AnAreaThatCutsAnInexactObjectGrowsToCoverItWhole) {
    // A stretched picture under a small change, and another one that the grown area then
    // meets: the areas end up disjoint and cover both stretched pictures whole.
    const std::vector<DrawnItem> before = {item(a, 1, {0, 0, 100, 100}, false),
                                           item(b, 2, {90, 0, 50, 50}, false),
                                           item(c, 3, {10, 10, 5, 5})};
    std::vector<DrawnItem> now = before;
    // Only c changes. Its 5 × 5 area cuts a and grows to a's 100 × 100; that now meets b at x 90
    // and grows on to x 140, which gives 140 × 100.
    now[2].signature = 4;
    const auto areas = damagedAreas(before, now);
    ASSERT_EQ(areas.size(), 1u) << describe(areas);
    EXPECT_TRUE(same(areas[0], {0, 0, 140, 100})) << describe(areas);

    // An exact object is simply cut.
    now[0].exact = true;
    now[1].exact = true;
    // The flag is set in both frames, so that exactness itself is no difference between them.
    std::vector<DrawnItem> exactBefore = before;
    exactBefore[0].exact = exactBefore[1].exact = true;
    const auto cut = damagedAreas(exactBefore, now);
    ASSERT_EQ(cut.size(), 1u) << describe(cut);
    EXPECT_TRUE(same(cut[0], {10, 10, 5, 5})) << describe(cut);
}

TEST(FrameDamage, AreasAreDisjointAndEachHoldsWholeOldAndNewPlaces) {
    std::vector<DrawnItem> before;
    std::vector<DrawnItem> now;
    // Held by pointer so that the addresses stored in the items stay valid while the vector grows.
    std::vector<std::unique_ptr<SceneObject>> objects;
    for (int i = 0; i < 12; ++i) {
        objects.push_back(std::make_unique<SceneObject>("O" + std::to_string(i)));
        // Neighbours are 7 apart but 15 wide, and each moves 3 to the right, so many places
        // overlap. Object 0 covers x 0 ... 18, y 0 ... 15 over both frames and object 1 covers x 7
        // ... 25, y 13 ... 28, so their areas cannot both stay separate and be disjoint.
        before.push_back(item(*objects.back(), 1, {i * 7, (i * 13) % 40, 15, 15}));
        now.push_back(item(*objects.back(), 2, {i * 7 + 3, (i * 13) % 40, 15, 15}));
    }
    const auto areas = damagedAreas(before, now);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        for (std::size_t j = i + 1; j < areas.size(); ++j) {
            EXPECT_FALSE(SDL_HasIntersection(&areas[i], &areas[j])) << describe(areas);
        }
    }
    for (const auto* frame : {&before, &now}) {
        for (const DrawnItem& drawn : *frame) {
            // One single area must hold the whole rectangle; being covered by two areas side by
            // side does not count.
            const bool held =
                std::any_of(areas.begin(), areas.end(), [&drawn](const SDL_Rect& area) {
                    SDL_Rect common;
                    return SDL_IntersectRect(&area, &drawn.bounds, &common) &&
                           same(common, drawn.bounds);
                });
            EXPECT_TRUE(held) << describe(areas);
        }
    }
    // 3 × 4 plus 2 × 2.
    EXPECT_EQ(areaOf({{0, 0, 3, 4}, {10, 10, 2, 2}}), 16);
}

}  // namespace
}  // namespace ludo::platform::sdl
