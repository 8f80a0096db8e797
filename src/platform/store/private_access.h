#pragma once

#include <filesystem>
#include <string>

namespace ludo::platform {

// The data directory and the store hold the user's mobile number and sign-in
// details, so only their owner may read them: directories 0700, files 0600.
constexpr std::filesystem::perms privateDirectoryMode = std::filesystem::perms::owner_all;
constexpr std::filesystem::perms privateFileMode =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

// Creates the directory (and any missing parent) when needed and gives the
// directory itself the private mode, whether it was new or already there. Empty
// when it worked, else why not.
std::string makePrivateDirectory(const std::filesystem::path& directory);

// Creates the file empty with the private mode when it is missing, and narrows the
// mode of an existing one. Empty when it worked, else why not.
std::string makePrivateFile(const std::filesystem::path& file);

// Narrows the mode of the file when it exists; a missing file is no error.
std::string narrowExistingFile(const std::filesystem::path& file);

}  // namespace ludo::platform
