/*
 * Turns JSON text into a complete DeploymentSettings or a single error text. parse() reads the
 * text, read() checks the root object and its keys, and readServer() fills one server for each row
 * of kServers. The helpers report a failed check by throwing Invalid, which parse() catches, so
 * the first bad setting ends the reading and half-filled settings are not returned. loadFile()
 * adds the file access and puts the path in front of an error from parse().
 */
#include "app/settings/deployment_settings_loader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace ludo::app {

namespace {

using nlohmann::json;

// A failed check: the message names the setting.
struct Invalid {
    std::string message;
};

struct ServerEntry {
    const char* name;
    ServerSetting DeploymentSettings::*member;
    int defaultPort;
};

// Drives both the set of names accepted under "servers" and the filling of the fields, so a new
// server needs a row here. A default port of 0 leaves the port out of the server's address.
constexpr ServerEntry kServers[] = {
    {"account", &DeploymentSettings::account, 3001},
    {"matchClassic", &DeploymentSettings::matchClassic, 3002},
    {"matchMoves36", &DeploymentSettings::matchMoves36, 3003},
    {"matchLudoEkGoti", &DeploymentSettings::matchLudoEkGoti, 3004},
    {"tournament", &DeploymentSettings::tournament, 3003},
    {"backOffice", &DeploymentSettings::backOffice, 0},
    {"withdrawalA", &DeploymentSettings::withdrawalA, 0},
    {"withdrawalB", &DeploymentSettings::withdrawalB, 0},
    {"webSite", &DeploymentSettings::webSite, 0},
    {"socialGraph", &DeploymentSettings::socialGraph, 0},
};

// `where` is the dotted prefix of the object being checked: with "servers.account." a misspelt
// "prot" is reported as "servers.account.prot".
void refuseUnknownKeys(const json& object, const std::set<std::string>& known,
                       const std::string& where) {
    for (const auto& item : object.items()) {
        if (!known.count(item.key()))
            throw Invalid{"unknown setting \"" + where + item.key() + "\""};
    }
}

// Only an absent key gives the fallback. A key that is present with another type, null included,
// is an error.
std::string text(const json& object, const char* key, const std::string& where,
                 std::string fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_string()) throw Invalid{"\"" + where + key + "\" must be a text"};
    return value.get<std::string>();
}

double positiveSeconds(const json& object, const char* key, double fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    const double longest = DeploymentSettingsLoader::kLongestTimeoutSeconds;
    // The type is tested first because get<double>() on a text throws an exception of the JSON
    // library, and parse() catches only Invalid. 0 is refused, 0.5 and 86400 pass, 86401 is
    // refused.
    if (!value.is_number() || !(value.get<double>() > 0 && value.get<double>() <= longest)) {
        throw Invalid{"\"" + std::string(key) +
                      "\" must be a number of seconds above 0 and at most " +
                      std::to_string(static_cast<int>(longest))};
    }
    return value.get<double>();
}

// A host name or IPv4 address of letters, digits, "." and "-", or an IPv6 address in
// brackets; nothing that could change the rest of an address.
bool isValidHost(const std::string& host) {
    if (host.empty()) return false;
    if (host.front() == '[') {
        if (host.size() < 3 || host.back() != ']') return false;
        // The search starts behind the opening bracket, so the first character outside the address
        // set has to be the closing bracket at the very end. "[::1]" finds it at 4, its last
        // index; "[::1]x]" also finds it at 4, but its last index is 6, so it is refused.
        return host.find_first_not_of("0123456789abcdefABCDEF:.", 1) == host.size() - 1;
    }
    return host.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
           std::string::npos;
}

// "" or "/folder[/folder...]" of plain path characters, without a trailing "/".
bool isValidPath(const std::string& path) {
    if (path.empty()) return true;
    // A lone "/" is refused too, being its own last character; a server without a folder has to
    // give "" or leave the key out.
    if (path.front() != '/' || path.back() == '/') return false;
    return path.find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/-._~") ==
           std::string::npos;
}

ServerSetting readServer(const json& servers, const ServerEntry& entry) {
    const std::string where = std::string("servers.") + entry.name + ".";
    if (!servers.contains(entry.name))
        throw Invalid{"\"servers." + std::string(entry.name) + "\" is missing"};
    const json& object = servers.at(entry.name);
    if (!object.is_object())
        throw Invalid{"\"servers." + std::string(entry.name) + "\" must be an object"};
    refuseUnknownKeys(object, {"scheme", "host", "port", "path"}, where);

    ServerSetting server;
    server.scheme = text(object, "scheme", where, "https");
    if (server.scheme != "https" && server.scheme != "http") {
        throw Invalid{"\"" + where + "scheme\" must be \"https\" or \"http\""};
    }
    server.host = text(object, "host", where, "");
    // An absent "host" arrives here as "", which isValidHost() refuses, so this test also makes
    // the setting mandatory.
    if (!isValidHost(server.host))
        throw Invalid{"\"" + where + "host\" must be a host name or address"};
    // The table's port stands only when the file gives none. A file cannot ask for 0, since a
    // given port must be at least 1.
    server.port = entry.defaultPort;
    if (object.contains("port")) {
        const json& port = object.at("port");
        // A port written as 3001.0 or "3001" is not an integer to the JSON library and is refused.
        // The range is tested as long long, before the narrowing to int could change a large
        // number.
        if (!port.is_number_integer() || port.get<long long>() < 1 ||
            port.get<long long>() > 65535) {
            throw Invalid{"\"" + where + "port\" must be a whole number from 1 to 65535"};
        }
        server.port = port.get<int>();
    }
    server.path = text(object, "path", where, "");
    if (!isValidPath(server.path))
        throw Invalid{"\"" + where + "path\" must be empty or like \"/folder\""};
    return server;
}

DeploymentSettings read(const json& root) {
    if (!root.is_object()) throw Invalid{"the settings must be a JSON object"};
    refuseUnknownKeys(
        root,
        {"servers", "freePlayMobileNumber", "addMoneyOnlyMobileNumber", "clientVersion", "caFile",
         "requestTimeoutSeconds", "identityRequestTimeoutSeconds"},
        "");
    if (!root.contains("servers") || !root.at("servers").is_object()) {
        throw Invalid{"\"servers\" must be an object"};
    }
    const json& servers = root.at("servers");
    std::set<std::string> names;
    for (const auto& entry : kServers) names.insert(entry.name);
    refuseUnknownKeys(servers, names, "servers.");

    // Starts with the defaults of the struct. Each fallback passed below is the field's present
    // value, so those defaults are kept in the header alone.
    DeploymentSettings settings;
    // The member pointer selects the field to fill: the "account" row writes settings.account.
    for (const auto& entry : kServers) settings.*entry.member = readServer(servers, entry);
    settings.freePlayMobileNumber =
        text(root, "freePlayMobileNumber", "", settings.freePlayMobileNumber);
    settings.addMoneyOnlyMobileNumber =
        text(root, "addMoneyOnlyMobileNumber", "", settings.addMoneyOnlyMobileNumber);
    settings.clientVersion = text(root, "clientVersion", "", settings.clientVersion);
    settings.caFile = text(root, "caFile", "", settings.caFile);
    settings.requestTimeoutSeconds =
        positiveSeconds(root, "requestTimeoutSeconds", settings.requestTimeoutSeconds);
    settings.identityRequestTimeoutSeconds = positiveSeconds(
        root, "identityRequestTimeoutSeconds", settings.identityRequestTimeoutSeconds);
    return settings;
}

}  // namespace

DeploymentSettingsLoader::Result DeploymentSettingsLoader::parse(std::string_view jsonText) {
    // The last argument turns the parser's exceptions off, so malformed text comes back as a
    // discarded value, which must be tested before use.
    const json root = json::parse(jsonText, nullptr, false);
    if (root.is_discarded()) return {std::nullopt, "settings are not valid JSON"};
    try {
        return {read(root), ""};
    } catch (const Invalid& invalid) {
        return {std::nullopt, "settings: " + invalid.message};
    }
}

DeploymentSettingsLoader::Result DeploymentSettingsLoader::loadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {std::nullopt, "cannot read settings file " + path};
    std::ostringstream content;
    content << file.rdbuf();
    Result result = parse(content.str());
    // The prefix is added to failures only; a root without "servers" then reads: path, "settings:
    // ", and the message that "servers" must be an object.
    if (!result.settings) result.error = path + ": " + result.error;
    return result;
}

}  // namespace ludo::app
