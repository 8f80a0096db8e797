#include "app/settings/server_setting.h"

namespace ludo::app {

std::string ServerSetting::rootUrl() const {
    std::string url = scheme + "://" + host;
    if (port != 0) url += ":" + std::to_string(port);
    return url;
}

std::string ServerSetting::baseUrl() const { return rootUrl() + path; }

bool ServerSetting::isLoopback() const {
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

}  // namespace ludo::app
