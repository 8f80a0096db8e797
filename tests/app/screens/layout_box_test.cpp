/*
 * Checks the positions and sizes that the row, column, grid and stack layouts give their children.
 * Positions are child centres with y growing upwards, in the same coordinates as the area, which
 * is itself given as centre and size. Rows and columns run from a table through one parameterised
 * test; the grid and the stack have tests of their own.
 */
#include "app/screens/layout_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ludo::app {
namespace {

using platform::SceneObject;
using platform::Vec2;

struct Child {
    Vec2 size;
    // A fill child's size along the box is computed, so the table gives it as 0; its size across
    // the box is kept.
    bool fills = false;
    float ownSpace = -1;  // the box's gap when negative
};

struct Case {
    const char* name;
    bool column;
    LayoutArea area;
    float gap;
    std::vector<Child> children;
    std::vector<Vec2> positions;
    std::vector<Vec2> sizes;
};

// In the first row, 600 less two 100-wide children and two gaps of 20 leaves 360 for the fill
// child; from the left edge at -300 the centres fall at -250, 0 and 250. The padded area starts at
// -250, and its 20 at the bottom lifts the centre line to 10. With the own space of 5, 400 - 200 -
// 5 - 30 leaves 165. The column starts at its top edge, 100 + 400 = 500, so the 80-tall child
// centres on 460.
const Case kCases[] = {
    {"a row places siblings left to right and the fill child takes the rest",
     false,
     {{0, 0}, {600, 100}},
     20,
     {{{100, 50}}, {{0, 50}, true}, {{100, 50}}},
     {{-250, 0}, {0, 0}, {250, 0}},
     {{100, 50}, {360, 50}, {100, 50}}},
    {"a row inside a padded area starts at the padding and centres across it",
     false,
     LayoutArea{{0, 0}, {600, 100}}.Padded(50, 0, 0, 20),
     10,
     {{{100, 40}}, {{200, 40}}},
     {{-200, 10}, {-40, 10}},
     {{100, 40}, {200, 40}}},
    {"a child's own space replaces the gap before it",
     false,
     {{0, 0}, {400, 100}},
     30,
     {{{100, 50}}, {{100, 50}, false, 5}, {{0, 50}, true}},
     {{-150, 0}, {-45, 0}, {117.5f, 0}},
     {{100, 50}, {100, 50}, {165, 50}}},
    {"two fill children share what is left equally",
     false,
     {{0, 0}, {500, 100}},
     0,
     {{{0, 50}, true}, {{100, 50}}, {{0, 50}, true}},
     {{-150, 0}, {0, 0}, {150, 0}},
     {{200, 50}, {100, 50}, {200, 50}}},
    {"a column runs from the top edge downwards",
     true,
     {{0, 100}, {300, 800}},
     60,
     {{{200, 80}}, {{200, 0}, true}, {{200, 100}}},
     {{0, 460}, {0, 110}, {0, -250}},
     {{200, 80}, {200, 500}, {200, 100}}},
};

class Boxes : public ::testing::TestWithParam<Case> {};

TEST_P(Boxes, PlaceTheirChildrenAsDeclared) {
    const Case& c = GetParam();
    SceneObject parent("Parent");
    LayoutSlots slots;
    std::vector<SceneObject*> children;
    for (std::size_t i = 0; i < c.children.size(); ++i) {
        SceneObject& child = parent.addChild("Child" + std::to_string(i));
        child.size = c.children[i].size;
        LayoutSlot slot = c.children[i].fills ? LayoutSlot::Fill(child) : LayoutSlot::Fixed(child);
        // Zero counts as a space of its own; a negative value leaves the box's gap in force.
        slots.push_back(c.children[i].ownSpace >= 0 ? slot.After(c.children[i].ownSpace) : slot);
        children.push_back(&child);
    }
    if (c.column) {
        LayoutBox::Column(c.area, c.gap, slots);
    } else {
        LayoutBox::Row(c.area, c.gap, slots);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_FLOAT_EQ(children[i]->position.x, c.positions[i].x) << c.name << ", child " << i;
        EXPECT_FLOAT_EQ(children[i]->position.y, c.positions[i].y) << c.name << ", child " << i;
        EXPECT_FLOAT_EQ(children[i]->size.x, c.sizes[i].x) << c.name << ", child " << i;
        EXPECT_FLOAT_EQ(children[i]->size.y, c.sizes[i].y) << c.name << ", child " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layout, Boxes, ::testing::ValuesIn(kCases));

TEST(GridBox, FillsRowsFromTheTopEachAsTallAsItsTallestChild) {
    SceneObject parent("Parent");
    const Vec2 sizes[] = {{100, 40}, {100, 80}, {100, 40}, {100, 40}, {100, 60}};
    LayoutSlots slots;
    std::vector<SceneObject*> children;
    for (const Vec2 size : sizes) {
        SceneObject& child = parent.addChild("Child" + std::to_string(children.size()));
        child.size = size;
        slots.push_back(LayoutSlot::Fixed(child));
        children.push_back(&child);
    }
    // Three 100-wide columns and two gaps of 10 fill the width of 320. The first row is 80 tall,
    // from 200 down to 120, so its children centre on 160, the 40-tall ones too. After the gap of
    // 20 the second row, 60 tall, centres on 70.
    LayoutBox::Grid({{0, 0}, {320, 400}}, 3, {10, 20}, slots);
    const Vec2 expected[] = {{-110, 160}, {0, 160}, {110, 160}, {-110, 70}, {0, 70}};
    for (std::size_t i = 0; i < children.size(); ++i) {
        EXPECT_FLOAT_EQ(children[i]->position.x, expected[i].x) << "child " << i;
        EXPECT_FLOAT_EQ(children[i]->position.y, expected[i].y) << "child " << i;
    }
}

TEST(StackBox, CentresEveryChildAndStretchesTheFillChildOverTheArea) {
    SceneObject parent("Parent");
    SceneObject& backdrop = parent.addChild("Backdrop");
    SceneObject& badge = parent.addChild("Badge");
    badge.size = {40, 40};
    // Unlike in a row, filling here sets both width and height, so the backdrop needs no size
    // beforehand.
    LayoutBox::Stack({{10, -20}, {300, 200}},
                     {LayoutSlot::Fill(backdrop), LayoutSlot::Fixed(badge)});
    EXPECT_FLOAT_EQ(backdrop.size.x, 300);
    EXPECT_FLOAT_EQ(backdrop.size.y, 200);
    EXPECT_FLOAT_EQ(badge.size.x, 40);
    for (const SceneObject* child : {&backdrop, &badge}) {
        EXPECT_FLOAT_EQ(child->position.x, 10) << child->name();
        EXPECT_FLOAT_EQ(child->position.y, -20) << child->name();
    }
}

}  // namespace
}  // namespace ludo::app
