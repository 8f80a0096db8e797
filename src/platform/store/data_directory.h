#pragma once

#include <filesystem>
#include <string>

namespace ludo::platform {

struct DataDirectory {
    std::filesystem::path path;  // empty when no directory could be had
    std::string error;           // why, when it could not
};

// The user's data directory of the client: "$XDG_DATA_HOME/ludo/" when that variable
// holds an absolute path, else "~/.local/share/ludo/"; created when missing and
// made private to the user (0700) even when it was already there. A
// directory given on the command line replaces this and is the caller's business.
DataDirectory userDataDirectory();

}  // namespace ludo::platform
