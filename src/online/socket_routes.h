#pragma once

#include <span>
#include <string_view>

#include "online/socket_route.h"

namespace ludo::online {

// Every event a match connection binds, one row each.
std::span<const SocketRoute> socketRoutes();
// The row of `event`, or none.
const SocketRoute* findRoute(std::string_view event);

}  // namespace ludo::online
