/*
 * Runs the client with the parsed options, or exits with the parser's code.
 */
#include "app/client/client_app.h"

int main(int argc, char** argv) {
    auto parsed = ludo::app::client::parseClientOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    ludo::app::client::ClientApp app(std::move(*parsed.options));
    return app.run();
}
