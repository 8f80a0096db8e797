#pragma once

#include "platform/net/http/reachability.h"

namespace ludo::platform {

// Asks the operating system for its network interfaces. The device counts as connected
// when an interface other than loopback is up, running and has an IPv4 or IPv6 address.
// When every server the client talks to lives on this machine (`loopbackServers`), an
// up loopback interface is enough: that is the route those servers are reached by, and
// the sandbox set-up must keep working on a machine with no other network.
class InterfaceReachability final : public Reachability {
  public:
    explicit InterfaceReachability(bool loopbackServers) : loopbackServers_(loopbackServers) {}
    bool isInternetAvailable() const override;

  private:
    bool loopbackServers_;
};

}  // namespace ludo::platform
