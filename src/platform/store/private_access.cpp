/*
 * Creates directories and files with owner-only modes, or resets the mode of those already there.
 * Each function returns an empty string on success and otherwise a message naming the path and the
 * reason.
 */
#include "platform/store/private_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ludo::platform {
namespace {

std::string failure(const std::string& what, const std::filesystem::path& path,
                    const std::error_code& code) {
    return "cannot " + what + " " + path.string() + ": " + code.message();
}

}  // namespace

std::string makePrivateDirectory(const std::filesystem::path& directory) {
    std::error_code code;
    std::filesystem::create_directories(directory, code);
    if (code) return failure("create", directory, code);
    if (!std::filesystem::is_directory(directory, code)) {
        return directory.string() + " is not a directory";
    }
    // Replaces the whole mode instead of adding to it, so group and other permissions on an
    // existing directory are removed.
    std::filesystem::permissions(directory, privateDirectoryMode,
                                 std::filesystem::perm_options::replace, code);
    if (code) return failure("restrict", directory, code);
    return {};
}

std::string makePrivateFile(const std::filesystem::path& file) {
    // O_NOFOLLOW: a link planted in the data directory is not followed to another file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(privateFileMode));
    if (fd < 0) return failure("create", file, std::error_code(errno, std::generic_category()));
    // The mode given to open applies only to a file it creates, so an existing file gets its mode
    // here. Working on the descriptor changes the very file that was opened, even if its name has
    // since been given to another.
    const int changed = ::fchmod(fd, static_cast<mode_t>(privateFileMode));
    // close may overwrite errno, so the reason is saved first.
    const int changeError = errno;
    ::close(fd);
    if (changed != 0) {
        return failure("restrict", file, std::error_code(changeError, std::generic_category()));
    }
    return {};
}

std::string narrowExistingFile(const std::filesystem::path& file) {
    std::error_code code;
    // Setting permissions by path would follow a link, so the link itself is examined first; this
    // also finds a dangling one.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, code);
    if (!std::filesystem::exists(status)) return {};
    // A link planted in the data directory is not followed to another file.
    if (std::filesystem::is_symlink(status)) return file.string() + " is a link";
    std::filesystem::permissions(file, privateFileMode, std::filesystem::perm_options::replace,
                                 code);
    if (code) return failure("restrict", file, code);
    return {};
}

}  // namespace ludo::platform
