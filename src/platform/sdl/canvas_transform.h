#pragma once

#include "platform/scene/geometry.h"

namespace ludo::platform::sdl {

// Maps the logical canvas (1080 × 1920 units, origin at the centre, y up) into an output
// of any pixel size: scaled uniformly to fit, centred, the rest left as letterbox bars.
class CanvasTransform {
  public:
    CanvasTransform()
        : CanvasTransform(static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight)) {}
    CanvasTransform(int outputWidth, int outputHeight);

    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }
    // Output pixels per canvas unit.
    float scale() const { return scale_; }
    // The canvas's top-left corner in output pixels.
    float left() const { return left_; }
    float top() const { return top_; }

    // World point to output pixel (x right, y down) and back.
    Vec2 toPixels(Vec2 world) const;
    Vec2 toWorld(Vec2 pixel) const;

  private:
    int outputWidth_;
    int outputHeight_;
    float scale_;
    float left_;
    float top_;
};

}  // namespace ludo::platform::sdl
