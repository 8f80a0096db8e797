/*
 * Computes positions and sizes for the children of a box and writes them straight into the scene
 * objects. Rows and columns share one routine that works along an axis, and a grid cuts its slots
 * into rows and sends each through the same routine. Nothing is kept between calls, so a box has
 * to be laid out again when its area or a child's size changes.
 */
#include "app/screens/layout_box.h"

#include <algorithm>
#include <cstddef>

namespace ludo::app {

namespace {

enum class Axis { Horizontal, Vertical };

float& along(platform::Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.x : v.y;
}

float& across(platform::Vec2& v, Axis axis) {
    return axis == Axis::Horizontal ? v.y : v.x;
}

float spaceBefore(const LayoutSlot& slot, float gap) {
    return slot.hasOwnSpace() ? slot.space() : gap;
}

// Lays the slots one after the other along `axis`; a column runs downwards, so its
// cursor starts at the top edge and moves towards smaller y.
void line(LayoutArea area, Axis axis, float gap, const LayoutSlots& slots) {
    // The first pass measures what fixed children and gaps take, the second places. In a row 1000
    // wide around 0 with gap 10, the slots fixed 200, fill, fixed 200 use 420; the fill child gets
    // 580 and the centres land at -400, 0 and 400.
    float fixed = 0;
    std::size_t fillers = 0;
    bool first = true;
    for (const LayoutSlot& slot : slots) {
        // Space stands only between children, so the first slot's own space has no effect.
        if (!first) fixed += spaceBefore(slot, gap);
        first = false;
        if (slot.fills()) {
            ++fillers;
        } else {
            fixed += along(slot.child().size, axis);
        }
    }
    const float length = along(area.size, axis);
    const float fillLength = fillers > 0 ? (length - fixed) / static_cast<float>(fillers) : 0;
    const float direction = axis == Axis::Horizontal ? 1.0f : -1.0f;
    float cursor = along(area.center, axis) - direction * length / 2;
    first = true;
    for (const LayoutSlot& slot : slots) {
        if (!first) cursor += direction * spaceBefore(slot, gap);
        first = false;
        platform::SceneObject& child = slot.child();
        if (slot.fills()) along(child.size, axis) = fillLength;
        const float extent = along(child.size, axis);
        along(child.position, axis) = cursor + direction * extent / 2;
        across(child.position, axis) = across(area.center, axis);
        cursor += direction * extent;
    }
}

}  // namespace

LayoutArea LayoutArea::Padded(float left, float top, float right, float bottom) const {
    // Uneven padding moves the centre by half the difference: left 20 and top 10 on a 100 by 100
    // area at 0, 0 give centre 10, -5 and size 80 by 90.
    return {{center.x + (left - right) / 2, center.y + (bottom - top) / 2},
            {size.x - left - right, size.y - top - bottom}};
}

LayoutSlot LayoutSlot::After(float space) const {
    LayoutSlot slot = *this;
    slot.ownSpace_ = space;
    return slot;
}

void LayoutBox::Row(LayoutArea area, float gap, const LayoutSlots& slots) {
    line(area, Axis::Horizontal, gap, slots);
}

void LayoutBox::Column(LayoutArea area, float gap, const LayoutSlots& slots) {
    line(area, Axis::Vertical, gap, slots);
}

void LayoutBox::Grid(LayoutArea area, std::size_t columns, platform::Vec2 gap,
                     const LayoutSlots& slots) {
    float top = area.center.y + area.size.y / 2;
    // The step is `columns`, which must be at least 1; 7 slots in 3 columns start rows at 0, 3 and
    // 6, the last with one child.
    for (std::size_t first = 0; first < slots.size(); first += columns) {
        const auto begin = slots.begin() + static_cast<std::ptrdiff_t>(first);
        const auto end =
            slots.begin() + static_cast<std::ptrdiff_t>(std::min(first + columns, slots.size()));
        float height = 0;
        for (auto slot = begin; slot != end; ++slot)
            height = std::max(height, slot->child().size.y);
        line({{area.center.x, top - height / 2}, {area.size.x, height}}, Axis::Horizontal, gap.x,
             LayoutSlots(begin, end));
        top -= height + gap.y;
    }
}

void LayoutBox::Stack(LayoutArea area, const LayoutSlots& slots) {
    for (const LayoutSlot& slot : slots) {
        platform::SceneObject& child = slot.child();
        if (slot.fills()) child.size = area.size;
        child.position = area.center;
    }
}

}  // namespace ludo::app
