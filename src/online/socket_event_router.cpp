/*
 * Looks up a server event's route by name and has that route's reader turn the arguments into a
 * response for the controller to queue or deliver. Events without a route yield nothing and are
 * only counted and logged.
 */
#include "online/socket_event_router.h"

#include "online/socket_routes.h"
#include "platform/log/log.h"

namespace ludo::online {

namespace {
// Enough of a name for the log line; a server may send any length.
constexpr std::size_t kNameShown = 64;
}  // namespace

std::optional<SocketEventRouter::Routed> SocketEventRouter::route(std::string_view event,
                                                                  const nlohmann::json& arguments) {
    const SocketRoute* row = findRoute(event);
    if (!row) {
        noteUnrouted(event);
        return std::nullopt;
    }
    std::optional<SocketResponse> response = row->read(arguments);
    if (!response) {
        log::error("Socket event not readable, ignored = " + std::string(event));
        // Keeps the route's code but has no handler, so a queued event still takes its turn.
        response = SocketResponse{row->code, {}};
    }
    return Routed{row->delivery, std::move(*response)};
}

void SocketEventRouter::noteUnrouted(std::string_view event) {
    ++unrouted_;
    // The count above still rises for repeated names and once 16 names are stored.
    if (logged_.size() >= kNamesLogged || logged_.contains(event)) return;
    logged_.emplace(event);
    log::error("Socket event without a route, ignored = " +
               std::string(event.substr(0, kNameShown)));
}

}  // namespace ludo::online
