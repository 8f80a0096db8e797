/*
 * Works out a paint's colour at a point as premultiplied floats, by turning the point into a
 * position between two colours.
 */
#include "platform/media/paint.h"

#include <algorithm>
#include <cmath>

namespace ludo::platform::media {

namespace {
std::array<float, 4> premultiplied(Color c) {
    const float a = static_cast<float>(c.a) / 255.0f;
    return {static_cast<float>(c.r) / 255.0f * a, static_cast<float>(c.g) / 255.0f * a,
            static_cast<float>(c.b) / 255.0f * a, a};
}
}  // namespace

// The position is the projection on the axis or the distance over the radius, held to 0 to 1. A
// zero-length axis yields the first colour instead of dividing by zero.
std::array<float, 4> Paint::at(Vec2 point) const {
    if (kind == Kind::Solid) return premultiplied(from);
    float t = 0;
    const Vec2 axis = end - start;
    if (kind == Kind::Linear) {
        const float lengthSquared = axis.x * axis.x + axis.y * axis.y;
        const Vec2 d = point - start;
        t = lengthSquared > 0 ? (d.x * axis.x + d.y * axis.y) / lengthSquared : 0;
    } else {
        const float radius = std::sqrt(axis.x * axis.x + axis.y * axis.y);
        const Vec2 d = point - start;
        t = radius > 0 ? std::sqrt(d.x * d.x + d.y * d.y) / radius : 0;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    // Blending premultiplied values keeps a transparent end's colour from tinting the fade.
    const auto a = premultiplied(from);
    const auto b = premultiplied(to);
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t,
            a[3] + (b[3] - a[3]) * t};
}

}  // namespace ludo::platform::media
