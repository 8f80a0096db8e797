#pragma once

#include <array>
#include <vector>

#include "platform/media/paint.h"
#include "platform/media/shape.h"
#include "platform/scene/components.h"

namespace ludo::platform::media {

// A picture being drawn: art coordinates in units with the origin at the centre and y
// up (as on the scene canvas), `pixelsPerUnit` pixels per unit. Edges are anti-aliased
// from the shapes' distance fields.
class PixelCanvas {
  public:
    PixelCanvas(Vec2 sizeUnits, float pixelsPerUnit);

    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return size_; }

    // Paints the shape over what is there. A `softness` (units) blurs the edge over that
    // distance on each side: shadows and glows.
    void fill(const Shape& shape, const Paint& paint, float softness = 0);
    void fill(const Shape& shape, Color color, float softness = 0) {
        fill(shape, Paint::solid(color), softness);
    }

    // The finished picture: straight-alpha RGBA bytes, rows top to bottom.
    Bitmap toBitmap() const;

  private:
    Vec2 size_;
    float pixelsPerUnit_;
    int width_;
    int height_;
    std::vector<std::array<float, 4>> pixels_;  // premultiplied
};

}  // namespace ludo::platform::media
