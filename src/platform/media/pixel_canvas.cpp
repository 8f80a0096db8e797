/*
 * Rasterises shapes into a grid of premultiplied float pixels and turns the result into bytes.
 * fill samples the shape's distance at pixel centres, converts it to coverage and blends the paint
 * over what is there, so a later call lies on top of an earlier one. toBitmap only reads the
 * pixels, so drawing can go on after it.
 */
#include "platform/media/pixel_canvas.h"

#include <algorithm>
#include <cmath>

namespace ludo::platform::media {

// Sizes are rounded to whole pixels and are at least 1. pixels_ is sized from width_ and height_,
// so it must stay declared after them.
PixelCanvas::PixelCanvas(Vec2 sizeUnits, float pixelsPerUnit)
    : size_(sizeUnits),
      pixelsPerUnit_(pixelsPerUnit),
      width_(std::max(1, static_cast<int>(std::lround(sizeUnits.x * pixelsPerUnit)))),
      height_(std::max(1, static_cast<int>(std::lround(sizeUnits.y * pixelsPerUnit)))),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), {0, 0, 0, 0}) {}

void PixelCanvas::fill(const Shape& shape, const Paint& paint, float softness) {
    // Taken from the rounded pixel size, so the grid spans the art exactly even where rounding
    // changed the scale a little.
    const float scaleX = static_cast<float>(width_) / size_.x;
    const float scaleY = static_cast<float>(height_) / size_.y;
    const float reach = softness + 2.0f / std::min(scaleX, scaleY);
    // Pixel columns and rows that the shape (with its soft edge) can touch.
    const int x0 =
        std::max(0, static_cast<int>(std::floor((shape.min.x - reach + size_.x / 2) * scaleX)));
    const int x1 =
        std::min(width_, static_cast<int>(std::ceil((shape.max.x + reach + size_.x / 2) * scaleX)));
    // Rows run down while y runs up, so the shape's top gives the first row: in a 100-unit picture
    // at scale 1, max.y = 40 lands on row 10 before the margin.
    const int y0 =
        std::max(0, static_cast<int>(std::floor((size_.y / 2 - shape.max.y - reach) * scaleY)));
    const int y1 = std::min(
        height_, static_cast<int>(std::ceil((size_.y / 2 - shape.min.y + reach) * scaleY)));
    const float softPixels = softness * pixelsPerUnit_;
    for (int y = y0; y < y1; ++y) {
        const float unitY = size_.y / 2 - (static_cast<float>(y) + 0.5f) / scaleY;
        for (int x = x0; x < x1; ++x) {
            const Vec2 point{(static_cast<float>(x) + 0.5f) / scaleX - size_.x / 2, unitY};
            const float d = shape.distance(point) * pixelsPerUnit_;
            float coverage;
            if (softPixels > 1) {
                // Runs from 1 at softPixels inside the edge through 0.5 on it to 0 at softPixels
                // outside; the cubic then eases both ends.
                const float t = std::clamp((softPixels - d) / (2 * softPixels), 0.0f, 1.0f);
                coverage = t * t * (3 - 2 * t);
            } else {
                // A ramp one pixel wide, with half coverage on the edge itself.
                coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            }
            if (coverage <= 0) continue;
            const auto source = paint.at(point);
            auto& target = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                   static_cast<std::size_t>(x)];
            // Source-over blending: paint alpha 0.5 at coverage 0.5 keeps 0.75 of the old pixel.
            const float keep = 1 - source[3] * coverage;
            for (int c = 0; c < 4; ++c) target[c] = source[c] * coverage + target[c] * keep;
        }
    }
}

Bitmap PixelCanvas::toBitmap() const {
    Bitmap bitmap;
    bitmap.width = width_;
    bitmap.height = height_;
    bitmap.format = Bitmap::Format::RGBA8888;
    bitmap.pixels.resize(pixels_.size() * 4);
    auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const auto& p = pixels_[i];
        const float alpha = p[3];
        // An empty pixel has no colour to recover; the factor 0 avoids dividing by zero and yields
        // four zero bytes.
        const float unpremultiply = alpha > 0 ? 1.0f / alpha : 0;
        bitmap.pixels[i * 4 + 0] = byte(p[0] * unpremultiply);
        bitmap.pixels[i * 4 + 1] = byte(p[1] * unpremultiply);
        bitmap.pixels[i * 4 + 2] = byte(p[2] * unpremultiply);
        bitmap.pixels[i * 4 + 3] = byte(alpha);
    }
    return bitmap;
}

}  // namespace ludo::platform::media
