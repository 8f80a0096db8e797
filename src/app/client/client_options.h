#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ludo::app::client {

// What the command line asks of one run of the client.
struct ClientOptions {
    std::string settingsFile;   // empty: the sandbox settings shipped in config/
    std::string dataDirectory;  // empty: the user's data directory
    bool headless = false;
    std::string scriptFile;
    std::string screenshotDirectory;
    int width = 0;
    int height = 0;
    std::optional<int> offlineMatchPlayers;  // open an offline match at once
    bool autoplay = false;                   // the computer plays the user's seat too
    std::optional<std::uint64_t> seed;       // the same dice and choices on every run
    bool verbose = false;
};

struct ParsedOptions {
    std::optional<ClientOptions> options;  // empty: exit with `exitCode`
    int exitCode = 0;
};

ParsedOptions parseClientOptions(int argc, char** argv);

}  // namespace ludo::app::client
