/*
 * Feeds JSON texts to the parser of the Engine.IO open packet. A complete one must yield the
 * session id and the heartbeat times as sent; one without a usable id or heartbeat must yield no
 * handshake at all.
 */
#include "platform/net/socketio/engine_io_handshake.h"

#include <gtest/gtest.h>

#include <string>

namespace ludo::platform {
namespace {

TEST(EngineIoHandshake, ReadsTheSessionAndTheHeartbeatOfTheServer) {
    const auto handshake = EngineIoHandshake::parse(
        R"({"sid":"lv_VI97HAXpY6yYWAAAC","upgrades":[],"pingInterval":25000,"pingTimeout":20000,"maxPayload":1000000})");
    ASSERT_TRUE(handshake.has_value());
    EXPECT_EQ(handshake->sid, "lv_VI97HAXpY6yYWAAAC");
    EXPECT_EQ(handshake->pingInterval.count(), 25000);
    EXPECT_EQ(handshake->pingTimeout.count(), 20000);
    // The limit is the sum of both times: 25000 + 20000 = 45000 ms.
    EXPECT_EQ(handshake->silenceLimit().count(), 45000);
}

TEST(EngineIoHandshake, RefusesOpenPacketsItCannotKeepTheHeartbeatOf) {
    // After texts that are not a JSON object come a missing, empty or numeric sid, then times that
    // are text, missing, zero, negative or fractional, and last two that are too large, the final
    // one beyond any 64-bit integer.
    for (const std::string json : {
             "",
             "not json",
             "[]",
             R"({"pingInterval":300,"pingTimeout":200})",
             R"({"sid":"","pingInterval":300,"pingTimeout":200})",
             R"({"sid":7,"pingInterval":300,"pingTimeout":200})",
             R"({"sid":"a","pingInterval":"300","pingTimeout":200})",
             R"({"sid":"a","pingInterval":300})",
             R"({"sid":"a","pingInterval":0,"pingTimeout":200})",
             R"({"sid":"a","pingInterval":-5,"pingTimeout":200})",
             R"({"sid":"a","pingInterval":2.5,"pingTimeout":200})",
             R"({"sid":"a","pingInterval":300,"pingTimeout":86400001})",
             R"({"sid":"a","pingInterval":300,"pingTimeout":99999999999999999999})",
         }) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(EngineIoHandshake::parse(json).has_value());
    }
}

}  // namespace
}  // namespace ludo::platform
