/*
 * Both public encoders run the same byte-by-byte loop and differ only in how they write a space.
 */
#include "platform/net/http/url_encoding.h"

namespace ludo::platform {

namespace {

std::string encode(std::string_view text, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and the shift below would
        // index before `kHex`.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else if (byte == ' ' && spaceAsPlus) {
            out.push_back('+');
        } else {
            out.push_back('%');
            // High half first: 0xC3 gives 12 and 3, so "%C3"; a UTF-8 character is escaped byte by
            // byte.
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

}  // namespace

std::string UrlEncoding::component(std::string_view text) {
    return encode(text, false);
}

std::string UrlEncoding::formField(std::string_view text) {
    return encode(text, true);
}

}  // namespace ludo::platform
