/*
 * Checks that the decoder turns PNG and JPEG bytes into 5-6-5 pixels and gives no picture for
 * anything else. The inputs are made on the spot: a two-coloured picture is encoded in memory,
 * then used whole, cut short or given a false width in its header. The tests cover the pixel
 * values, the refused inputs and the largest side allowed.
 */
#include "platform/net/http/picture_decoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ludo::platform {
namespace {

// Encodes a picture whose left half is pure red and right half pure blue.
std::string encodedPicture(int width, int height, bool jpeg) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, width / 2, height};
    // The right half takes the odd column: a width of 2049 gives 1024 red columns and 1025 blue
    // ones, leaving none unpainted.
    SDL_Rect right{width / 2, 0, width - width / 2, height};
    SDL_FillRect(surface, &left, SDL_MapRGB(surface->format, 255, 0, 0));
    SDL_FillRect(surface, &right, SDL_MapRGB(surface->format, 0, 0, 255));
    // The memory stream cannot grow past this 1 MiB. The position after saving is the encoded
    // length, and the resize below drops the unused rest.
    std::string bytes(1 << 20, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    if (jpeg) {
        IMG_SaveJPG_RW(surface, rw, 0, 100);
    } else {
        IMG_SavePNG_RW(surface, rw, 0);
    }
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);
    return bytes;
}

// PNG's chunk checksum, so that a doctored header still passes the decoder's own checks.
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        // Shifts out one bit at a time. 0u - (crc & 1u) is all ones when the low bit is set and
        // zero otherwise, so the polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The PNG with the width in its header chunk replaced.
std::string withDeclaredWidth(std::string png, std::uint32_t width) {
    // The width lies at bytes 16 to 19, after the 8-byte signature and the header chunk's length
    // and type, with the highest byte first: 1 << 20 is written as 00 10 00 00.
    for (int i = 0; i < 4; ++i) png[16 + i] = static_cast<char>(width >> (24 - 8 * i));
    // The checksum covers the chunk's type and its 13 data bytes, 17 bytes from offset 12, and is
    // itself stored right after them at 29.
    const std::uint32_t crc = crc32(std::string_view(png).substr(12, 17));
    for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    return png;
}

// Red fills the top five bits, 31 << 11, and blue the lowest five, 31; green has the six between
// them.
constexpr std::uint16_t kRed565 = 0xF800;
constexpr std::uint16_t kBlue565 = 0x001F;

struct FormatCase {
    const char* name;
    bool jpeg;
};

class PictureDecoderFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PictureDecoderFormats, DecodesToRgb565AtFullSize) {
    const std::string bytes = encodedPicture(64, 32, GetParam().jpeg);
    ASSERT_FALSE(bytes.empty());
    const auto picture = PictureDecoder::decode(bytes, "banner7");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 64);
    EXPECT_EQ(picture->height, 32);
    EXPECT_EQ(picture->name, "banner7");
    ASSERT_EQ(picture->pixels.size(), 64u * 32u);
    EXPECT_EQ(picture->pixelsPerUnit, 100.0f);
    EXPECT_EQ(picture->pivotX, 0.5f);
    EXPECT_EQ(picture->pivotY, 0.5f);
    // Away from the edge, where JPEG keeps the colours exact enough for 5-6-5.
    const auto at = [&](int x, int y) {
        return picture->pixels[static_cast<std::size_t>(y) * 64 + x];
    };
    // Compares channel by channel, since a small change in red is a large one in the packed
    // number. Green may differ by 2 because its six bits make steps half the size of the others.
    const auto near = [](std::uint16_t got, std::uint16_t want) {
        const int dr = ((got >> 11) & 31) - ((want >> 11) & 31);
        const int dg = ((got >> 5) & 63) - ((want >> 5) & 63);
        const int db = (got & 31) - (want & 31);
        return std::abs(dr) <= 1 && std::abs(dg) <= 2 && std::abs(db) <= 1;
    };
    // The colours meet at x = 32, so both probes stand 24 pixels away from the edge.
    EXPECT_TRUE(near(at(8, 16), kRed565)) << std::hex << at(8, 16);
    EXPECT_TRUE(near(at(56, 16), kBlue565)) << std::hex << at(56, 16);
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureDecoderFormats,
                         ::testing::Values(FormatCase{"png", false}, FormatCase{"jpeg", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureDecoder, PngPixelsAreExact) {
    // PNG loses nothing, so here the pixels must match exactly: two rows, each with two red and
    // two blue.
    const auto picture = PictureDecoder::decode(encodedPicture(4, 2, false), "p");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->pixels, (std::vector<std::uint16_t>{kRed565, kRed565, kBlue565, kBlue565,
                                                           kRed565, kRed565, kBlue565, kBlue565}));
}

TEST(PictureDecoder, AnythingButAWholePngOrJpegGivesNoPicture) {
    const std::string png = encodedPicture(16, 16, false);
    const std::string jpeg = encodedPicture(16, 16, true);
    // Declares a width far beyond any banner; the pixel data would be decoded into it.
    const std::string hugePng = withDeclaredWidth(png, 1u << 20);
    // Rewriting the true width must still decode. This shows that the doctoring leaves a valid
    // file, so the huge one is refused for its width and not for a bad checksum.
    ASSERT_TRUE(PictureDecoder::decode(withDeclaredWidth(png, 16), "same size"));

    // A complete, valid picture in a format other than the two accepted ones, which must be
    // refused as well.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    std::string bmp(4096, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
    SDL_SaveBMP_RW(surface, rw, 0);
    bmp.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(surface);

    const std::string cases[] = {
        "",
        "<!DOCTYPE html><html><body>Not found</body></html>",
        png.substr(0, png.size() / 2),
        png.substr(0, 20),
        jpeg.substr(0, 4),
        hugePng,
        bmp,
    };
    for (const auto& bytes : cases)
        EXPECT_FALSE(PictureDecoder::decode(bytes, "x")) << bytes.size();
}

// SDL_image's PNG reader ignores short reads; a file cut inside any chunk used to keep
// libpng reading for ever instead of failing.
TEST(PictureDecoder, APngCutAnywhereGivesNoPicture) {
    const std::string png = encodedPicture(16, 4, false);
    ASSERT_TRUE(PictureDecoder::decode(png, "whole"));
    // Begins at 24, where the width and height have just been read, and tries each length up to
    // one byte short of the whole file.
    for (std::size_t length = 24; length < png.size(); ++length) {
        EXPECT_FALSE(PictureDecoder::decode(png.substr(0, length), "cut")) << length;
    }
    // As the fuzzer found it: a header, then a damaged transparency chunk cut short.
    const std::string found = png.substr(0, 33) + std::string("\0\0\0\x16tRNS\x18\x95\x63\x3c", 12);
    // The first 33 bytes are the signature and the complete header chunk. The explicit length of
    // 12 is needed because the literal starts with zero bytes, which would otherwise end the
    // string at once.
    EXPECT_FALSE(PictureDecoder::decode(found, "cut"));
}

struct SideCase {
    const char* name;
    int width;
    int height;
    bool decodes;
};

class PictureDecoderSideCap : public ::testing::TestWithParam<SideCase> {};

// 2048 pixels a side at most, whichever side it is, in both formats.
TEST_P(PictureDecoderSideCap, RefusesPicturesBeyondTheCap) {
    const SideCase& side = GetParam();
    for (const bool jpeg : {false, true}) {
        const std::string bytes = encodedPicture(side.width, side.height, jpeg);
        ASSERT_FALSE(bytes.empty());
        const auto picture = PictureDecoder::decode(bytes, "avatar");
        // Accepting and refusing are checked by the same line, as each case states which of the
        // two it expects.
        EXPECT_EQ(picture.has_value(), side.decodes) << (jpeg ? "jpeg" : "png");
        if (picture)
            EXPECT_EQ(picture->pixels.size(), static_cast<std::size_t>(side.width) * side.height);
    }
}

// The other side is only 2 pixels, so 2049 by 2 has a mere 4098 pixels and is refused for its
// side, not its area. 2048 itself is still allowed.
INSTANTIATE_TEST_SUITE_P(Table, PictureDecoderSideCap,
                         ::testing::Values(SideCase{"wide_at_cap", 2048, 2, true},
                                           SideCase{"tall_at_cap", 2, 2048, true},
                                           SideCase{"wide_beyond", 2049, 2, false},
                                           SideCase{"tall_beyond", 2, 2049, false},
                                           SideCase{"the_8192_avatar", 8192, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ludo::platform
