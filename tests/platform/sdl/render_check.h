/*
 * Reads a saved picture back into memory for pixel checks, and helps tests build a sprite-showing
 * scene object and an empty output directory. The picture is converted once, at construction, to
 * four bytes per pixel in red, green, blue, alpha order, and the other methods read from that one
 * surface. The size queries give 0 after a failed load, while a single-pixel lookup needs a loaded
 * picture and coordinates inside it.
 */
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"

namespace ludo::platform::sdl::testing {

// A PNG read back as RGBA pixels, for checks on what was drawn.
class PngPixels {
  public:
    explicit PngPixels(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            // The file may hold a palette or 24-bit pixels, so it is converted to one known
            // layout, and the first surface is freed at once. A failed load or conversion leaves
            // the pointer null.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so a picture that failed to load needs no check here.
    ~PngPixels() { SDL_FreeSurface(surface_); }
    PngPixels(const PngPixels&) = delete;
    PngPixels& operator=(const PngPixels&) = delete;

    bool loaded() const { return surface_ != nullptr; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }

    Color at(int x, int y) const {
        // The pitch is the length of a row in bytes and may exceed width * 4 because of padding.
        // With a pitch of 2160, pixel (2, 1) starts at byte 2160 + 8 = 2168.
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Pixels in the box for which `match` holds.
    template <typename Match>
    int count(int x0, int y0, int x1, int y1, Match match) const {
        int n = 0;
        // The box is clipped to the picture and its far edges are excluded: x0 = -5, x1 = 3 visits
        // columns 0, 1 and 2.
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width(), x1); ++x)
                n += match(at(x, y)) ? 1 : 0;
        }
        return n;
    }

    // Variance of the brightness over the whole picture.
    double brightnessVariance() const {
        double sum = 0;
        double squares = 0;
        const double n = static_cast<double>(width()) * height();
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const Color c = at(x, y);
                const double v = (c.r + c.g + c.b) / 3.0;
                sum += v;
                squares += v * v;
            }
        }
        const double mean = sum / n;
        // Mean of the squares minus square of the mean. A single-colour picture gives about 0;
        // half black and half white gives 32512.5 - 127.5 * 127.5 = 16256.25.
        return squares / n - mean * mean;
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// Compares channel by channel with an inclusive tolerance; alpha is ignored.
inline bool near(Color a, Color b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A child of `parent` showing a sprite over the given box.
inline SceneObject& addPicture(SceneObject& parent, std::string name, std::string_view sprite,
                               Vec2 at, Vec2 size) {
    SceneObject& object = parent.addChild(std::move(name));
    object.position = at;
    object.size = size;
    object.picture = PictureComponent{std::string(sprite)};
    return object;
}

inline std::filesystem::path freshDirectory(const std::string& name) {
    const auto directory = std::filesystem::path(LUDO_BINARY_DIR) / "test-output" / name;
    // Output left by an earlier run could satisfy a check by itself, so the directory is emptied
    // first. Two tests must not share a name.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    return directory;
}

}  // namespace ludo::platform::sdl::testing
