// One WebSocket text frame as a match server sends it: the Engine.IO packet, then the
// handshake of an open packet or the Socket.IO packet of a message. A packet that
// decodes must encode to a text that decodes to the same packet.
#include "fuzz/fuzz_input.h"
#include "platform/net/socketio/engine_io_handshake.h"
#include "platform/net/socketio/engine_io_packet.h"
#include "platform/net/socketio/socket_io_packet.h"

namespace ludo::fuzz {

using platform::EngineIoHandshake;
using platform::EngineIoPacket;
using platform::EngineIoPacketType;
using platform::SocketIoPacket;

namespace {

bool samePacket(const SocketIoPacket& a, const SocketIoPacket& b) {
    return a.type == b.type && a.nsp == b.nsp && a.ackId == b.ackId &&
           a.attachments == b.attachments && a.payload == b.payload;
}

}  // namespace

void fuzzOne(std::string_view frame) {
    const auto packet = EngineIoPacket::decode(frame);
    if (!packet) return;
    require(packet->encode() == frame, "an Engine.IO packet encodes to its own frame");
    if (packet->type == EngineIoPacketType::Open) {
        if (const auto handshake = EngineIoHandshake::parse(packet->data)) {
            require(!handshake->sid.empty() && handshake->silenceLimit().count() > 0,
                    "a handshake has a session id and a heartbeat");
        }
        return;
    }
    if (packet->type != EngineIoPacketType::Message) return;
    const auto message = SocketIoPacket::decode(packet->data);
    if (!message) return;
    const auto again = SocketIoPacket::decode(message->encode());
    require(again && samePacket(*message, *again), "a decoded Socket.IO packet survives encoding");
}

}  // namespace ludo::fuzz
