/*
 * Works out one scale and two margins at construction, which both conversions share, so `toWorld`
 * undoes `toPixels`.
 */
#include "platform/sdl/canvas_transform.h"

#include <algorithm>

namespace ludo::platform::sdl {

// Sizes below 1 become 1, which keeps the scale above zero for the division in `toWorld`.
CanvasTransform::CanvasTransform(int outputWidth, int outputHeight)
    : outputWidth_(std::max(1, outputWidth)), outputHeight_(std::max(1, outputHeight)) {
    // The smaller ratio fits both ways: a 1080 × 2400 output gets scale 1, left 0 and top 240.
    scale_ = std::min(static_cast<float>(outputWidth_) / kCanvasWidth,
                      static_cast<float>(outputHeight_) / kCanvasHeight);
    left_ = (static_cast<float>(outputWidth_) - kCanvasWidth * scale_) / 2;
    top_ = (static_cast<float>(outputHeight_) - kCanvasHeight * scale_) / 2;
}

Vec2 CanvasTransform::toPixels(Vec2 world) const {
    return {left_ + (world.x + kCanvasWidth / 2) * scale_,
            top_ + (kCanvasHeight / 2 - world.y) * scale_};
}

Vec2 CanvasTransform::toWorld(Vec2 pixel) const {
    return {(pixel.x - left_) / scale_ - kCanvasWidth / 2,
            kCanvasHeight / 2 - (pixel.y - top_) / scale_};
}

}  // namespace ludo::platform::sdl
