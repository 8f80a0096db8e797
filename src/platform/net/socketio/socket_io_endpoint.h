#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/socketio/socket_io_options.h"

namespace ludo::platform {

// Everything the WebSocket upgrade request needs, checked once before connecting.
struct SocketIoEndpoint {
    bool secure = false;
    // Without the brackets of an IPv6 literal; what the name resolver and the
    // certificate check see.
    std::string host;
    std::string port;
    // The Host header: the host as written, with the port unless it is the default.
    std::string hostHeader;
    // Path and query: "/socket.io/?EIO=4&transport=websocket" plus the extra query.
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;

    // Sets `error` and returns nothing for a URL or header that cannot be sent as is.
    static std::optional<SocketIoEndpoint> fromOptions(const SocketIoOptions& options,
                                                       std::string& error);
};

}  // namespace ludo::platform
