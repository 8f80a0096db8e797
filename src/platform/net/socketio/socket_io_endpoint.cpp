/*
 * Turns connection options into the pieces of a WebSocket upgrade request, or into an error text
 * when they cannot be sent. The URL is cut from left to right: scheme, then authority, then path
 * and query, with the fragment thrown away. The helpers at the top test, split or escape single
 * parts and keep no state. The extra query pairs are appended to the target, and the headers are
 * checked last, so a bad header still yields no endpoint.
 */
#include "platform/net/socketio/socket_io_endpoint.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace ludo::platform {
namespace {

constexpr std::size_t kLongestHeaderPart = 8192;

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Spaces and control characters would break the request line, so the URL must not
// carry any.
bool printableWithoutSpaces(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c > 0x20 && c != 0x7f; });
}

bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

// Works on bytes, so a UTF-8 character becomes one triplet per byte: "é" turns into %C3%A9, and a
// space into %20 rather than a plus sign.
std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded.push_back(ch);
        } else {
            encoded.push_back('%');
            encoded.push_back(kHex[c >> 4]);
            encoded.push_back(kHex[c & 0x0f]);
        }
    }
    return encoded;
}

bool isTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool validHeader(const std::pair<std::string, std::string>& header) {
    const auto& [name, value] = header;
    if (name.empty() || name.size() > kLongestHeaderPart || value.size() > kLongestHeaderPart)
        return false;
    if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return isTokenChar(c); }))
        return false;
    // Carriage return and line feed are refused here, since they would end the header line early;
    // tab, space and bytes from 0x80 up pass, and so does an empty value.
    return std::all_of(value.begin(), value.end(),
                       [](unsigned char c) { return c == '\t' || (c >= 0x20 && c != 0x7f); });
}

bool validPort(std::string_view port) {
    // The limit of five digits keeps std::stoi from throwing: 99999 still converts and is then
    // refused by the range check.
    if (port.empty() || port.size() > 5) return false;
    if (!std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    const int value = std::stoi(std::string(port));
    return value >= 1 && value <= 65535;
}

// Splits "host", "host:port", "[v6]" or "[v6]:port"; false for anything else.
bool splitAuthority(std::string_view authority, std::string& host, std::string& port,
                    bool& bracketed) {
    std::string_view portPart;
    bracketed = !authority.empty() && authority.front() == '[';
    if (bracketed) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        // For "[::1]:8080" the bracket closes at index 4, so three characters from index 1 give
        // the host "::1", and ":8080" is left for the port.
        host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            portPart = after.substr(1);
            if (portPart.empty()) return false;
        }
    } else {
        const std::size_t colon = authority.find(':');
        host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            portPart = authority.substr(colon + 1);
            // A second colon is refused, so an IPv6 address without brackets does not pass.
            if (portPart.empty() || portPart.find(':') != std::string_view::npos) return false;
        }
    }
    if (host.empty() || authority.find('@') != std::string_view::npos) return false;
    // `port` is written only when one was given and is valid, which lets the caller's default
    // stand otherwise.
    if (!portPart.empty()) {
        if (!validPort(portPart)) return false;
        port = std::string(portPart);
    }
    return true;
}

}  // namespace

std::optional<SocketIoEndpoint> SocketIoEndpoint::fromOptions(const SocketIoOptions& options,
                                                              std::string& error) {
    std::string_view url = options.url;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || !printableWithoutSpaces(url)) {
        error = "invalid url";
        return std::nullopt;
    }
    SocketIoEndpoint endpoint;
    const std::string scheme = lowerCase(url.substr(0, schemeEnd));
    if (scheme == "https" || scheme == "wss") {
        endpoint.secure = true;
    } else if (scheme != "http" && scheme != "ws") {
        error = "unsupported url scheme";
        return std::nullopt;
    }
    url.remove_prefix(schemeEnd + 3);
    url = url.substr(0, url.find('#'));

    // npos is the largest value, so min picks whichever mark comes first and stays npos when
    // neither is there; "host?x=1" ends at the question mark.
    const std::size_t authorityEnd = std::min(url.find('/'), url.find('?'));
    const std::string_view authority = url.substr(0, authorityEnd);
    const std::string_view rest =
        authorityEnd == std::string_view::npos ? std::string_view() : url.substr(authorityEnd);
    const std::string defaultPort = endpoint.secure ? "443" : "80";
    endpoint.port = defaultPort;
    bool bracketed = false;
    if (!splitAuthority(authority, endpoint.host, endpoint.port, bracketed)) {
        error = "invalid url";
        return std::nullopt;
    }
    endpoint.hostHeader = bracketed ? "[" + endpoint.host + "]" : endpoint.host;
    // wss with port 443 gives "host", wss with port 80 gives "host:80".
    if (endpoint.port != defaultPort) endpoint.hostHeader += ":" + endpoint.port;

    const std::size_t queryStart = rest.find('?');
    std::string path(rest.substr(0, queryStart));
    if (path.empty() || path == "/") path = "/socket.io/";
    endpoint.target = path + "?EIO=4&transport=websocket";
    // With "?a=1" right after the host the path is empty, so the target becomes
    // "/socket.io/?EIO=4&transport=websocket&a=1"; a lone "?" adds nothing.
    if (queryStart != std::string_view::npos && queryStart + 1 < rest.size()) {
        endpoint.target += "&" + std::string(rest.substr(queryStart + 1));
    }
    // These pairs are raw text, unlike the URL's own query, so an "&" or "=" inside a value must
    // be escaped to stay part of it.
    for (const auto& [key, value] : options.query) {
        endpoint.target += "&" + percentEncoded(key) + "=" + percentEncoded(value);
    }

    if (!std::all_of(options.headers.begin(), options.headers.end(), validHeader)) {
        error = "invalid header";
        return std::nullopt;
    }
    endpoint.headers = options.headers;
    return endpoint;
}

}  // namespace ludo::platform
