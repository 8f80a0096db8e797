/*
 * Checks what is special to the SQLite store: that values last, that opening reports errors, that
 * damaged files are replaced, and that files stay private. Each test works in its own temporary
 * directory and closes a store by letting it go out of scope before touching the file underneath.
 * Two parameterised groups share one body each: places where opening must fail, and damaged files
 * where opening must succeed with a fresh store. The difference matters when adding a case, since
 * a damaged file is moved aside while an unusable place is an error.
 */
#include "platform/store/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/store/temp_directory.h"

namespace ludo::platform {
namespace {

// A failed open is recorded without stopping the test, so callers still assert that the pointer is
// not null before using it.
std::unique_ptr<SqliteKeyValueStore> openOrFail(const std::filesystem::path& directory) {
    auto opened = SqliteKeyValueStore::open(directory);
    EXPECT_TRUE(opened.error.empty()) << opened.error;
    // The store is a member of the result, which a return statement does not move from by itself,
    // and a unique_ptr cannot be copied.
    return std::move(opened.store);
}

TEST(SqliteKeyValueStore, ValuesSurviveClosingAndReopening) {
    const testing::TempDirectory directory;
    {
        // The inner block ends the store's life, so the reopened one has to read its values from
        // disk.
        auto store = openOrFail(directory.path());
        ASSERT_NE(store, nullptr);
        store->setString("PlayerPersonalDetails", "{\"userId\":\"7\"}");
        store->setInt("firsttime4", 1);
        store->setString("gone", "x");
        // An erased key must stay erased after reopening, just as written values must stay.
        store->erase("gone");
    }
    EXPECT_TRUE(std::filesystem::exists(directory.path() / SqliteKeyValueStore::fileName));
    auto reopened = openOrFail(directory.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->getString("PlayerPersonalDetails"), "{\"userId\":\"7\"}");
    EXPECT_EQ(reopened->getInt("firsttime4"), 1);
    EXPECT_FALSE(reopened->hasKey("gone"));
}

TEST(SqliteKeyValueStore, AWriteIsCommittedWhenTheCallReturns) {
    const testing::TempDirectory directory;
    auto writer = openOrFail(directory.path());
    ASSERT_NE(writer, nullptr);
    writer->setInt("tokennumber", 2);
    // A second connection sees the value while the writer is still open: the write
    // is not waiting in any buffer of the first connection.
    auto reader = openOrFail(directory.path());
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->getInt("tokennumber"), 2);
    // Deletions have to reach the second connection as promptly as writes.
    writer->eraseAll();
    EXPECT_FALSE(reader->hasKey("tokennumber"));
}

TEST(SqliteKeyValueStore, CreatesAMissingDirectory) {
    const testing::TempDirectory directory;
    // Two levels are missing, so creating just the last one would not be enough.
    const auto nested = directory.path() / "a" / "b";
    auto store = openOrFail(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    // The stream closes when the function returns, so the bytes are in the file before the caller
    // opens it.
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

struct BadPlace {
    const char* name;
    // Sets up the obstacle under the given root and returns the directory that the test then tries
    // to open.
    std::function<std::filesystem::path(const std::filesystem::path&)> prepare;
};

class SqliteKeyValueStoreBadPlace : public ::testing::TestWithParam<BadPlace> {};

TEST_P(SqliteKeyValueStoreBadPlace, OpeningGivesAnErrorValue) {
    const testing::TempDirectory directory;
    const auto target = GetParam().prepare(directory.path());
    const auto opened = SqliteKeyValueStore::open(target);
    // Both halves are checked: no store is handed out, and the message says something. An
    // exception would fail the test as well.
    EXPECT_EQ(opened.store, nullptr);
    EXPECT_FALSE(opened.error.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Places, SqliteKeyValueStoreBadPlace,
    ::testing::Values(BadPlace{"DirectoryIsAFile",
                               [](const std::filesystem::path& root) {
                                   writeFile(root / "plain", "not a directory");
                                   return root / "plain";
                               }},
                      BadPlace{"DirectoryUnderAFile",
                               [](const std::filesystem::path& root) {
                                   writeFile(root / "plain", "not a directory");
                                   // A path below a plain file cannot be created, so the failure
                                   // comes from making the directory, not from opening the
                                   // database.
                                   return root / "plain" / "inner";
                               }},
                      BadPlace{"StoreFileIsALinkToAnotherFile",
                               [](const std::filesystem::path& root) {
                                   // Refused rather than followed to its target.
                                   writeFile(root / "elsewhere", "someone else's file");
                                   std::filesystem::create_symlink(
                                       root / "elsewhere", root / SqliteKeyValueStore::fileName);
                                   return root;
                               }},
                      BadPlace{"StoreFileIsADirectory",
                               [](const std::filesystem::path& root) {
                                   // The directory itself is fine here; what fails is opening the
                                   // store, as its file name is taken by a subdirectory.
                                   std::filesystem::create_directory(root /
                                                                     SqliteKeyValueStore::fileName);
                                   return root;
                               }}),
    [](const ::testing::TestParamInfo<BadPlace>& info) { return std::string(info.param.name); });

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The permission bits alone, for comparing with exact modes. A symbolic link would give the mode
// of its target.
std::filesystem::perms modeOf(const std::filesystem::path& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

std::filesystem::path storeFile(const std::filesystem::path& directory, const char* suffix = "") {
    // The suffix is joined to the file name as text. Using the path operator for it would name an
    // entry inside the store file instead.
    return directory / (std::string(SqliteKeyValueStore::fileName) + suffix);
}

void damageByTruncation(const std::filesystem::path& root) {
    {
        auto store = openOrFail(root);
        ASSERT_NE(store, nullptr);
        // 200 values of 500 bytes make about 100000 bytes of content, so the database spans many
        // pages and halving it cuts off real data.
        for (int i = 0; i < 200; ++i)
            store->setString("key" + std::to_string(i), std::string(500, 'v'));
        store->flush();
    }
    const auto file = storeFile(root);
    // Any leftover log could hold pages that repair the cut file, so both companions go first.
    // Removing a file that does not exist is not an error here.
    std::filesystem::remove(storeFile(root, "-wal"));
    std::filesystem::remove(storeFile(root, "-shm"));
    // The start of the file stays intact, so it still looks like a database; the damage is that
    // its second half is missing.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

struct DamagedStore {
    const char* name;
    // Leaves a broken store file in the given directory, with no connection to it still open.
    std::function<void(const std::filesystem::path&)> damage;
    // A readable database of another shape gets its journal mode set before its
    // tables are found wrong, so only its tables are kept, not every byte.
    bool keptByteForByte = true;
};

class SqliteKeyValueStoreDamaged : public ::testing::TestWithParam<DamagedStore> {};

// The damaged file is kept byte for byte under a timestamped name, a fresh empty
// store takes its place, and the user's other files are left as they were.
TEST_P(SqliteKeyValueStoreDamaged, IsMovedAsideAndAFreshStoreStarts) {
    const testing::TempDirectory directory;
    const auto& root = directory.path();
    GetParam().damage(root);
    writeFile(root / "notes.txt", "the user's own file");
    // Read before the store is opened, since opening moves the file away and puts a new one under
    // the same name.
    const std::string damagedBytes = readFile(storeFile(root));

    auto store = openOrFail(root);
    ASSERT_NE(store, nullptr);
    // The truncation case wrote this key, so its absence shows that the new store starts empty
    // rather than with rescued rows.
    EXPECT_FALSE(store->hasKey("key1"));
    store->setString("PlayerPersonalDetails", "{}");
    EXPECT_EQ(store->getString("PlayerPersonalDetails"), "{}");

    std::vector<std::string> asideNames;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        const std::string name = entry.path().filename().string();
        // The names are gathered by prefix because the time in them is that of the run and cannot
        // be known in advance.
        if (name.starts_with(std::string(SqliteKeyValueStore::fileName) + ".broken-")) {
            asideNames.push_back(name);
        }
    }
    // Exactly one entry may match. A log moved along with the store would share the prefix and be
    // counted too.
    ASSERT_EQ(asideNames.size(), 1U);
    // "store.sqlite3.broken-" then a UTC time as 20261224T170000.
    const std::string stamp =
        asideNames[0].substr(std::string(SqliteKeyValueStore::fileName).size() + 8);
    // The 8 skipped above is the length of ".broken-". What remains is 8 digits of date, a 'T' and
    // 6 digits of time, 15 characters together, so a counter at the end would fail this check.
    ASSERT_EQ(stamp.size(), 15U) << asideNames[0];
    EXPECT_EQ(stamp[8], 'T');
    EXPECT_EQ(stamp.find_first_not_of("0123456789T"), std::string::npos);
    if (GetParam().keptByteForByte) {
        // Comparing inside EXPECT_TRUE keeps a failure from printing the full contents of both
        // files.
        EXPECT_TRUE(readFile(root / asideNames[0]) == damagedBytes);
    } else {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((root / asideNames[0]).c_str(), &db), SQLITE_OK);
        // The statement cannot be prepared unless the table and its "id" column exist, so success
        // shows that the foreign table was kept, even though it has no rows.
        EXPECT_EQ(sqlite3_exec(db, "SELECT id FROM entries;", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_EQ(readFile(root / "notes.txt"), "the user's own file");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SqliteKeyValueStoreDamaged,
    ::testing::Values(DamagedStore{"Truncated", damageByTruncation},
                      DamagedStore{"NotADatabase",
                                   [](const std::filesystem::path& root) {
                                       // Longer than a database header and without the text that
                                       // SQLite expects at the start, so the file is rejected for
                                       // its content and not for its size.
                                       writeFile(storeFile(root), std::string(8192, '\x5a') +
                                                                      "this is not a database");
                                   }},
                      DamagedStore{"ForeignTable",
                                   [](const std::filesystem::path& root) {
                                       // Another program's database in the same place, with a
                                       // table of the same name but another shape.
                                       sqlite3* db = nullptr;
                                       // Opening creates the database file, and the statement
                                       // after it gives it the foreign table. It is closed before
                                       // the test opens the store.
                                       sqlite3_open(storeFile(root).c_str(), &db);
                                       sqlite3_exec(db, "CREATE TABLE entries (id INTEGER);",
                                                    nullptr, nullptr, nullptr);
                                       sqlite3_close(db);
                                   },
                                   false}),
    [](const ::testing::TestParamInfo<DamagedStore>& info) {
        return std::string(info.param.name);
    });

TEST(SqliteKeyValueStore, ANewDirectoryAndStoreAreReadableByTheOwnerOnly) {
    const testing::TempDirectory directory;
    // The directory must not exist yet: its mode is then decided by the store and not by the
    // temporary directory.
    const auto nested = directory.path() / "data";
    auto store = openOrFail(nested);
    ASSERT_NE(store, nullptr);
    // A write is needed before the checks below, because the write-ahead log comes into being with
    // it.
    store->setString("PlayerPersonalDetails", "{}");
    EXPECT_EQ(modeOf(nested), std::filesystem::perms::owner_all);
    const auto ownerReadWrite =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    EXPECT_EQ(modeOf(storeFile(nested)), ownerReadWrite);
    // The write-ahead log made by the write above takes the store file's mode.
    ASSERT_TRUE(std::filesystem::exists(storeFile(nested, "-wal")));
    EXPECT_EQ(modeOf(storeFile(nested, "-wal")), ownerReadWrite);
}

TEST(SqliteKeyValueStore, AnOpenStoreMadeByAnOlderClientBecomesPrivateAndKeepsItsValues) {
    const testing::TempDirectory directory;
    const auto& root = directory.path();
    {
        // The store is made and closed first, so that the modes changed below belong to files that
        // already hold data.
        auto store = openOrFail(root);
        ASSERT_NE(store, nullptr);
        store->setString("PlayerPersonalDetails", "{\"userId\":\"7\"}");
    }
    const auto worldReadable =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
        std::filesystem::perms::group_read | std::filesystem::perms::others_read;
    // Gives the directory and the files wider modes, as if created without restrictions. Reopening
    // has to tighten them.
    std::filesystem::permissions(
        root, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // The companions may be gone after a clean close, and changing the mode of a missing file
        // would throw.
        if (std::filesystem::exists(storeFile(root, suffix)))
            std::filesystem::permissions(storeFile(root, suffix), worldReadable);
    }

    auto reopened = openOrFail(root);
    ASSERT_NE(reopened, nullptr);
    // Tightening the modes must not be mistaken for damage: the old value is still there, so the
    // store was not replaced.
    EXPECT_EQ(reopened->getString("PlayerPersonalDetails"), "{\"userId\":\"7\"}");
    EXPECT_EQ(modeOf(root), std::filesystem::perms::owner_all);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // Which companions exist depends on the state of the journal, so the check covers those
        // that are present.
        if (!std::filesystem::exists(storeFile(root, suffix))) continue;
        EXPECT_EQ(modeOf(storeFile(root, suffix)),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << suffix;
    }
}

}  // namespace
}  // namespace ludo::platform
