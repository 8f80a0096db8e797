/*
 * Hooks a client's four callbacks so that each one adds to a public field, which tests can poll
 * while the loop runs.
 */
#include "platform/net/socketio/client_recorder.h"

namespace ludo::platform {

ClientRecorder::ClientRecorder(SocketIoClient& client) {
    // The handlers capture `this`, so the recorder must stay at its address for as long as the
    // client can call them.
    client.onConnect([this] { ++connects; });
    client.onError([this](const std::string& message) { errors.push_back(message); });
    client.onDisconnect([this](const std::string& reason) { disconnects.push_back(reason); });
    client.onEvent([this](const std::string& name, const nlohmann::ordered_json& args) {
        events.emplace_back(name, args);
    });
}

std::vector<nlohmann::ordered_json> ClientRecorder::argsOf(const std::string& name) const {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& [eventName, args] : events) {
        if (eventName == name) found.push_back(args);
    }
    return found;
}

}  // namespace ludo::platform
