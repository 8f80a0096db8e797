#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "online/socket_route.h"

namespace ludo::online {

// Turns a server event into the response its route names, reading the argument list once.
// An event without a route is counted, and logged the first time its name arrives (for the
// first `kNamesLogged` names, so that a server inventing names cannot flood the log).
class SocketEventRouter {
  public:
    static constexpr std::size_t kNamesLogged = 16;

    struct Routed {
        Delivery delivery;
        SocketResponse response;
    };
    // None when the event has no route. An argument list its reader refuses is logged and
    // gives a response that does nothing, in the event's place.
    std::optional<Routed> route(std::string_view event, const nlohmann::json& arguments);
    // Events without a route since the router was made.
    std::size_t unrouted() const { return unrouted_; }

  private:
    void noteUnrouted(std::string_view event);

    std::set<std::string, std::less<>> logged_;
    std::size_t unrouted_ = 0;
};

}  // namespace ludo::online
