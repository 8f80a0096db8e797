// The deployment settings loader on a whole settings file. Settings that load give a
// usable address for every server and time-outs that a request can be given.
#include "app/settings/deployment_settings_loader.h"
#include "fuzz/fuzz_input.h"
#include "platform/net/socketio/socket_io_endpoint.h"

namespace ludo::fuzz {

void fuzzOne(std::string_view input) {
    const auto loaded = app::DeploymentSettingsLoader::parse(input);
    if (!loaded.settings) {
        require(!loaded.error.empty(), "settings that do not load say why");
        return;
    }
    const app::DeploymentSettings& settings = *loaded.settings;
    for (const auto& named : settings.servers()) {
        platform::SocketIoOptions options;
        options.url = named.server->baseUrl();
        std::string error;
        require(platform::SocketIoEndpoint::fromOptions(options, error).has_value(),
                "every server's address can be connected to");
    }
    for (const double seconds :
         {settings.requestTimeoutSeconds, settings.identityRequestTimeoutSeconds}) {
        require(seconds > 0 && seconds <= app::DeploymentSettingsLoader::kLongestTimeoutSeconds,
                "a time-out is above 0 and at most the longest");
    }
    settings.allServersOnLoopback();
    settings.plainHttpServers();
}

}  // namespace ludo::fuzz
