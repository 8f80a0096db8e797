#pragma once

#include <functional>

#include "online/socket_evetns.h"

namespace ludo::online {

class MatchEventHandler;
class SocketController;

// Who acts on the events of a match connection: the socket client itself and the match.
struct SocketEventReceivers {
    SocketController& socket;
    MatchEventHandler* match;  // none until the match has installed its handler
};

// One incoming event waiting for its turn: its routing code, and its route's handler
// bound to the payload its reader read when the event arrived. Empty when the event is
// routed to nobody or its argument list could not be read: it still takes its turn.
struct SocketResponse {
    SocketEvetns eventType = SocketEvetns::NULL_EVENT;
    std::function<void(SocketEventReceivers&)> handle;
};

}  // namespace ludo::online
