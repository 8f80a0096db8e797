/*
 * Builds shapes as pairs of a distance function and a bounding box, and combines them into new
 * ones. A primitive captures its measures by value; an operation copies the distance functions of
 * its operands and wraps them, so a result does not depend on the shapes it came from. Each sample
 * then runs through the whole chain of wrapped functions. The box must hold the shape, because
 * PixelCanvas::fill looks for pixels only in and near it.
 */
#include "platform/media/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ludo::platform::media {

namespace {
float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float lengthSquared = dot(ba, ba);
    // The nearest point is held between the ends, and a segment of zero length counts as the point
    // a. From (0, 0) to (10, 0), the point (13, 4) measures from the far end: 5.
    const float h = lengthSquared > 0 ? std::clamp(dot(pa, ba) / lengthSquared, 0.0f, 1.0f) : 0;
    return length(pa - ba * h);
}

Vec2 onCircle(Vec2 centre, float radius, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.x + radius * std::cos(radians), centre.y + radius * std::sin(radians)};
}
}  // namespace

Shape Shape::circle(Vec2 centre, float radius) {
    return {[centre, radius](Vec2 p) { return length(p - centre) - radius; },
            {centre.x - radius, centre.y - radius},
            {centre.x + radius, centre.y + radius}};
}

// The sign is exact, but the size is scaled by the smaller radius: with radii 26 and 8, the point
// 26 units beyond the long end reads 8. Both radii must be non-zero.
Shape Shape::ellipse(Vec2 centre, Vec2 radii) {
    const float smaller = std::min(radii.x, radii.y);
    return {[centre, radii, smaller](Vec2 p) {
                const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
                return (length(q) - 1.0f) * smaller;
            },
            {centre.x - radii.x, centre.y - radii.y},
            {centre.x + radii.x, centre.y + radii.y}};
}

Shape Shape::roundedRect(Vec2 centre, Vec2 halfSize, float radius) {
    // A radius above the shorter half side is cut to it, which gives a pill instead of a broken
    // box.
    radius = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    return {[centre, halfSize, radius](Vec2 p) {
                // Measures from the inner box whose corners are the rounding centres. For half
                // size (10, 5) and radius 2, the point (13, 0) gives q = (5, -3), then 5 - 2 = 3
                // units outside. Within the inner box `outside` is zero and the larger, negative q
                // counts.
                const Vec2 q{std::abs(p.x - centre.x) - halfSize.x + radius,
                             std::abs(p.y - centre.y) - halfSize.y + radius};
                const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            centre - halfSize, centre + halfSize};
}

Shape Shape::polygon(std::vector<Vec2> points) {
    Vec2 low{1e9f, 1e9f};
    Vec2 high{-1e9f, -1e9f};
    for (Vec2 p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {[points = std::move(points)](Vec2 p) {
                // Too few points enclose nothing, so every sample reads as far outside.
                if (points.size() < 3) return 1e9f;
                // Squared distances are compared, so one square root at the end is enough.
                float best = dot(p - points[0], p - points[0]);
                bool inside = false;
                for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                    const Vec2 e = points[j] - points[i];
                    const Vec2 w = p - points[i];
                    const float h = std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
                    const Vec2 b = w - e * h;
                    best = std::min(best, dot(b, b));
                    // Counts edge crossings. One end is tested with >= and the other with <, so a
                    // corner shared by two edges is not counted twice; accepting both edge
                    // directions makes the winding irrelevant.
                    const bool c1 = p.y >= points[i].y;
                    const bool c2 = p.y < points[j].y;
                    const bool c3 = e.x * w.y > e.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
                }
                return (inside ? -1.0f : 1.0f) * std::sqrt(best);
            },
            low, high};
}

Shape Shape::star(Vec2 centre, float outer, float inner, int points, float angleDegrees) {
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i) {
        const float degrees =
            angleDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points);
        // Even corners are tips and odd ones notches; five points put a corner every 36 degrees.
        corners.push_back(onCircle(centre, i % 2 == 0 ? outer : inner, degrees));
    }
    return polygon(std::move(corners));
}

// Two lobes and a triangle whose upper corners lie just inside the lobes, so the outline has no
// step. Size 40 gives r = 12, with the lobes reaching up to 18.6 and the tip down to -20.
Shape Shape::heart(Vec2 centre, float size) {
    const float r = size * 0.3f;
    return circle(centre + Vec2{-r * 0.95f, r * 0.55f}, r)
        .unite(circle(centre + Vec2{r * 0.95f, r * 0.55f}, r))
        .unite(polygon({centre + Vec2{-r * 1.9f, r * 0.25f}, centre + Vec2{r * 1.9f, r * 0.25f},
                        centre + Vec2{0, -size * 0.5f}}));
}

Shape Shape::capsule(Vec2 from, Vec2 to, float radius) {
    return {[from, to, radius](Vec2 p) { return segmentDistance(p, from, to) - radius; },
            {std::min(from.x, to.x) - radius, std::min(from.y, to.y) - radius},
            {std::max(from.x, to.x) + radius, std::max(from.y, to.y) + radius}};
}

Shape Shape::arc(Vec2 centre, float radius, float startDegrees, float sweepDegrees, float width) {
    const Vec2 first = onCircle(centre, radius, startDegrees);
    const Vec2 last = onCircle(centre, radius, startDegrees + sweepDegrees);
    const float half = width / 2;
    const float reach = radius + half;
    return {[=](Vec2 p) {
                const Vec2 d = p - centre;
                float degrees =
                    std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> - startDegrees;
                // fmod keeps the sign, so a second pass after adding 360 is needed: -90 becomes
                // 270.
                degrees = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f);
                // Within the sweep this is a ring; elsewhere the nearer end point gives a round
                // cap.
                if (degrees <= sweepDegrees) return std::abs(length(d) - radius) - half;
                return std::min(length(p - first), length(p - last)) - half;
            },
            {centre.x - reach, centre.y - reach},
            {centre.x + reach, centre.y + reach}};
}

// The absolute value treats both sides of the edge alike: with width 6, a point 2 units inside
// reads 2 - 3 = -1, so it lies in the band.
Shape Shape::outline(float width) const {
    const float half = width / 2;
    return {[inner = distance, half](Vec2 p) { return std::abs(inner(p)) - half; },
            min - Vec2{half, half}, max + Vec2{half, half}};
}

Shape Shape::grown(float amount) const {
    // Shrinking leaves the box as it is: larger than needed, but still holding the shape.
    const float reach = std::max(amount, 0.0f);
    return {[inner = distance, amount](Vec2 p) { return inner(p) - amount; },
            min - Vec2{reach, reach}, max + Vec2{reach, reach}};
}

Shape Shape::moved(Vec2 offset) const {
    return {[inner = distance, offset](Vec2 p) { return inner(p - offset); }, min + offset,
            max + offset};
}

Shape Shape::rotated(float degrees, Vec2 pivot) const {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The turned box is bounded by the circle around the pivot through the farthest corner.
    float reach = 0;
    for (Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}}) {
        reach = std::max(reach, length(corner - pivot));
    }
    // Turns the sample point backwards, which turns the shape forwards. At 90 degrees about the
    // origin, the sample (0, 1) reads the old shape at (1, 0), so its right side ends up on top.
    return {[inner = distance, c, s, pivot](Vec2 p) {
                const Vec2 d = p - pivot;
                return inner({pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c});
            },
            pivot - Vec2{reach, reach}, pivot + Vec2{reach, reach}};
}

// The smaller distance wins, so a point inside either shape is inside the union.
Shape Shape::unite(const Shape& other) const {
    return {[a = distance, b = other.distance](Vec2 p) { return std::min(a(p), b(p)); },
            {std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
            {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
}

// Negating the other distance swaps its inside and outside. Cutting cannot enlarge a shape, so the
// box stays.
Shape Shape::subtract(const Shape& other) const {
    return {[a = distance, b = other.distance](Vec2 p) { return std::max(a(p), -b(p)); }, min, max};
}

// The larger distance wins, so a point must be inside both shapes, and the overlap of the boxes is
// enough to hold the result.
Shape Shape::intersect(const Shape& other) const {
    return {[a = distance, b = other.distance](Vec2 p) { return std::max(a(p), b(p)); },
            {std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
            {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

}  // namespace ludo::platform::media
