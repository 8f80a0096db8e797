/*
 * Splits a web address by cutting parts off the front of a view: scheme, host, path, then the
 * query's arguments. Each part is copied into the result, so the caller's text need not outlive
 * it.
 */
#include "device/web_address.h"

namespace ludo::device {

namespace {
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "a%20b+c" into "a b c". A percent sign without two hex digits after it is kept as it
// stands, so "100%" comes back unchanged.
std::string decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

WebAddress parseWebAddress(std::string_view url) {
    WebAddress address;
    if (const auto colon = url.find("://"); colon != std::string_view::npos) {
        address.scheme = url.substr(0, colon);
        url.remove_prefix(colon + 3);
    }
    const auto pathStart = url.find_first_of("/?");
    // With no "/" or "?" the position is npos, and substr then takes all that is left.
    address.host = url.substr(0, pathStart);
    if (pathStart == std::string_view::npos) return address;
    url.remove_prefix(pathStart);
    const auto query = url.find('?');
    address.path = url.substr(0, query);
    if (query == std::string_view::npos) return address;
    std::string_view rest = url.substr(query + 1);
    if (const auto fragment = rest.find('#'); fragment != std::string_view::npos)
        rest = rest.substr(0, fragment);
    while (!rest.empty()) {
        const auto amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            // Splitting comes before decoding, so an encoded "%26" stays inside its value. "a"
            // alone gets an empty value, and "a=1=2" gives "1=2". Order and repeated keys are
            // kept.
            address.arguments.emplace_back(
                decode(pair.substr(0, eq)),
                eq == std::string_view::npos ? "" : decode(pair.substr(eq + 1)));
        }
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
    }
    return address;
}

}  // namespace ludo::device
