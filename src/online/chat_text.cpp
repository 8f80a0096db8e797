/*
 * Filters a chat line by walking it one code point at a time and copying across the bytes of those
 * that may be shown.
 */
#include "online/chat_text.h"

#include <cstdint>

#include "api/utf8.h"

namespace ludo::online {
namespace {

// C0 controls, DEL and the C1 controls.
bool isControl(std::uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

}  // namespace

std::string CleanChatText(std::string_view text) {
    std::string clean;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size() && characters < kMaxChatCharacters;) {
        const std::size_t start = at;
        const std::optional<std::uint32_t> codePoint = api::NextCodePoint(text, at);
        // Skipped pieces do not count towards the limit, so 100 characters can still be kept from
        // a line padded with controls.
        if (!codePoint || isControl(*codePoint)) continue;
        clean += text.substr(start, at - start);
        ++characters;
    }
    return clean;
}

}  // namespace ludo::online
