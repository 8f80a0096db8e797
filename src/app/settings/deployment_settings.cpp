/*
 * Keeps one table of server names and pointers, which the loopback check and both plain http
 * checks walk, so that none of them has to name the fields itself.
 */
#include "app/settings/deployment_settings.h"

#include <algorithm>

#include "platform/log/log.h"

namespace ludo::app {

// The pointers aim into this object, so the list must not outlive it. A server added to the struct
// takes part in the checks below only once it has an entry here.
std::vector<DeploymentSettings::NamedServer> DeploymentSettings::servers() const {
    return {{"account", &account},           {"matchClassic", &matchClassic},
            {"matchMoves36", &matchMoves36}, {"matchLudoEkGoti", &matchLudoEkGoti},
            {"tournament", &tournament},     {"backOffice", &backOffice},
            {"withdrawalA", &withdrawalA},   {"withdrawalB", &withdrawalB},
            {"webSite", &webSite},           {"socialGraph", &socialGraph}};
}

bool DeploymentSettings::allServersOnLoopback() const {
    const auto list = servers();
    return std::all_of(list.begin(), list.end(),
                       [](const NamedServer& s) { return s.server->isLoopback(); });
}

std::vector<std::string> DeploymentSettings::plainHttpServers() const {
    std::vector<std::string> names;
    for (const auto& [name, server] : servers()) {
        if (server->isPlainHttp()) names.push_back(name);
    }
    return names;
}

void DeploymentSettings::logPlainHttpWarnings() const {
    for (const auto& [name, server] : servers()) {
        if (server->isPlainHttp()) {
            log::error(std::string("warning: ") + name + " server " + server->rootUrl() +
                       " uses plain http");
        }
    }
}

}  // namespace ludo::app
