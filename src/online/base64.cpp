/*
 * Converts bytes to padded Base64 text and back, three bytes to four characters at a time.
 * Decoding is strict: bad length, foreign characters or misplaced padding give nullopt, while
 * empty text gives an empty vector.
 */
#include "online/base64.h"

namespace ludo::online {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet; -1 marks a character outside it, including '='.
int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string base64Encode(const std::vector<unsigned char>& bytes) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Missing bytes count as zero and their characters become '=': the single byte 77 gives
        // indexes 19 and 16, so "TQ==".
        const unsigned int chunk = (bytes[i] << 16) |
                                   (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                                   (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kAlphabet[(chunk >> 18) & 63];
        out += kAlphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[chunk & 63] : '=';
    }
    return out;
}

std::optional<std::vector<unsigned char>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding is accepted only in the last two positions of the whole text; elsewhere '='
            // falls through to valueOf and fails.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                values[k] = 0;
                ++padding;
            } else {
                // Nothing may follow padding within the group, so "TQ=A" is rejected.
                if (padding) return std::nullopt;
                values[k] = valueOf(c);
                if (values[k] < 0) return std::nullopt;
            }
        }
        const unsigned int chunk =
            (values[0] << 18) | (values[1] << 12) | (values[2] << 6) | values[3];
        out.push_back(static_cast<unsigned char>(chunk >> 16));
        // Each '=' drops one byte: "TQ==" has a padding of 2 and yields just 77.
        if (padding < 2) out.push_back(static_cast<unsigned char>(chunk >> 8));
        if (padding < 1) out.push_back(static_cast<unsigned char>(chunk));
    }
    return out;
}

}  // namespace ludo::online
