#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace ludo::platform {

// What a connection reports from the network thread to its client. A connection ends
// with exactly one `Closed`, which also says what went wrong if anything did.
struct SocketIoNotice {
    enum class Kind { Connected, Event, Closed };

    Kind kind = Kind::Closed;
    // The socket id, the event name or the reason of the close.
    std::string text;
    // Why a connection failed or was dropped; empty for an orderly close.
    std::string error;
    // The event's argument list.
    nlohmann::ordered_json args;
};

}  // namespace ludo::platform
