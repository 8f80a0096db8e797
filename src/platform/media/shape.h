#pragma once

#include <functional>
#include <vector>

#include "platform/scene/geometry.h"

namespace ludo::platform::media {

// A 2D shape as a signed distance field in art units (negative inside), with the box
// that holds it. Shapes combine by value, so a picture is built from small pieces.
struct Shape {
    std::function<float(Vec2)> distance;
    Vec2 min;
    Vec2 max;

    static Shape circle(Vec2 centre, float radius);
    static Shape ellipse(Vec2 centre, Vec2 radii);
    // Centred box of `halfSize`, corners rounded by `radius`.
    static Shape roundedRect(Vec2 centre, Vec2 halfSize, float radius);
    // A closed polygon (any winding, may be concave).
    static Shape polygon(std::vector<Vec2> points);
    // A star of `points` tips; the first tip points at `angleDegrees` (90 = up).
    static Shape star(Vec2 centre, float outer, float inner, int points, float angleDegrees = 90);
    // A heart `size` units tall.
    static Shape heart(Vec2 centre, float size);
    // A thick line with round ends.
    static Shape capsule(Vec2 from, Vec2 to, float radius);
    // A round-ended arc of the circle (centre, radius) from `startDegrees`, counter-clockwise
    // over `sweepDegrees`, `width` thick.
    static Shape arc(Vec2 centre, float radius, float startDegrees, float sweepDegrees,
                     float width);

    // The band of `width` centred on this shape's edge.
    Shape outline(float width) const;
    // Grown by `amount` (shrunk when negative), corners rounding as they grow.
    Shape grown(float amount) const;
    Shape moved(Vec2 offset) const;
    // Turned counter-clockwise by `degrees` about `pivot`.
    Shape rotated(float degrees, Vec2 pivot) const;
    Shape unite(const Shape& other) const;
    Shape subtract(const Shape& other) const;
    Shape intersect(const Shape& other) const;
};

}  // namespace ludo::platform::media
