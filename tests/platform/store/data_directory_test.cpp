/*
 * Checks which directory is chosen for the user's data, that it is created, and that its
 * permissions are private. The choice depends on XDG_DATA_HOME and HOME, so the tests point these
 * at temporary directories through a guard that restores them. The environment belongs to the
 * whole process, which means these tests must not run in parallel threads of one process.
 */
#include "platform/store/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/store/temp_directory.h"

namespace ludo::platform {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnvironment {
  public:
    // Keeps the name as a bare pointer, so it must outlive the object; the callers pass string
    // literals. A value of nullopt clears the variable, while an empty string sets it to empty,
    // and the fallback test needs both cases.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // A variable that was not set before is removed again rather than left empty.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, UsesAnAbsoluteXdgDataHomeAndCreatesIt) {
    const testing::TempDirectory root;
    const ScopedEnvironment xdg("XDG_DATA_HOME", (root.path() / "xdg").string());
    // HOME names a different, equally usable place, so the expected path shows that XDG_DATA_HOME
    // wins. The guards are declared after the directory and so are undone before it is removed.
    const ScopedEnvironment home("HOME", (root.path() / "home").string());
    const DataDirectory directory = userDataDirectory();
    EXPECT_TRUE(directory.error.empty()) << directory.error;
    EXPECT_EQ(directory.path, root.path() / "xdg" / "ludo");
    EXPECT_TRUE(std::filesystem::is_directory(directory.path));
}

TEST(DataDirectory, FallsBackToHomeWhenXdgDataHomeIsUnsetEmptyOrRelative) {
    for (const std::optional<std::string>& xdgValue :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/dir")}) {
        // A new root for each value, so that a directory made in one round cannot hide a failure
        // to create it in the next.
        const testing::TempDirectory root;
        const ScopedEnvironment xdg("XDG_DATA_HOME", xdgValue);
        const ScopedEnvironment home("HOME", root.path().string());
        const DataDirectory directory = userDataDirectory();
        EXPECT_TRUE(directory.error.empty()) << directory.error;
        EXPECT_EQ(directory.path, root.path() / ".local" / "share" / "ludo");
        EXPECT_TRUE(std::filesystem::is_directory(directory.path));
    }
}

TEST(DataDirectory, IsReadableByTheOwnerOnlyWhenNewAndWhenAlreadyThere) {
    const testing::TempDirectory root;
    const ScopedEnvironment xdg("XDG_DATA_HOME", root.path().string());
    const auto existing = root.path() / "ludo";
    // The order matters: the first round creates the directory, and the second loosens the
    // permissions of that same directory before asking again.
    for (const bool alreadyThere : {false, true}) {
        if (alreadyThere) {
            // As left by an older client: readable by everyone.
            std::filesystem::permissions(existing, std::filesystem::perms::owner_all |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::group_exec |
                                                       std::filesystem::perms::others_read |
                                                       std::filesystem::perms::others_exec);
        }
        const DataDirectory directory = userDataDirectory();
        ASSERT_TRUE(directory.error.empty()) << directory.error;
        // Compares the full permission bits, so a leftover group or other bit fails the check, as
        // does a missing owner bit.
        EXPECT_EQ(
            std::filesystem::status(directory.path).permissions() & std::filesystem::perms::mask,
            std::filesystem::perms::owner_all)
            << (alreadyThere ? "already there" : "new");
    }
}

TEST(DataDirectory, ReportsAnErrorWhenNoBaseIsKnown) {
    // With both variables cleared there is nothing to build a path from, and the result is an
    // error instead of a guess.
    const ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
    const ScopedEnvironment home("HOME", std::nullopt);
    const DataDirectory directory = userDataDirectory();
    EXPECT_TRUE(directory.path.empty());
    EXPECT_FALSE(directory.error.empty());
}

TEST(DataDirectory, ReportsAnErrorWhenThePlaceIsAFile) {
    const testing::TempDirectory root;
    // A plain file takes the name that the directory would need. HOME is left alone here, so the
    // empty path below also shows that there is no silent fallback to it.
    std::ofstream(root.path() / "ludo") << "in the way";
    const ScopedEnvironment xdg("XDG_DATA_HOME", root.path().string());
    const DataDirectory directory = userDataDirectory();
    EXPECT_TRUE(directory.path.empty());
    EXPECT_FALSE(directory.error.empty());
}

}  // namespace
}  // namespace ludo::platform
