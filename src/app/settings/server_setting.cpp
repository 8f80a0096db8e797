/*
 * Builds a server's address texts and tells whether its host is this machine; baseUrl() extends
 * rootUrl() by the folder.
 */
#include "app/settings/server_setting.h"

namespace ludo::app {

std::string ServerSetting::rootUrl() const {
    std::string url = scheme + "://" + host;
    if (port != 0) url += ":" + std::to_string(port);
    return url;
}

std::string ServerSetting::baseUrl() const {
    return rootUrl() + path;
}

bool ServerSetting::isLoopback() const {
    // Digits and dots only, so that a host name such as "127.example.com" does not count as a
    // loopback address.
    const bool ipv4 = !host.empty() && host.find_first_not_of("0123456789.") == std::string::npos;
    return host == "localhost" || host == "[::1]" || (ipv4 && host.rfind("127.", 0) == 0);
}

}  // namespace ludo::app
