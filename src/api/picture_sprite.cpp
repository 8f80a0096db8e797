/*
 * Copies a picture's 16-bit pixels, with its size and name, into a newly allocated bitmap, so
 * later changes to the picture's pixels do not reach the sprite.
 */
#include "api/picture_sprite.h"

#include <cstring>
#include <memory>

namespace ludo::api {

platform::SpriteRef pictureSprite(const platform::Picture& picture) {
    auto bitmap = std::make_shared<platform::Bitmap>();
    bitmap->width = picture.width;
    bitmap->height = picture.height;
    bitmap->format = platform::Bitmap::Format::RGB565;
    // The bitmap's buffer is sized in bytes, two for each 5-6-5 pixel; memcpy below relies on that
    // size.
    bitmap->pixels.resize(picture.pixels.size() * sizeof(std::uint16_t));
    std::memcpy(bitmap->pixels.data(), picture.pixels.data(), bitmap->pixels.size());
    return {picture.name, std::move(bitmap)};
}

}  // namespace ludo::api
