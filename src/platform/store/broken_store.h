#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace ludo::platform {

struct SetAside {
    std::filesystem::path moved;  // where the store file went; empty when it could not move
    std::string error;            // why, when it could not
};

// Moves a store file that cannot be opened out of the way, to
// "<file>.broken-<UTC time as 20261224T170000>" next to it, so that a fresh store
// can take its place and the old one stays for a look later. Its write-ahead log
// and shared-memory files go along under the same new name ("<moved>-wal",
// "<moved>-shm"), where SQLite finds them when the moved file is opened. A name
// already taken is never overwritten: ".2", ".3", … is added instead. Nothing else
// in the directory is touched.
SetAside setAsideBrokenStore(const std::filesystem::path& file,
                             std::chrono::system_clock::time_point now);

}  // namespace ludo::platform
