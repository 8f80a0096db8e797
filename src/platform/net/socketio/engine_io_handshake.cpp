/*
 * Turns the open packet's JSON into a handshake or nothing: one missing, mistyped or out-of-range
 * field rejects the whole, and no default fills in.
 */
#include "platform/net/socketio/engine_io_handshake.h"

#include <nlohmann/json.hpp>

namespace ludo::platform {
namespace {

// 86,400,000 ms; the cap also keeps the sum of both intervals far from overflow.
constexpr std::int64_t kLongestIntervalMs = 24 * 60 * 60 * 1000;

std::optional<std::chrono::milliseconds> interval(const nlohmann::json& open, const char* key) {
    const auto it = open.find(key);
    if (it == open.end() || !it->is_number_integer()) return std::nullopt;
    // An unsigned value above the signed range turns negative here and fails the next check.
    const auto ms = it->get<std::int64_t>();
    if (ms <= 0 || ms > kLongestIntervalMs) return std::nullopt;
    return std::chrono::milliseconds(ms);
}

}  // namespace

std::optional<EngineIoHandshake> EngineIoHandshake::parse(std::string_view json) {
    // With exceptions off, malformed text yields a discarded value, which is not an object.
    const auto open = nlohmann::json::parse(json, nullptr, false);
    if (!open.is_object()) return std::nullopt;
    const auto sid = open.find("sid");
    if (sid == open.end() || !sid->is_string() || sid->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    const auto pingInterval = interval(open, "pingInterval");
    const auto pingTimeout = interval(open, "pingTimeout");
    if (!pingInterval || !pingTimeout) return std::nullopt;
    return EngineIoHandshake{sid->get<std::string>(), *pingInterval, *pingTimeout};
}

}  // namespace ludo::platform
