/*
 * Picks the data directory from the environment, XDG_DATA_HOME before HOME, then has
 * makePrivateDirectory create and restrict it.
 */
#include "platform/store/data_directory.h"

#include <cstdlib>
#include <string_view>

#include "platform/store/private_access.h"

namespace ludo::platform {
namespace {

// An unset variable and an empty one both give an empty view, so callers need one test; an empty
// XDG_DATA_HOME is not an absolute path and falls through to HOME. The view points into the
// environment and is not a copy.
std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

}  // namespace

DataDirectory userDataDirectory() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const std::filesystem::path xdg(environment("XDG_DATA_HOME")); xdg.is_absolute()) {
        base = xdg;
    } else if (const std::string_view home = environment("HOME"); !home.empty()) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {{}, "neither XDG_DATA_HOME nor HOME names a directory"};
    }

    const std::filesystem::path directory = base / "ludo";
    if (std::string error = makePrivateDirectory(directory); !error.empty()) {
        return {{}, "cannot use " + directory.string() + " as the data directory: " + error};
    }
    return {directory, {}};
}

}  // namespace ludo::platform
