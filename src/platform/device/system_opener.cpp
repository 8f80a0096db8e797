/*
 * Opens web addresses by starting xdg-open as a separate process. openUrl first puts the address
 * through isOpenableUrl, and its true result means that the program started, not that a page was
 * shown.
 */
#include "platform/device/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

#include "platform/log/log.h"

extern char** environ;

namespace ludo::platform {

bool isOpenableUrl(std::string_view url) {
    const bool http = url.starts_with("http://") || url.starts_with("https://");
    if (!http) return false;
    const std::string_view rest = url.substr(url.find("//") + 2);
    if (rest.empty() || rest.front() == '/') return false;
    // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and count as control
    // characters.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

bool DesktopOpener::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        log::error("Refused to open an address that is not http(s)");
        return false;
    }
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        log::error("No browser opener available for = " + argument);
        return false;
    }
    // xdg-open hands the address over and exits; reap it without blocking the loop.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace ludo::platform
