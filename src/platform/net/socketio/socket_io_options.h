#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace ludo::platform {

struct SocketIoOptions {
    // http(s):// or ws(s)://host[:port][/path]; the path defaults to "/socket.io/".
    std::string url;
    // Added to the handshake's query after EIO=4&transport=websocket, in this order.
    std::vector<std::pair<std::string, std::string>> query;
    // Sent with the WebSocket upgrade request.
    std::vector<std::pair<std::string, std::string>> headers;
    // From `open()` until the server has accepted the connection to the main namespace.
    std::chrono::milliseconds connectTimeout{20000};
    // Largest incoming frame; a bigger one ends the connection.
    std::size_t maxPayload = 1024 * 1024;
    // PEM file of the authorities trusted for wss; empty means the system's store.
    std::string caFile;
};

}  // namespace ludo::platform
