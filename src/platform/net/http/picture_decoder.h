#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/http/picture.h"

namespace ludo::platform {

// Decodes downloaded PNG or JPEG bytes into a 5-6-5 picture of at most kMaxSide pixels a
// side. Anything else (a web page, a truncated or oversized file) gives no picture.
class PictureDecoder {
  public:
    // Larger pictures are refused before decoding: a side of 8192 already costs 256 MB of
    // pixels, and no picture the client shows needs more than this.
    static constexpr int kMaxSide = 2048;

    static std::optional<Picture> decode(std::string_view bytes, std::string name);
};

}  // namespace ludo::platform
