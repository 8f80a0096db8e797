#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/scene/components.h"
#include "platform/sdl/sdl_deleter.h"

namespace ludo::platform::sdl {

// Text drawn with DejaVu Sans at the exact output pixel size, in white (the renderer
// colours it), cached per text, weight, size, wrap width and alignment. Once there are
// many, entries that went unused for a while are dropped.
class TextTextures {
  public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextTextures(SDL_Renderer* renderer, const std::string& fontDirectory);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // Both faces are there (each is read when first needed).
    bool ready() const;

    // `wrapWidth` 0 breaks lines only at newlines. Nothing for empty text or no font.
    const Text* get(std::string_view text, bool bold, int pixelSize, int wrapWidth,
                    TextAlign align);
    // Width and height of one line without making a texture.
    bool measure(std::string_view text, bool bold, int pixelSize, int& width, int& height);
    // Marks the end of a frame; with many entries, drops what has not been used for some frames.
    void endFrame();

    std::size_t size() const { return texts_.size(); }

  private:
    using Key = std::tuple<std::string, bool, int, int, int>;
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        Text text;
        std::uint64_t lastUsed = 0;
    };
    struct Font {
        SdlPtr<TTF_Font> font;
        std::uint64_t lastUsed = 0;
    };

    // A font file, read the first time a text needs it.
    struct Face {
        std::string path;
        std::vector<char> bytes;
        bool read = false;
    };

    TTF_Font* font(bool bold, int pixelSize);
    const std::vector<char>& faceData(bool bold);

    SDL_Renderer* renderer_;
    bool ttfStarted_ = false;
    Face regular_;
    Face bold_;
    std::map<std::pair<bool, int>, Font> fonts_;
    std::map<Key, Entry, std::less<>> texts_;
    std::uint64_t frame_ = 0;
};

}  // namespace ludo::platform::sdl
