#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/socketio/socket_io_client.h"

namespace ludo::platform {

// Attaches to every handler of a client and keeps what arrived, in order.
struct ClientRecorder {
    explicit ClientRecorder(SocketIoClient& client);

    // The arguments of every event of that name, oldest first.
    std::vector<nlohmann::ordered_json> argsOf(const std::string& name) const;

    int connects = 0;
    std::vector<std::string> errors;
    std::vector<std::string> disconnects;
    std::vector<std::pair<std::string, nlohmann::ordered_json>> events;
};

}  // namespace ludo::platform
