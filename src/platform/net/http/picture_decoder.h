#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/http/picture.h"

namespace ludo::platform {

// Decodes downloaded PNG or JPEG bytes into a 5-6-5 picture. Anything else (a web page,
// a truncated or oversized file) gives no picture.
class PictureDecoder {
public:
    static constexpr int kMaxSide = 8192;

    static std::optional<Picture> decode(std::string_view bytes, std::string name);
};

}  // namespace ludo::platform
