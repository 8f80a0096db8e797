#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ludo::online {

// One queued outgoing message.
struct SocketRequest {
    std::optional<nlohmann::ordered_json> jsonDataToBeSend;
    std::optional<std::string> plainDataToBeSend;  // wins over the JSON body
    std::string emitEvent;
    std::string requestDataStructure;  // the body's text, for the log line
};

}  // namespace ludo::online
