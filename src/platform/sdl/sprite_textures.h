#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/media/art_catalog.h"
#include "platform/scene/components.h"
#include "platform/sdl/sdl_deleter.h"

namespace ludo::platform::sdl {

// Textures of the built-in pictures (drawn by the art catalogue the first time they are
// shown, at the screen's pixel density) and of run-time bitmaps (kept while the bitmap
// lives).
class SpriteTextures {
  public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        Vec2 size;            // natural size in units
        float slice = 0;      // unstretched border in units
        bool opaque = false;  // every pixel fully opaque: drawn without blending
    };

    SpriteTextures(SDL_Renderer* renderer, const media::ArtCatalog& catalog);

    // Pixels per canvas unit the pictures are drawn at; a real change redraws them as
    // they are next shown.
    void setPixelsPerUnit(float pixelsPerUnit);
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // The picture of this name (the placeholder for an unknown name).
    const Sprite& sprite(std::string_view name);
    // The texture of a bitmap; nothing when its size and pixels do not agree.
    const Sprite* bitmap(const std::shared_ptr<const Bitmap>& bitmap);
    // Draws one not yet drawn picture of `names`; false when all are drawn.
    bool prewarmOne(const std::vector<std::string>& names);
    // Drops the textures of bitmaps that no longer exist.
    void collect();

    std::size_t spriteCount() const { return sprites_.size(); }

  private:
    struct Held {
        Sprite sprite;
        SdlPtr<SDL_Texture> texture;
    };
    struct HeldBitmap {
        std::weak_ptr<const Bitmap> source;
        Held held;
    };

    Held upload(const Bitmap& bitmap);

    SDL_Renderer* renderer_;
    const media::ArtCatalog& catalog_;
    float pixelsPerUnit_ = 1;
    std::map<std::string, Held, std::less<>> sprites_;
    std::map<const Bitmap*, HeldBitmap> bitmaps_;
};

}  // namespace ludo::platform::sdl
