/*
 * Launches the Node server script and learns its port from the first line it prints. A failure on
 * the way returns null, and leaving the function then destroys the process object, which kills the
 * program.
 */
#include "platform/net/socketio/sio_test_server.h"

#include <charconv>
#include <chrono>
#include <string_view>

namespace ludo::platform {

std::unique_ptr<SioTestServer> SioTestServer::start(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {"node", LUDO_SOURCE_ROOT "/tests/fixtures/sio/server.js",
                                     "--exit-with-stdin"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto process = ChildProcess::start(argv);
    if (!process) return nullptr;
    const auto line = process->readLine(std::chrono::seconds(20));
    constexpr std::string_view kPrefix = "listening ";
    if (!line || !line->starts_with(kPrefix)) return nullptr;
    int port = 0;
    const char* digits = line->data() + kPrefix.size();
    // For "listening 4321" the digits start after ten characters. Text behind the number is
    // ignored, as only the error code and the sign are checked.
    if (std::from_chars(digits, line->data() + line->size(), port).ec != std::errc() || port <= 0)
        return nullptr;
    return std::unique_ptr<SioTestServer>(new SioTestServer(std::move(*process), port));
}

std::string SioTestServer::url(const std::string& scheme, const std::string& host) const {
    return scheme + "://" + host + ":" + std::to_string(port_) + "/socket.io/";
}

}  // namespace ludo::platform
