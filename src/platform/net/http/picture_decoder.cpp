#include "platform/net/http/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace ludo::platform {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct RwDeleter {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};

struct Size {
    unsigned width = 0;
    unsigned height = 0;
};

unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(std::string_view bytes, std::size_t at) {
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

unsigned bigEndian32(std::string_view bytes, std::size_t at) {
    return bigEndian16(bytes, at) << 16 | bigEndian16(bytes, at + 2);
}

// The size a PNG declares in its header chunk, read before anything is decoded, and only
// when every chunk from the header to the end chunk is whole: SDL_image's PNG reader
// ignores short reads, so a truncated file would keep libpng reading for ever.
std::optional<Size> pngSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    constexpr std::size_t kChunkFrame = 12;  // length, type and checksum
    for (std::size_t at = 8;;) {
        if (bytes.size() - at < kChunkFrame) return std::nullopt;
        const std::size_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - kChunkFrame) return std::nullopt;
        const std::string_view type = bytes.substr(at + 4, 4);
        at += kChunkFrame + length;
        if (type == "IEND") break;
    }
    return Size{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

// The size in a JPEG's first start-of-frame segment.
std::optional<Size> jpegSize(std::string_view bytes) {
    std::size_t at = 2;
    while (at + 9 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) return std::nullopt;
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) return Size{bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5)};
        at += 2 + bigEndian16(bytes, at + 2);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Picture> PictureDecoder::decode(std::string_view bytes, std::string name) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    std::unique_ptr<SDL_RWops, RwDeleter> rw(
        SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    if (!rw) return std::nullopt;
    // Only PNG and JPEG are accepted, and only at a size checked before decoding, so a
    // hostile file cannot make the decoder allocate without bound.
    std::optional<Size> size;
    if (IMG_isPNG(rw.get())) {
        size = pngSize(bytes);
    } else if (IMG_isJPG(rw.get())) {
        size = jpegSize(bytes);
    }
    const auto fits = [](unsigned side) {
        return side > 0 && side <= static_cast<unsigned>(kMaxSide);
    };
    if (!size || !fits(size->width) || !fits(size->height)) return std::nullopt;

    SurfacePtr decoded(IMG_Load_RW(rw.get(), 0));
    if (!decoded || decoded->w != static_cast<int>(size->width) ||
        decoded->h != static_cast<int>(size->height)) {
        return std::nullopt;
    }
    SurfacePtr converted(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGB565, 0));
    if (!converted) return std::nullopt;

    Picture picture;
    picture.width = converted->w;
    picture.height = converted->h;
    picture.name = std::move(name);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    if (SDL_LockSurface(converted.get()) != 0) return std::nullopt;
    const auto* rows = static_cast<const unsigned char*>(converted->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * sizeof(std::uint16_t);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                    rows + static_cast<std::size_t>(y) * converted->pitch, rowBytes);
    }
    SDL_UnlockSurface(converted.get());
    return picture;
}

}  // namespace ludo::platform
