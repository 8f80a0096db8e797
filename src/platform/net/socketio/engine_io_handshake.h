#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ludo::platform {

// The data of the Engine.IO open packet: the session id and the heartbeat the server
// keeps. The server pings every `pingInterval` and waits `pingTimeout` for the pong, so
// a client that hears nothing for their sum has lost the connection.
struct EngineIoHandshake {
    std::string sid;
    std::chrono::milliseconds pingInterval{0};
    std::chrono::milliseconds pingTimeout{0};

    std::chrono::milliseconds silenceLimit() const { return pingInterval + pingTimeout; }
    // Empty unless `json` is an object with a non-empty "sid" and both intervals as
    // positive whole numbers of at most a day.
    static std::optional<EngineIoHandshake> parse(std::string_view json);
};

}  // namespace ludo::platform
