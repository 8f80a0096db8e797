/*
 * Renames a store file and its SQLite companions to an unused name beside it. The name is settled
 * first, by testing time-stamped candidates against the disk; then the main file moves, and after
 * it each companion that exists. A failed rename comes back as text, together with the new path if
 * the main file had already moved.
 */
#include "platform/store/broken_store.h"

#include <array>
#include <ctime>
#include <system_error>

namespace ludo::platform {
namespace {

constexpr std::array<const char*, 2> companionSuffixes{"-wal", "-shm"};

std::string compactUtcTime(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%S", &parts);
    return std::string(text.data(), length);
}

// Looks at the link itself and not its target, so a dangling link also counts as taken; a rename
// would replace it.
bool taken(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// The companions' names must be free as well, because they are moved under the same new name.
bool nameIsFree(const std::filesystem::path& moved) {
    if (taken(moved)) return false;
    for (const char* suffix : companionSuffixes) {
        if (taken(moved.string() + suffix)) return false;
    }
    return true;
}

std::filesystem::path freeName(const std::filesystem::path& file, const std::string& stamp) {
    const std::string base = file.string() + ".broken-" + stamp;
    std::filesystem::path candidate = base;
    for (int number = 2; !nameIsFree(candidate); ++number) {
        candidate = base + "." + std::to_string(number);
    }
    return candidate;
}

}  // namespace

SetAside setAsideBrokenStore(const std::filesystem::path& file,
                             std::chrono::system_clock::time_point now) {
    const std::filesystem::path moved = freeName(file, compactUtcTime(now));
    std::error_code code;
    std::filesystem::rename(file, moved, code);
    // Nothing has moved at this point, so the companions stay beside the file they belong to.
    if (code) return {{}, "cannot move " + file.string() + " aside: " + code.message()};
    for (const char* suffix : companionSuffixes) {
        const std::filesystem::path companion = file.string() + suffix;
        if (!taken(companion)) continue;
        std::filesystem::rename(companion, moved.string() + suffix, code);
        if (code) {
            return {moved, "cannot move " + companion.string() + " aside: " + code.message()};
        }
    }
    return {moved, {}};
}

}  // namespace ludo::platform
