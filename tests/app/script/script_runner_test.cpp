/*
 * Drives text scripts against a login screen and checks what they leave behind, then checks the
 * line parser on its own. The runner tests build a LoginScreen and a ScriptRecord, pass both to
 * runScript with the script text, and read the outcome from the returned runner, the recorded
 * output and the screen's counters. Failing scripts and parsed lines come from parameter tables,
 * so a new case is usually one more row.
 */
#include "app/script/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/script/login_screen.h"

namespace ludo::app::script {
namespace {

TEST(ScriptRunner, DrivesTheScreenThroughTapsTypingAndWaits) {
    LoginScreen screen;
    ScriptRecord run;
    const auto runner = runScript(screen, run, R"(# sign in
tap Bg/Mobile
type "98765 43210"
key backspace
tap-text "Login"
wait-for "Welcome" 2
expect-text "back, Ravi"
expect-no-text "Error"
screenshot signed_in.png
key back
dump
)");
    EXPECT_EQ(runner->exitCode(), 0) << run.out.str();
    EXPECT_EQ(run.finishedWith, 0);
    EXPECT_EQ(screen.mobile->input->text, "987654321");  // digits only, the last one deleted
    EXPECT_EQ(screen.logins, 1);
    EXPECT_EQ(screen.backs, 1);
    EXPECT_EQ(run.screenshots, std::vector<std::string>{"signed_in.png"});
    // Written by the dump command, which puts the label's path in the scene before its text. The
    // same label satisfied expect-text "back, Ravi" above, so that command matches part of a label
    // and not only the whole.
    EXPECT_NE(run.out.str().find("Root/Bg/Greeting: Welcome back, Ravi"), std::string::npos);
    // The script has eleven lines but counts as ten commands, because the leading "# sign in" line
    // is not one.
    EXPECT_NE(run.out.str().find("script passed: 10 commands"), std::string::npos);
}

TEST(ScriptRunner, WaitLetsVirtualTimePass) {
    LoginScreen screen;
    ScriptRecord run;
    // Scheduled before the script starts, so the greeting can only turn up if the script's wait
    // really advances the loop by 30 seconds. The expect-no-text before the wait proves it was not
    // visible from the beginning.
    screen.loop.after(30, [&] { screen.greeting->setActive(true); });
    const auto runner =
        runScript(screen, run, "expect-no-text Welcome\nwait 30\nexpect-text Welcome\n");
    EXPECT_EQ(runner->exitCode(), 0) << run.out.str();
    EXPECT_GE(screen.loop.realtime(), 30);
}

struct FailingCase {
    const char* script;
    int line;
    const char* reason;
};

class ScriptFailure : public ::testing::TestWithParam<FailingCase> {};

TEST_P(ScriptFailure, StopsAtTheFailingLineAndReportsIt) {
    const FailingCase& c = GetParam();
    LoginScreen screen;
    ScriptRecord run;
    const auto runner = runScript(screen, run, c.script);
    EXPECT_EQ(runner->failedLine(), c.line) << run.out.str();
    const std::string expected = "script line " + std::to_string(c.line) + " failed: ";
    EXPECT_NE(run.out.str().find(expected), std::string::npos) << run.out.str();
    EXPECT_NE(run.out.str().find(c.reason), std::string::npos) << run.out.str();
    // Every script in the table ends with "key back", which raises this counter when it runs, so
    // zero shows that the runner stopped at the failure. A new row needs the same last line or
    // this check proves nothing.
    EXPECT_EQ(screen.backs, 0) << "nothing after the failing line runs";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptFailure,
    ::testing::Values(
        FailingCase{"tap Bg/Mobile\nexpect-text \"Missing\"\nkey back\n", 2,
                    "no visible label shows \"Missing\""},
        FailingCase{"tap-text Login\nwait-for Welcome 0.2\nkey back\n", 2,
                    "did not appear within 0.2 s"},
        FailingCase{"\n# nothing yet\ntap Bg/Nowhere\nkey back\n", 3,
                    "nothing to tap at Bg/Nowhere"},
        FailingCase{"tap-text Later\nkey back\n", 1, "only a disabled button matches: Later"},
        FailingCase{"type \"123\"\nkey back\n", 1, "no field has the focus"},
        FailingCase{"expect-no-text Login\nkey back\n", 1, "a visible label shows \"Login\""},
        FailingCase{"screenshot unwritable.png\nkey back\n", 1, "screenshot not written"},
        FailingCase{"dump\nfly away\nkey back\n", 2, "unknown command: fly"},
        FailingCase{"wait soon\nkey back\n", 1, "not a number of seconds: soon"}));

// The arguments default to an empty list, so only a call that passes some has to spell them out. A
// command without a duration expects 0 seconds, and a plain wait expects empty text.
struct ParseCase {
    const char* line;
    ScriptCommand::Kind kind;
    const char* text;
    double seconds;
    std::vector<std::string> arguments = {};
};

class ScriptParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ScriptParse, ReadsCommandsAndTheirArguments) {
    const ParseCase& c = GetParam();
    const ParsedLine parsed = parseScriptLine(c.line);
    // Has to stop the test here, since the lines below dereference the command.
    ASSERT_TRUE(parsed.command) << parsed.error;
    EXPECT_EQ(parsed.command->kind, c.kind);
    EXPECT_EQ(parsed.command->text, c.text);
    EXPECT_DOUBLE_EQ(parsed.command->seconds, c.seconds);
    EXPECT_EQ(parsed.command->arguments, c.arguments);
}

using K = ScriptCommand::Kind;
// Unquoted text may hold spaces (tap-text Play Now), yet wait-for takes its last word as the
// seconds, so "Welcome 3" splits into a text and 3. Inside quotes a backslash escapes a quote or
// another backslash. An empty quoted argument of call is kept as an empty string, not dropped. The
// 86400 row is the largest wait accepted; 86401 is refused in the test below.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParse,
    ::testing::Values(ParseCase{"tap Bg/Mobile", K::Tap, "Bg/Mobile", 0},
                      ParseCase{"  tap-text \"Play Now\"  ", K::TapText, "Play Now", 0},
                      ParseCase{"tap-text Play Now", K::TapText, "Play Now", 0},
                      ParseCase{R"(type "say \"hi\" \\o/")", K::Type, R"(say "hi" \o/)", 0},
                      ParseCase{"key back", K::Key, "back", 0},
                      ParseCase{"wait 1.5", K::Wait, "", 1.5},
                      ParseCase{"wait 86400", K::Wait, "", 86400},
                      ParseCase{"wait-for \"Game Mode : Classic\" 12", K::WaitFor,
                                "Game Mode : Classic", 12},
                      ParseCase{"wait-for Welcome 3", K::WaitFor, "Welcome", 3},
                      ParseCase{"expect-text \"₹ 50\"", K::ExpectText, "₹ 50", 0},
                      ParseCase{"screenshot shots/menu.png", K::Screenshot, "shots/menu.png", 0},
                      ParseCase{"dump", K::Dump, "", 0},
                      ParseCase{"call steps/sign_in.txt", K::Call, "steps/sign_in.txt", 0},
                      ParseCase{"call \"my steps/a.txt\" 98765 \"Asha Verma\" \"\"",
                                K::Call,
                                "my steps/a.txt",
                                0,
                                {"98765", "Asha Verma", ""}}));

TEST(ScriptParse, RefusesMalformedLines) {
    for (const char* line : {"tap", "wait", "wait -1", "wait-for \"Welcome\"", "wait-for \"open 3",
                             "key home", "dump now", "expect-text \"a\" b", "jump 3",
                             // Seconds that no clock duration holds.
                             "wait inf", "wait nan", "wait 1e300", "wait 86401",
                             "wait-for Welcome infinity", "wait-for Welcome -nan",
                             // A call names a file and passes at most nine arguments.
                             "call", "call \"\"", "call \"a.txt", "call a.txt \"open",
                             "call a.txt 1 2 3 4 5 6 7 8 9 10"}) {
        EXPECT_FALSE(parseScriptLine(line).error.empty()) << line;
    }
    // Blank lines and comments give neither a command nor an error, so a caller has to tell three
    // outcomes apart: a command, an error, or nothing to do.
    for (const char* line : {"", "   ", "# tap Bg/Mobile"}) {
        const ParsedLine parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(ScriptRunner, AnUnreadableFileIsReported) {
    LoginScreen screen;
    std::ostringstream out;
    // Built directly because this test needs load with a path, while runScript takes the script
    // text itself.
    ScriptRunner runner(screen.loop, screen.scene, {}, out);
    EXPECT_FALSE(runner.load("/nonexistent/script.txt"));
    EXPECT_NE(out.str().find("script not readable"), std::string::npos);
}

}  // namespace
}  // namespace ludo::app::script
