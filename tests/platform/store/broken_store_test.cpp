/*
 * Checks how a broken store file is renamed out of the way, using real files in a temporary
 * directory. The time is passed in as a fixed value, so the tests can spell out the exact new
 * name. They cover the file with its write-ahead log, repeated calls within the same second, and a
 * file that does not exist.
 */
#include "platform/store/broken_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/temp_directory.h"

namespace ludo::platform {
namespace {

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 2026-12-24 17:00:00 UTC.
const auto christmasEve = std::chrono::system_clock::from_time_t(1798131600);

TEST(BrokenStore, MovesTheFileAndItsLogsUnderATimestampedName) {
    const testing::TempDirectory directory;
    const auto file = directory.path() / "store.sqlite3";
    writeFile(file, "main");
    // Only the "-wal" companion is made. The missing "-shm" must neither cause an error nor appear
    // under the new name.
    writeFile(file.string() + "-wal", "log");
    writeFile(directory.path() / "other", "kept");

    const SetAside aside = setAsideBrokenStore(file, christmasEve);
    ASSERT_TRUE(aside.error.empty()) << aside.error;
    EXPECT_EQ(aside.moved, directory.path() / "store.sqlite3.broken-20261224T170000");
    EXPECT_EQ(readFile(aside.moved), "main");
    EXPECT_EQ(readFile(aside.moved.string() + "-wal"), "log");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_FALSE(std::filesystem::exists(aside.moved.string() + "-shm"));
    EXPECT_EQ(readFile(directory.path() / "other"), "kept");
}

TEST(BrokenStore, NeverOverwritesAnEarlierBrokenStoreOfTheSameSecond) {
    const testing::TempDirectory directory;
    const auto file = directory.path() / "store.sqlite3";
    const std::string base = (directory.path() / "store.sqlite3.broken-20261224T170000").string();
    // The same path and time in each round ask for the same name three times. The first round gets
    // the plain name, the later ones ".2" and ".3", and reading the contents back shows that no
    // earlier file was replaced.
    for (const char* round : {"first", "second", "third"}) {
        writeFile(file, round);
        ASSERT_TRUE(setAsideBrokenStore(file, christmasEve).error.empty());
    }
    EXPECT_EQ(readFile(base), "first");
    EXPECT_EQ(readFile(base + ".2"), "second");
    EXPECT_EQ(readFile(base + ".3"), "third");
}

TEST(BrokenStore, AMissingFileIsAnError) {
    const testing::TempDirectory directory;
    const SetAside aside = setAsideBrokenStore(directory.path() / "store.sqlite3", christmasEve);
    // Failure is reported as a value: an empty path together with a non-empty message.
    EXPECT_TRUE(aside.moved.empty());
    EXPECT_FALSE(aside.error.empty());
}

}  // namespace
}  // namespace ludo::platform
