#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ludo::platform {

enum class EngineIoPacketType {
    Open = 0,
    Close = 1,
    Ping = 2,
    Pong = 3,
    Message = 4,
    Upgrade = 5,
    Noop = 6
};

// One Engine.IO v4 packet. Over the WebSocket transport every text frame holds exactly
// one packet: its type digit followed by its data.
struct EngineIoPacket {
    EngineIoPacketType type = EngineIoPacketType::Noop;
    std::string data;

    std::string encode() const;
    // Empty when the frame does not start with a known type digit.
    static std::optional<EngineIoPacket> decode(std::string_view frame);
};

}  // namespace ludo::platform
