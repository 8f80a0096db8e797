#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <type_traits>

#include "online/socket_response.h"

namespace ludo::online {

// Whether an event waits for the 0.2 s pump or is handled as it arrives.
enum class Delivery { Queued, AtOnce };

// One row of the route table: the event's wire name, its routing code, how it is
// delivered, and its reader bound to its handler. The argument list is read once, when
// the event arrives; the handler gets the record.
struct SocketRoute {
    std::string_view event;
    SocketEvetns code = SocketEvetns::NULL_EVENT;
    Delivery delivery = Delivery::Queued;
    // Empty when the argument list cannot be read.
    std::function<std::optional<SocketResponse>(const nlohmann::json& arguments)> read;
};

namespace route_detail {
template <typename Receiver>
Receiver* receiverOf(SocketEventReceivers& to) {
    if constexpr (std::is_same_v<Receiver, SocketController>) {
        return &to.socket;
    } else {
        static_assert(std::is_same_v<Receiver, MatchEventHandler>,
                      "an event goes to the socket client or to the match");
        return to.match;
    }
}
}  // namespace route_detail

// A row whose handler takes what its reader reads; a handler of another record does not
// compile.
template <typename Receiver, typename Payload>
SocketRoute route(std::string_view event, SocketEvetns code, Delivery delivery,
                  std::optional<Payload> (*reader)(const nlohmann::json&),
                  void (Receiver::*handler)(const Payload&)) {
    auto read = [code, reader,
                 handler](const nlohmann::json& arguments) -> std::optional<SocketResponse> {
        std::optional<Payload> payload = reader(arguments);
        if (!payload) return std::nullopt;
        return SocketResponse{code,
                              [handler, payload = std::move(*payload)](SocketEventReceivers& to) {
                                  Receiver* receiver = route_detail::receiverOf<Receiver>(to);
                                  if (receiver) (receiver->*handler)(payload);
                              }};
    };
    return {event, code, delivery, std::move(read)};
}

// A row whose handler needs nothing from the argument list.
template <typename Receiver>
SocketRoute route(std::string_view event, SocketEvetns code, Delivery delivery,
                  void (Receiver::*handler)()) {
    auto read = [code, handler](const nlohmann::json&) -> std::optional<SocketResponse> {
        return SocketResponse{code, [handler](SocketEventReceivers& to) {
                                  Receiver* receiver = route_detail::receiverOf<Receiver>(to);
                                  if (receiver) (receiver->*handler)();
                              }};
    };
    return {event, code, delivery, std::move(read)};
}

// A row of an event that nobody acts on; a queued one still takes its turn of the pump.
SocketRoute ignored(std::string_view event, SocketEvetns code, Delivery delivery);

}  // namespace ludo::online
