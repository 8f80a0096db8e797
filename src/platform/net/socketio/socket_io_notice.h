#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ludo::platform {

// What a connection reports from the network thread to its client. A connection ends
// with exactly one `Closed`; an `Error` while opening means it never connected.
struct SocketIoNotice {
    enum class Kind { Connected, Event, Error, Closed };

    Kind kind = Kind::Closed;
    // The socket id, the event name, the error message or the reason of the close.
    std::string text;
    // The event's argument list.
    nlohmann::ordered_json args;
};

}  // namespace ludo::platform
