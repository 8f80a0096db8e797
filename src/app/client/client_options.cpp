/*
 * Turns the command line into ClientOptions with CLI11. Each option is bound to a field of one
 * local struct, so parsing writes the fields directly and an option that is absent leaves its
 * field at the default. Values are checked during the parse, and the caller gets either the filled
 * options or none plus an exit code.
 */
#include "app/client/client_options.h"

#include <CLI/CLI.hpp>

namespace ludo::app::client {

ParsedOptions parseClientOptions(int argc, char** argv) {
    ClientOptions options;
    CLI::App app{"Ludo: play online, against the computer or with friends on one device"};
    app.add_option("--settings", options.settingsFile, "Deployment settings file (JSON)")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataDirectory, "Folder of the client's stored records");
    app.add_flag("--headless", options.headless, "Render into memory: no window, no audio device");
    app.add_option("--script", options.scriptFile, "Run a script of taps and checks, then exit")
        ->check(CLI::ExistingFile);
    app.add_option("--screenshot-dir", options.screenshotDirectory, "Where script screenshots go");
    app.add_option("--width", options.width, "Window width (or headless picture width)")
        ->check(CLI::Range(0, 8192));
    app.add_option("--height", options.height, "Window height (or headless picture height)")
        ->check(CLI::Range(0, 8192));
    app.add_option("--offline-match", options.offlineMatchPlayers,
                   "Open an offline match against the computer")
        ->check(CLI::Range(2, 4));
    app.add_flag("--autoplay", options.autoplay, "The computer plays the user's seat too");
    app.add_option("--seed", options.seed,
                   "Seed of the dice and the computer's choices (reproducible runs)");
    app.add_flag("-v,--verbose", options.verbose, "Log information lines as well as errors");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as a ParseError too. `exit` prints the help text or the error and
        // returns the process code, which is 0 for help, so empty options with code 0 mean a
        // normal early end.
        return {std::nullopt, app.exit(e)};
    }
    return {options, 0};
}

}  // namespace ludo::app::client
