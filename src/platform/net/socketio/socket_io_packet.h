#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ludo::platform {

enum class SocketIoPacketType {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

// One Socket.IO v5 packet, carried as the data of an Engine.IO message:
// <type>[<attachments>-][<namespace>,][<ack id>][<JSON payload>].
struct SocketIoPacket {
    SocketIoPacketType type = SocketIoPacketType::Event;
    std::string nsp = "/";
    std::optional<std::uint64_t> ackId;
    // Number of binary frames that follow a binary packet; zero for the other types.
    std::size_t attachments = 0;
    // Objects keep the order of their members, in both directions.
    std::optional<nlohmann::ordered_json> payload;

    // An EVENT to the main namespace: ["name", argument].
    static SocketIoPacket event(const std::string& name, const nlohmann::ordered_json& argument);

    // Pure ASCII: other characters are written as \u escapes, and bytes that are not
    // valid UTF-8 as the replacement character.
    std::string encode() const;
    // Empty for text that is not a well-formed packet, including payloads of the wrong
    // shape for their type (an event must be an array that starts with its name) and
    // JSON nested deeper than `kMaxNesting`.
    static std::optional<SocketIoPacket> decode(std::string_view text);

    static constexpr int kMaxNesting = 64;
};

}  // namespace ludo::platform
