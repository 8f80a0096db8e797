#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "online/socket_evetns.h"

namespace ludo::online {

// One queued outgoing message.
struct SocketRequest {
    std::optional<nlohmann::ordered_json> jsonDataToBeSend;
    std::optional<std::string> plainDataToBeSend;  // wins over the JSON body
    std::string emitEvent;
    std::string requestDataStructure;  // the body's text, for the log line
};

// One queued incoming event: its whole argument list as one JSON array text.
struct SocketResponse {
    SocketEvetns eventType = SocketEvetns::NULL_EVENT;
    std::string data;
};

}  // namespace ludo::online
