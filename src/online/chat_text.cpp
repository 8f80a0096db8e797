#include "online/chat_text.h"

namespace ludo::online {
namespace {

// The length of the UTF-8 sequence that `lead` starts, or 0 when it starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The second byte's range after `lead`, which rules out overlong forms, UTF-16
// surrogates and code points beyond U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return isContinuation(second);
    }
}

// C0 controls, DEL and the C1 controls (U+0080 to U+009F, written C2 80 to C2 9F).
bool isControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) <= 0x9F;
}

}  // namespace

std::string CleanChatText(std::string_view text) {
    std::string clean;
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size() && characters < kMaxChatCharacters) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = sequenceLength(lead);
        bool whole = length > 0 && at + length <= text.size();
        if (whole && length > 1)
            whole = secondByteFits(lead, static_cast<unsigned char>(text[at + 1]));
        for (std::size_t i = 2; whole && i < length; ++i) {
            whole = isContinuation(static_cast<unsigned char>(text[at + i]));
        }
        if (!whole) {
            ++at;  // a stray byte
            continue;
        }
        const std::string_view character = text.substr(at, length);
        at += length;
        if (isControl(character)) continue;
        clean += character;
        ++characters;
    }
    return clean;
}

}  // namespace ludo::online
