#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/socketio/child_process.h"

namespace ludo::platform {

// tests/fixtures/sio/server.js in a Node process of its own, on a free port.
class SioTestServer {
  public:
    // Empty if Node did not start or never said which port it listens on.
    static std::unique_ptr<SioTestServer> start(const std::vector<std::string>& arguments = {});

    int port() const { return port_; }
    // "<scheme>://<host>:<port>/socket.io/".
    std::string url(const std::string& scheme = "http",
                    const std::string& host = "127.0.0.1") const;
    void kill() { process_.kill(); }

  private:
    SioTestServer(ChildProcess process, int port) : process_(std::move(process)), port_(port) {}

    ChildProcess process_;
    int port_;
};

}  // namespace ludo::platform
