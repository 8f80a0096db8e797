/*
 * Converts Socket.IO packets to and from their text form. Encoding writes the fields in wire
 * order; decoding reads them in the same order with one moving position, gives up at the first
 * part that does not fit, and checks the payload against the packet type at the end. Callers can
 * therefore use the payload of a decoded packet according to its type without testing its shape
 * again.
 */
#include "platform/net/socketio/socket_io_packet.h"

namespace ludo::platform {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBinary(SocketIoPacketType type) {
    return type == SocketIoPacketType::BinaryEvent || type == SocketIoPacketType::BinaryAck;
}

// Reads the decimal number at `pos` (at most 18 digits, so it always fits) and moves
// `pos` past it; empty when there is no digit there or the number is too long.
std::optional<std::uint64_t> readNumber(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    std::uint64_t value = 0;
    while (pos < text.size() && isDigit(text[pos])) {
        // The 19th digit is refused before it is added, and `pos` then stays in front of it;
        // decode() gives up on an empty result, so the position no longer matters.
        if (pos - start == 18) return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
    }
    if (pos == start) return std::nullopt;
    return value;
}

// The parsed tree is later walked recursively (by us and by whoever re-serialises
// event arguments), so deep nesting is refused before parsing.
bool nestingWithin(std::string_view json, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        // Brackets inside strings do not count, and the escape flag keeps an escaped quote from
        // ending the string. Unbalanced closers are left for the parser to refuse.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// The session reads element 0 of an event as a string and dereferences a ConnectError payload on
// the strength of these checks.
bool payloadFits(const SocketIoPacket& packet) {
    const auto& payload = packet.payload;
    switch (packet.type) {
        case SocketIoPacketType::Connect:
            return !payload || payload->is_object();
        case SocketIoPacketType::Disconnect:
            return !payload;
        case SocketIoPacketType::ConnectError:
            return payload && (payload->is_object() || payload->is_string());
        case SocketIoPacketType::Event:
        case SocketIoPacketType::BinaryEvent:
            return payload && payload->is_array() && !payload->empty() && (*payload)[0].is_string();
        case SocketIoPacketType::Ack:
        case SocketIoPacketType::BinaryAck:
            return packet.ackId && payload && payload->is_array();
    }
    return false;
}

}  // namespace

SocketIoPacket SocketIoPacket::event(const std::string& name,
                                     const nlohmann::ordered_json& argument) {
    SocketIoPacket packet;
    packet.payload = nlohmann::ordered_json::array({name, argument});
    return packet;
}

std::string SocketIoPacket::encode() const {
    // An event "move" with argument 3 becomes 2["move",3]; the main namespace is left out.
    std::string text(1, static_cast<char>('0' + static_cast<int>(type)));
    if (isBinary(type)) text += std::to_string(attachments) + "-";
    if (nsp != "/") text += nsp + ",";
    if (ackId) text += std::to_string(*ackId);
    // The replace handler matters because the default one throws on invalid UTF-8.
    if (payload)
        text += payload->dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
    return text;
}

std::optional<SocketIoPacket> SocketIoPacket::decode(std::string_view text) {
    if (text.empty() || text[0] < '0' || text[0] > '6') return std::nullopt;
    SocketIoPacket packet;
    packet.type = static_cast<SocketIoPacketType>(text[0] - '0');
    std::size_t pos = 1;

    if (isBinary(packet.type)) {
        const auto attachments = readNumber(text, pos);
        if (!attachments || pos >= text.size() || text[pos] != '-') return std::nullopt;
        packet.attachments = static_cast<std::size_t>(*attachments);
        ++pos;
    }
    // Without a comma the namespace runs to the end: "1/chat" is a Disconnect for "/chat" with no
    // payload.
    if (pos < text.size() && text[pos] == '/') {
        const std::size_t comma = text.find(',', pos);
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        packet.nsp = std::string(text.substr(pos, end - pos));
        pos = comma == std::string_view::npos ? end : comma + 1;
    }
    // Digits at this point are taken as an ack id, so 213["a"] is an event with id 13.
    if (pos < text.size() && isDigit(text[pos])) {
        packet.ackId = readNumber(text, pos);
        if (!packet.ackId) return std::nullopt;
    }
    const std::string_view json = text.substr(pos);
    // No text leaves the payload unset, which differs from JSON null: "0" is a valid Connect,
    // "0null" is not.
    if (!json.empty()) {
        if (!nestingWithin(json, kMaxNesting)) return std::nullopt;
        auto payload = nlohmann::ordered_json::parse(json, nullptr, false);
        if (payload.is_discarded()) return std::nullopt;
        packet.payload = std::move(payload);
    }
    if (!payloadFits(packet)) return std::nullopt;
    return packet;
}

}  // namespace ludo::platform
