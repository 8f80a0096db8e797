// Picture decoding of downloaded bytes (avatars, banners, payment codes). What decodes
// is within the size cap and has one pixel for each place.
#include "fuzz/fuzz_input.h"
#include "platform/net/http/picture_decoder.h"

namespace ludo::fuzz {

void fuzzOne(std::string_view bytes) {
    using platform::PictureDecoder;
    const auto picture = PictureDecoder::decode(bytes, "picture");
    if (!picture) return;
    require(picture->width > 0 && picture->width <= PictureDecoder::kMaxSide &&
                picture->height > 0 && picture->height <= PictureDecoder::kMaxSide,
            "a decoded picture is within the size cap");
    require(picture->pixels.size() == static_cast<std::size_t>(picture->width) * picture->height,
            "a decoded picture has a pixel for each place");
}

}  // namespace ludo::fuzz
