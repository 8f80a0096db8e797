#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/scene_object.h"

namespace ludo::app {

// The room a box lays its children out in: a rectangle in the coordinates of the
// children's parent (centre and size; y grows upwards).
struct LayoutArea {
    platform::Vec2 center;
    platform::Vec2 size;

    // The whole of `object`, for the object's own children.
    static LayoutArea Inside(const platform::SceneObject& object) { return {{0, 0}, object.size}; }
    LayoutArea Padded(float left, float top, float right, float bottom) const;
    LayoutArea Padded(float all) const { return Padded(all, all, all, all); }
};

// One child of a box. A fixed child keeps its size along the box; a fill child takes
// what the fixed children and the gaps leave (shared equally when there are several).
class LayoutSlot {
  public:
    static LayoutSlot Fixed(platform::SceneObject& child) { return {child, false}; }
    static LayoutSlot Fill(platform::SceneObject& child) { return {child, true}; }
    // The space before this child instead of the box's gap.
    LayoutSlot After(float space) const;

    platform::SceneObject& child() const { return *child_; }
    bool fills() const { return fills_; }
    bool hasOwnSpace() const { return ownSpace_ >= 0; }
    float space() const { return ownSpace_; }

  private:
    LayoutSlot(platform::SceneObject& child, bool fills) : child_(&child), fills_(fills) {}

    platform::SceneObject* child_;
    bool fills_;
    float ownSpace_ = -1;
};

using LayoutSlots = std::vector<LayoutSlot>;

// Places children in reading order: a row from left to right, a column from top to
// bottom, each child centred across the box; a grid fills rows of `columns` children
// from the top, each row as tall as its tallest child; a stack puts every child on the
// middle of the area (fill children take the whole area).
class LayoutBox {
  public:
    LayoutBox() = delete;

    static void Row(LayoutArea area, float gap, const LayoutSlots& slots);
    static void Column(LayoutArea area, float gap, const LayoutSlots& slots);
    // `gap.x` between the children of a row, `gap.y` between rows.
    static void Grid(LayoutArea area, std::size_t columns, platform::Vec2 gap,
                     const LayoutSlots& slots);
    static void Stack(LayoutArea area, const LayoutSlots& slots);
};

}  // namespace ludo::app
