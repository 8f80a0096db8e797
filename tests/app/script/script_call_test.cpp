// `call FILE ARG…`: scripts that run other scripts, written to a folder of their own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/script/login_screen.h"

namespace ludo::app::script {
namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// A folder that holds the scripts of one case and goes with it.
class ScriptFolder {
  public:
    // `mkdtemp` replaces the X's in place, hence the writable string. `path_` is set once the
    // folder exists and stays empty otherwise, which the parameterised test asserts against.
    explicit ScriptFolder(const Files& files) {
        std::string pattern = (fs::path(::testing::TempDir()) / "ludo-script-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
        for (const auto& [name, text] : files) {
            // Names may hold folders, as in steps/sign_in.txt, and opening a file for writing does
            // not create them.
            fs::create_directories((path_ / name).parent_path());
            std::ofstream(path_ / name) << text;
        }
    }
    ~ScriptFolder() {
        // With an error code a failed removal is reported, not thrown; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    ScriptFolder(const ScriptFolder&) = delete;
    ScriptFolder& operator=(const ScriptFolder&) = delete;

    const fs::path& path() const { return path_; }
    // `text` with each "{dir}" replaced by the folder.
    std::string expand(std::string text) const {
        for (std::size_t at = text.find("{dir}"); at != std::string::npos;
             at = text.find("{dir}", at)) {
            text.replace(at, 5, path_.string());
        }
        return text;
    }

  private:
    fs::path path_;
};

// Nine scripts, each calling the next: one call deeper than calls may nest.
Files chainOfNine() {
    Files files;
    // 1.txt calls 2.txt and so on to 9.txt, which calls 10.txt. Calling 1.txt is depth 1, so 8.txt
    // stands at depth 8 and its call of 9.txt is refused. The later files exist so that the
    // failure cannot be a missing file.
    for (int n = 1; n <= 9; ++n)
        files.emplace_back(std::to_string(n) + ".txt", "call " + std::to_string(n + 1) + ".txt\n");
    files.emplace_back("10.txt", "dump\n");
    return files;
}

// A back key, then sixteen calls of `file`: with the key, more than 16 MiB of lines when
// the file holds 1 MiB.
std::string sixteenCallsOf(const std::string& file) {
    std::string script = "key back\n";
    for (int n = 0; n < 16; ++n) script += "call " + file + "\n";
    return script;
}

struct CallCase {
    // Also becomes the end of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    Files files;
    std::string script;
    // Counted from 1 in the outermost script, even when the line that failed is in a called file.
    std::optional<int> failedLine;  // none when the script passes
    std::vector<std::string> output;
    const char* typed;  // what the mobile field holds at the end
    // Back keys that took effect. A 0 for a script that starts with `key back` shows that it was
    // refused before a line ran.
    int backs;
};

// GoogleTest finds this through the argument's type and prints the name; without it a failure
// would dump the bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* out) {
    *out << c.name;
}

class ScriptCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(ScriptCall, RunsTheCalledScriptWithItsArgumentsOrReportsWhereItFailed) {
    const CallCase& c = GetParam();
    const ScriptFolder folder(c.files);
    ASSERT_FALSE(folder.path().empty());
    LoginScreen screen;
    ScriptRecord run;
    const auto runner = runScript(screen, run, c.script, folder.path());
    EXPECT_EQ(runner->failedLine(), c.failedLine) << run.out.str();
    // A script that does not load is not started, so a missing exit code counts as a failure here.
    EXPECT_EQ(runner->exitCode().value_or(1), c.failedLine ? 1 : 0) << run.out.str();
    for (const std::string& expected : c.output) {
        EXPECT_NE(run.out.str().find(folder.expand(expected)), std::string::npos)
            << folder.expand(expected) << "\n"
            << run.out.str();
    }
    EXPECT_EQ(screen.mobile->input->text, c.typed);
    EXPECT_EQ(screen.backs, c.backs);
}

const Files kSignIn = {{"steps/sign_in.txt",
                        "# $1 the number, $2 the button, $3 the greeting\n"
                        "tap Bg/Mobile\ntype \"$1\"\ntap-text \"$2\"\nwait-for \"$3\" 2\n"}};

// Passing runs count the commands of called files but not the calls: four in the sign-in file and
// one `key back` make 5. In the second case `$2` is empty and leaves a blank line, so `tap` and
// `type` make 2. Goodbye fails while running, so the first `key back` and the typing have happened
// and the last key has not. The refusals after it come while loading and leave the field empty and
// the back count at 0.
INSTANTIATE_TEST_SUITE_P(
    Calls, ScriptCall,
    ::testing::Values(
        CallCase{"ArgumentsReachTheCalledScript",
                 kSignIn,
                 "call steps/sign_in.txt 98765 Login \"back, Ravi\"\nkey back\n",
                 std::nullopt,
                 {"script passed: 5 commands"},
                 "98765",
                 1},
        CallCase{"ACalledScriptCallsRelativeToItsOwnFolder",
                 {{"steps/sign_in.txt", "tap Bg/Mobile\ncall number.txt $1 \"\"\n"},
                  {"steps/number.txt", "type $1\n$2\n"}},
                 "call steps/sign_in.txt 42\n",
                 std::nullopt,
                 {"script passed: 2 commands"},
                 "42",
                 0},
        CallCase{"AFailingLineNamesItsFileAndTheCallersLine",
                 kSignIn,
                 "key back\ncall steps/sign_in.txt 98765 Login Goodbye\nkey back\n",
                 2,
                 {"script line 2 failed: call steps/sign_in.txt 98765 Login Goodbye\n"
                  "  in {dir}/steps/sign_in.txt line 5: wait-for \"Goodbye\" 2\n"
                  "  \"Goodbye\" did not appear within 2 s\n"},
                 "98765",
                 1},
        CallCase{"AMissingFileStopsTheScriptBeforeItRuns",
                 {},
                 "key back\ncall steps/nowhere.txt 1\n",
                 2,
                 {"script line 2 failed: call steps/nowhere.txt 1\n  script not readable: "
                  "{dir}/steps/nowhere.txt\n"},
                 "",
                 0},
        CallCase{"AMissingArgumentStopsTheScriptBeforeItRuns",
                 kSignIn,
                 "key back\ncall steps/sign_in.txt 98765\n",
                 2,
                 {"  in {dir}/steps/sign_in.txt line 4: tap-text \"$2\"\n  no argument $2: the "
                  "call passes 1\n"},
                 "",
                 0},
        CallCase{"ALineOfACalledScriptThatDoesNotParse",
                 {{"fly.txt", "dump\nfly $1\n"}},
                 "key back\ncall fly.txt away\n",
                 2,
                 {"  in {dir}/fly.txt line 2: fly away\n  unknown command: fly\n"},
                 "",
                 0},
        CallCase{"AFileLargerThanScriptsMayBeIsRefused",
                 {{"big.txt", std::string(kLargestScriptFile + 1, '#')}},
                 "key back\ncall big.txt\n",
                 2,
                 {"  script larger than 1 MiB: {dir}/big.txt\n"},
                 "",
                 0},
        CallCase{"CallsThatComeToMoreTextThanScriptsMayBeAreRefused",
                 {{"big.txt", std::string(kLargestScriptFile - 1, '#')}},
                 sixteenCallsOf("big.txt"),
                 17,
                 {"script line 17 failed: call big.txt\n  the script and the scripts it calls come "
                  "to more than 16 MiB"},
                 "",
                 0},
        CallCase{"ACallCycleIsRefused",
                 {{"a.txt", "call b.txt\n"}, {"b.txt", "dump\ncall a.txt\n"}},
                 "key back\ncall a.txt\n",
                 2,
                 {"  in {dir}/a.txt line 1: call b.txt\n  in {dir}/b.txt line 2: call a.txt\n"
                  "  call cycle: {dir}/a.txt is already running\n"},
                 "",
                 0},
        CallCase{"CallsNestedTooDeepAreRefused",
                 chainOfNine(),
                 "key back\ncall 1.txt\n",
                 2,
                 {"  in {dir}/8.txt line 1: call 9.txt\n  calls nested deeper than 8\n"},
                 "",
                 0}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.name); });

TEST(ScriptCall, AScriptGivenAsTextWithoutAFolderCallsNothing) {
    LoginScreen screen;
    ScriptRecord run;
    const auto runner = runScript(screen, run, "call sign_in.txt 98765\n");
    EXPECT_EQ(runner->failedLine(), 1);
    EXPECT_NE(run.out.str().find("a script given as text calls no file"), std::string::npos)
        << run.out.str();
}

}  // namespace
}  // namespace ludo::app::script
