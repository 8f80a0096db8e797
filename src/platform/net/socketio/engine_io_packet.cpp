/*
 * Converts packets to and from text frames using the enum's numeric values as the type digits.
 */
#include "platform/net/socketio/engine_io_packet.h"

namespace ludo::platform {

std::string EngineIoPacket::encode() const {
    std::string frame;
    frame.reserve(data.size() + 1);
    frame.push_back(static_cast<char>('0' + static_cast<int>(type)));
    frame.append(data);
    return frame;
}

std::optional<EngineIoPacket> EngineIoPacket::decode(std::string_view frame) {
    if (frame.empty() || frame[0] < '0' || frame[0] > '6') return std::nullopt;
    // "4hi" gives Message with "hi"; a lone "2" gives Ping with empty data.
    return EngineIoPacket{static_cast<EngineIoPacketType>(frame[0] - '0'),
                          std::string(frame.substr(1))};
}

}  // namespace ludo::platform
