#pragma once

#include <string>

namespace ludo::app {

// Where one server lives. The scheme is "https" unless a settings file says "http"; a
// port of 0 means the scheme's own (443 or 80); `path` is a leading folder ("" or
// "/folder") that every address on this server starts with.
struct ServerSetting {
    std::string scheme = "https";
    std::string host;
    int port = 0;
    std::string path;

    // "scheme://host[:port]" followed by `path`, without a trailing "/".
    std::string baseUrl() const;
    // "scheme://host[:port]" alone.
    std::string rootUrl() const;
    bool isPlainHttp() const { return scheme == "http"; }
    bool isLoopback() const;
};

}  // namespace ludo::app
