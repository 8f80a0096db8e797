#include "platform/net/socketio/socket_io_packet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ludo::platform {
namespace {

using Type = SocketIoPacketType;
using nlohmann::ordered_json;

struct PacketCase {
    std::string text;
    Type type;
    std::string nsp;
    std::optional<std::uint64_t> ackId;
    std::size_t attachments;
    std::optional<std::string> payload;  // JSON text; empty for no payload
    std::string encoded = {};            // when encoding gives other text than `text`
};

std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(SocketIoPacket, DecodesEveryPacketShapeAndEncodesItBack) {
    const std::vector<PacketCase> cases = {
        {"0", Type::Connect, "/", {}, 0, {}},
        {R"(0{"sid":"oSO0OpakmV4DbPcKAAAB"})",
         Type::Connect,
         "/",
         {},
         0,
         R"({"sid":"oSO0OpakmV4DbPcKAAAB"})"},
        {R"(0/admin,{"token":"t"})", Type::Connect, "/admin", {}, 0, R"({"token":"t"})"},
        {"1", Type::Disconnect, "/", {}, 0, {}},
        {"1/admin,", Type::Disconnect, "/admin", {}, 0, {}},
        {R"(2["playerObject",{"isStart":1}])",
         Type::Event,
         "/",
         {},
         0,
         R"(["playerObject",{"isStart":1}])"},
        {R"(2["multi",1,"two",{"three":3},[4]])",
         Type::Event,
         "/",
         {},
         0,
         R"(["multi",1,"two",{"three":3},[4]])"},
        {R"(2["leftFromTable",""])", Type::Event, "/", {}, 0, R"(["leftFromTable",""])"},
        {R"(213["ask",{"a":1}])", Type::Event, "/", 13, 0, R"(["ask",{"a":1}])"},
        {R"(2/admin,456["x"])", Type::Event, "/admin", 456, 0, R"(["x"])"},
        {R"(313[])", Type::Ack, "/", 13, 0, "[]"},
        {R"(3/admin,13["ok"])", Type::Ack, "/admin", 13, 0, R"(["ok"])"},
        {R"(4{"message":"not allowed"})",
         Type::ConnectError,
         "/",
         {},
         0,
         R"({"message":"not allowed"})"},
        {R"(4"not allowed")", Type::ConnectError, "/", {}, 0, R"("not allowed")"},
        {R"(51-["bin",{"_placeholder":true,"num":0}])",
         Type::BinaryEvent,
         "/",
         {},
         1,
         R"(["bin",{"_placeholder":true,"num":0}])"},
        {R"(62-/admin,9[{"_placeholder":true,"num":0}])", Type::BinaryAck, "/admin", 9, 2,
         R"([{"_placeholder":true,"num":0}])"},
        {"2[\"chat\",\"na\xC3\xAFve \\\" [ {\"]",
         Type::Event,
         "/",
         {},
         0,
         "[\"chat\",\"na\xC3\xAFve \\\" [ {\"]",
         "2[\"chat\",\"na\\u00efve \\\" [ {\"]"},
        {R"(2["order",{"z":1,"a":2}])", Type::Event, "/", {}, 0, R"(["order",{"z":1,"a":2}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto packet = SocketIoPacket::decode(c.text);
        ASSERT_TRUE(packet.has_value());
        EXPECT_EQ(packet->type, c.type);
        EXPECT_EQ(packet->nsp, c.nsp);
        EXPECT_EQ(packet->ackId, c.ackId);
        EXPECT_EQ(packet->attachments, c.attachments);
        ASSERT_EQ(packet->payload.has_value(), c.payload.has_value());
        if (c.payload) {
            EXPECT_EQ(*packet->payload, ordered_json::parse(*c.payload));
        }
        EXPECT_EQ(packet->encode(), c.encoded.empty() ? c.text : c.encoded);
    }
}

TEST(SocketIoPacket, RefusesMalformedAndMisshapenPackets) {
    const std::vector<std::string> cases = {
        "",
        "7",
        "x",
        "/admin,2[\"x\"]",
        "2",  // an event needs its array
        "2{}",
        "2[]",
        "2[1]",  // the name must be a string
        "2[\"unterminated\"",
        "2[\"a\"] trailing",
        "2\"just text\"",
        "0[]",  // connect data is an object
        "0\"text\"",
        "1{}",  // disconnect carries nothing
        "4",    // an error says what went wrong
        "4[1]",
        "3[\"no ack id\"]",
        "5[\"bin\"]",  // binary packets count their attachments
        "5x-[\"bin\"]",
        "51[\"bin\"]",
        "21234567890123456789[\"x\"]",  // ack id beyond 18 digits
        "2[\"x\",\xFF]",
        "2[\"deep\"," + nested(SocketIoPacket::kMaxNesting) + "]",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SocketIoPacket::decode(text).has_value());
    }
}

TEST(SocketIoPacket, AcceptsNestingUpToTheLimitAndBracketsInsideStrings) {
    const std::string deepest = "2[\"deep\"," + nested(SocketIoPacket::kMaxNesting - 1) + "]";
    EXPECT_TRUE(SocketIoPacket::decode(deepest).has_value());
    const std::string brackets =
        "2[\"text\",\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]";
    EXPECT_TRUE(SocketIoPacket::decode(brackets).has_value());
}

TEST(SocketIoPacket, EncodesEventsWithOneArgument) {
    struct EncodeCase {
        SocketIoPacket packet;
        std::string text;
    };
    SocketIoPacket withAck = SocketIoPacket::event("x", nullptr);
    withAck.nsp = "/admin";
    withAck.ackId = 7;
    const std::vector<EncodeCase> cases = {
        {SocketIoPacket::event("joinRoom",
                               ordered_json{{"userId", "42"}, {"players", "2"}, {"isFree", "No"}}),
         R"(2["joinRoom",{"userId":"42","players":"2","isFree":"No"}])"},
        {SocketIoPacket::event("leftFromTable", ""), R"(2["leftFromTable",""])"},
        {SocketIoPacket::event("note", "line\n\"quoted\" \xC3\xA9 \xE2\x82\xB9"),
         R"(2["note","line\n\"quoted\" \u00e9 \u20b9"])"},
        {withAck, R"(2/admin,7["x",null])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.packet.encode(), c.text);
        EXPECT_TRUE(SocketIoPacket::decode(c.packet.encode()).has_value());
    }
}

TEST(SocketIoPacket, WritesTextThatIsNotUtf8WithReplacementCharacters) {
    const auto text = SocketIoPacket::event("bad", std::string("a\xFF"
                                                               "b"))
                          .encode();
    EXPECT_EQ(text, R"(2["bad","a\ufffdb"])");
}

}  // namespace
}  // namespace ludo::platform
