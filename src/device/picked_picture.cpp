/*
 * Shrinks a picked picture to a width of 400 by copying whole pixels, without blending, so the
 * pixel format stays as it was.
 */
#include "device/picked_picture.h"

#include <algorithm>

namespace ludo::device {

namespace {
constexpr int kMaxWidth = 400;

// Any format other than RGB565 is taken to have 4 bytes per pixel.
int bytesPerPixel(platform::Bitmap::Format format) {
    return format == platform::Bitmap::Format::RGB565 ? 2 : 4;
}
}  // namespace

platform::Bitmap scalePickedPicture(const platform::Bitmap& picture) {
    if (picture.width < kMaxWidth || picture.width <= 0) return picture;
    // An 800 x 600 picture gives 0.5 and becomes 400 x 300; target pixel x = 10 then reads source
    // pixel 20.
    const float factor = static_cast<float>(kMaxWidth) / static_cast<float>(picture.width);
    platform::Bitmap scaled;
    scaled.format = picture.format;
    scaled.width = static_cast<int>(picture.width * factor);
    scaled.height = static_cast<int>(picture.height * factor);
    const int bpp = bytesPerPixel(picture.format);
    scaled.pixels.resize(static_cast<std::size_t>(scaled.width) * scaled.height * bpp);
    for (int y = 0; y < scaled.height; ++y) {
        // The limit keeps float rounding from reaching past the last row; the columns below do the
        // same.
        const int sourceY = std::min(picture.height - 1, static_cast<int>(y / factor));
        for (int x = 0; x < scaled.width; ++x) {
            const int sourceX = std::min(picture.width - 1, static_cast<int>(x / factor));
            // Rows are taken to follow each other without padding.
            const auto* from = picture.pixels.data() +
                               (static_cast<std::size_t>(sourceY) * picture.width + sourceX) * bpp;
            auto* to =
                scaled.pixels.data() + (static_cast<std::size_t>(y) * scaled.width + x) * bpp;
            std::copy(from, from + bpp, to);
        }
    }
    return scaled;
}

}  // namespace ludo::device
