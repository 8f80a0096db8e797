/*
 * Checks the Engine.IO framing in both directions: the first character, a digit from 0 to 6, gives
 * the packet type and the rest is data passed on untouched. Frames that do not begin with such a
 * digit must not decode.
 */
#include "platform/net/socketio/engine_io_packet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ludo::platform {
namespace {

struct FrameCase {
    std::string frame;
    EngineIoPacketType type;
    std::string data;
};

TEST(EngineIoPacket, DecodesEveryTypeAndEncodesBackToTheSameFrame) {
    const std::vector<FrameCase> cases = {
        {R"(0{"sid":"a","pingInterval":300})", EngineIoPacketType::Open,
         R"({"sid":"a","pingInterval":300})"},
        {"1", EngineIoPacketType::Close, ""},
        {"2", EngineIoPacketType::Ping, ""},
        {"2probe", EngineIoPacketType::Ping, "probe"},
        {"3", EngineIoPacketType::Pong, ""},
        {R"(42["hello","world"])", EngineIoPacketType::Message, R"(2["hello","world"])"},
        {"4", EngineIoPacketType::Message, ""},
        {"5", EngineIoPacketType::Upgrade, ""},
        {"6", EngineIoPacketType::Noop, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        const auto packet = EngineIoPacket::decode(c.frame);
        ASSERT_TRUE(packet.has_value());
        EXPECT_EQ(packet->type, c.type);
        EXPECT_EQ(packet->data, c.data);
        // Only the leading digit is taken off and put back: 42["hello","world"] is a Message whose
        // data still starts with the 2.
        EXPECT_EQ(packet->encode(), c.frame);
    }
}

TEST(EngineIoPacket, RefusesFramesWithoutAKnownTypeDigit) {
    // The space before the 4 is not skipped. The last frame is one NUL byte, given with its length
    // so that it differs from the empty frame.
    for (const std::string& frame :
         std::vector<std::string>{"", "7", "9", "x", "b4AAAA", "-1", " 4", std::string("\0", 1)}) {
        SCOPED_TRACE(frame);
        EXPECT_FALSE(EngineIoPacket::decode(frame).has_value());
    }
}

}  // namespace
}  // namespace ludo::platform
