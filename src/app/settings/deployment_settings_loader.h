#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/settings/deployment_settings.h"

namespace ludo::app {

// Reads deployment settings from JSON:
//
//   { "servers": { "account": { "scheme": "https", "host": "api.example.com", "port": 3001 },
//                  ... one entry for each name of DeploymentSettings::servers() ... },
//     "freePlayMobileNumber": "", "addMoneyOnlyMobileNumber": "", "clientVersion": "1.0",
//     "caFile": "", "requestTimeoutSeconds": 15, "identityRequestTimeoutSeconds": 200 }
//
// Every server needs a host. "scheme" defaults to "https" and only "http" or "https" is
// accepted; "port" defaults to the server's documented port (none for the back offices,
// the web site and the picture host); "path" is an optional leading folder. Everything
// else is optional. Unknown keys are refused so that a misspelt setting is not ignored.
class DeploymentSettingsLoader {
  public:
    struct Result {
        std::optional<DeploymentSettings> settings;
        std::string error;  // set when `settings` is empty
    };

    // Time-outs are refused beyond a day: they are turned into whole milliseconds, and a
    // longer wait would be a mistake anyway.
    static constexpr double kLongestTimeoutSeconds = 24 * 60 * 60;

    static Result parse(std::string_view jsonText);
    static Result loadFile(const std::string& path);
};

}  // namespace ludo::app
