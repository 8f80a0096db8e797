/*
 * Turns pixel bitmaps into SDL textures and caches them in two maps, catalogue pictures by name
 * and run-time bitmaps by address. Both kinds pass through upload, which makes the texture and
 * notes whether it is opaque. A change of pixel density empties the picture map alone, since
 * run-time bitmaps bring their own pixels. The sprites handed out live inside the maps, so a
 * pointer or reference to one holds only until its entry is dropped or replaced.
 */
#include "platform/sdl/sprite_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"

namespace ludo::platform::sdl {

namespace {
constexpr int kMaxBitmapSide = 8192;

// Keeps upload from reading past the end of a short buffer: a 10 by 10 bitmap needs at least 200
// bytes in RGB565 and 400 otherwise. Longer buffers pass.
bool wellFormed(const Bitmap& bitmap) {
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.width > kMaxBitmapSide ||
        bitmap.height > kMaxBitmapSide) {
        return false;
    }
    const std::size_t bytesPerPixel = bitmap.format == Bitmap::Format::RGB565 ? 2 : 4;
    return bitmap.pixels.size() >= static_cast<std::size_t>(bitmap.width) *
                                       static_cast<std::size_t>(bitmap.height) * bytesPerPixel;
}
}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer, const media::ArtCatalog& catalog)
    : renderer_(renderer), catalog_(catalog) {}

void SpriteTextures::setPixelsPerUnit(float pixelsPerUnit) {
    // Steps of an eighth, so that a window being dragged bigger redraws a few times only.
    const float stepped = std::clamp(std::round(pixelsPerUnit * 8) / 8, 0.25f, 2.0f);
    // A density of 1.30 becomes round(10.4) / 8 = 1.25, and a following 1.28 gives 1.25 again, so
    // the pictures stay.
    if (stepped == pixelsPerUnit_) return;
    pixelsPerUnit_ = stepped;
    sprites_.clear();
}

SpriteTextures::Held SpriteTextures::upload(const Bitmap& bitmap) {
    const bool rgb565 = bitmap.format == Bitmap::Format::RGB565;
    const Uint32 format = rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGBA32;
    Held held;
    held.texture.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, bitmap.width,
                                         bitmap.height));
    if (!held.texture) {
        log::error(std::string("texture not created: ") + SDL_GetError());
        return held;
    }
    SDL_UpdateTexture(held.texture.get(), nullptr, bitmap.pixels.data(),
                      bitmap.width * (rgb565 ? 2 : 4));
    SDL_SetTextureBlendMode(held.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(held.texture.get(), SDL_ScaleModeLinear);
    bool opaque = true;
    // In RGBA32 the fourth byte of each pixel is its alpha, and the scan stops at the first one
    // below 255. RGB565 has no alpha, so it skips the loop and counts as opaque.
    for (std::size_t i = 3; !rgb565 && opaque && i < bitmap.pixels.size(); i += 4)
        opaque = bitmap.pixels[i] == 255;
    held.sprite = {held.texture.get(),
                   bitmap.width,
                   bitmap.height,
                   {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)},
                   0,
                   opaque};
    return held;
}

const SpriteTextures::Sprite& SpriteTextures::sprite(std::string_view name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.sprite;
    const media::ArtCatalog::Entry* entry = catalog_.find(name);
    if (!entry) entry = &media::ArtCatalog::placeholder();
    Held held = upload(catalog_.draw(name, pixelsPerUnit_));
    // upload filled in the size in pixels; the catalogue's size in units replaces it, so the
    // natural size does not vary with the density.
    held.sprite.size = entry->size;
    held.sprite.slice = entry->slice;
    return sprites_.emplace(std::string(name), std::move(held)).first->second.sprite;
}

const SpriteTextures::Sprite* SpriteTextures::bitmap(const std::shared_ptr<const Bitmap>& bitmap) {
    if (!bitmap || !wellFormed(*bitmap)) return nullptr;
    auto it = bitmaps_.find(bitmap.get());
    if (it != bitmaps_.end() && it->second.source.lock() == bitmap) return &it->second.held.sprite;
    // A new bitmap, or one at the address of a bitmap that is gone.
    HeldBitmap entry{bitmap, upload(*bitmap)};
    auto& slot = bitmaps_[bitmap.get()];
    slot = std::move(entry);
    return slot.held.texture ? &slot.held.sprite : nullptr;
}

// Does at most one picture per call, so the caller repeats it until it returns false. A picture
// whose texture could not be made is cached too and does not hold up the names after it.
bool SpriteTextures::prewarmOne(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (!sprites_.contains(name)) {
            sprite(name);
            return true;
        }
    }
    return false;
}

void SpriteTextures::collect() {
    std::erase_if(bitmaps_, [](const auto& item) { return item.second.source.expired(); });
}

}  // namespace ludo::platform::sdl
