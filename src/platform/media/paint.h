#pragma once

#include <array>

#include "platform/scene/geometry.h"

namespace ludo::platform::media {

// How a shape is coloured: one colour, a linear blend between two points, or a radial
// blend from a centre outwards.
struct Paint {
    enum class Kind { Solid, Linear, Radial };

    Kind kind = Kind::Solid;
    Color from;
    Color to;
    Vec2 start;
    Vec2 end;

    static Paint solid(Color color) { return {Kind::Solid, color, color, {}, {}}; }
    static Paint linear(Vec2 start, Color from, Vec2 end, Color to) {
        return {Kind::Linear, from, to, start, end};
    }
    // `from` at `centre`, `to` at `radius` and beyond.
    static Paint radial(Vec2 centre, float radius, Color from, Color to) {
        return {Kind::Radial, from, to, centre, {centre.x + radius, centre.y}};
    }

    // Premultiplied red, green, blue and alpha in 0 ... 1 at an art point.
    std::array<float, 4> at(Vec2 point) const;
};

}  // namespace ludo::platform::media
