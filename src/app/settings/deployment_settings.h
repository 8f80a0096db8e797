#pragma once

#include <string>
#include <vector>

#include "app/settings/server_setting.h"

namespace ludo::app {

// Everything that differs between deployments: where each server lives, the two special
// account numbers, the client's version text, the authorities to trust and the request
// time-outs. Loaded once at start-up (see DeploymentSettingsLoader).
struct DeploymentSettings {
    ServerSetting account;          // account API, port 3001
    ServerSetting matchClassic;     // match server for Classic and Timer, port 3002
    ServerSetting matchMoves36;     // match server for Moves36, port 3003
    ServerSetting matchLudoEkGoti;  // match server for LudoEkGoti, port 3004
    ServerSetting tournament;       // tournament server on a host of its own, port 3003
    ServerSetting backOffice;       // PHP back office: identity documents, payment pages
    ServerSetting withdrawalA;      // PHP back office for bank withdrawals
    ServerSetting withdrawalB;      // second withdrawal back office, with a folder of its own
    ServerSetting webSite;          // public web site: pages, share link, banner picture
    ServerSetting socialGraph;      // social network's picture host

    std::string freePlayMobileNumber;
    std::string addMoneyOnlyMobileNumber;
    std::string clientVersion = "1.0";
    // PEM file of the certificate authorities to trust; empty = the system store.
    std::string caFile;
    double requestTimeoutSeconds = 15;
    double identityRequestTimeoutSeconds = 200;

    struct NamedServer {
        const char* name;
        const ServerSetting* server;
    };
    std::vector<NamedServer> servers() const;

    // True when every server is on this machine (the sandbox set-up).
    bool allServersOnLoopback() const;
    // Names of the servers that a settings file put on plain http.
    std::vector<std::string> plainHttpServers() const;
    // Logs one warning for each of them; called once at start-up.
    void logPlainHttpWarnings() const;
};

}  // namespace ludo::app
