// The script language: a whole script parsed, then run against a small screen (a field,
// a button that shows a greeting a moment later, a switch) on a manual clock that skips
// ahead to the next due wait. Every line that parses has a usable number of seconds. The
// script's calls name files in a folder of a few called scripts made at start: one that
// takes arguments, one that calls another, one that calls itself.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script/script_command.h"
#include "app/script/script_runner.h"
#include "fuzz/fuzz_input.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"

namespace ludo::fuzz {

namespace {

using app::script::ScriptRunner;
using platform::SceneObject;

// Frames are never shorter than this, so that polling waits end in a bounded number.
constexpr double kShortestFrame = 0.25;
constexpr int kMostFrames = 400;

struct Screen {
    platform::MainLoop loop;
    platform::Scene scene;

    Screen() {
        SceneObject& bg = scene.root().addChild("Bg");
        bg.size = {1080, 1920};
        SceneObject& field = bg.addChild("Mobile");
        field.size = {600, 120};
        field.input = platform::InputFieldComponent{"", "Mobile number",
                                                    platform::ContentKind::IntegerNumber, 10};
        SceneObject& greeting = bg.addChild("Greeting");
        greeting.text = platform::TextComponent{"Welcome"};
        greeting.setActive(false);
        SceneObject& login = bg.addChild("Login");
        login.size = {400, 130};
        login.position = {0, -300};
        login.button = platform::ButtonComponent{
            "login",
            [this, &greeting] { loop.after(0.5, [&greeting] { greeting.setActive(true); }); }};
        login.addChild("Label").text = platform::TextComponent{"Login"};
        bg.addChild("Sound").toggle = platform::ToggleComponent{};
    }
};

// The folder the fuzzed scripts call into, written once per process and removed at exit.
struct CalledScripts {
    std::filesystem::path folder;

    CalledScripts() {
        std::string name =
            (std::filesystem::temp_directory_path() / "ludo-fuzz-script-XXXXXX").string();
        require(mkdtemp(name.data()) != nullptr, "a folder for the called scripts");
        folder = name;
        const std::filesystem::path steps = folder / "steps";
        std::filesystem::create_directory(steps);
        std::ofstream(steps / "type.txt") << "tap Bg/Mobile\ntype \"$1\"\nwait $2\n";
        std::ofstream(steps / "sign_in.txt")
            << "call type.txt $1 0.5\ntap-text Login\nwait-for \"$2\" 2\n";
        std::ofstream(steps / "again.txt") << "wait $1\ncall again.txt $1\n";
    }
    ~CalledScripts() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void checkLines(std::string_view script) {
    for (const std::string_view line : split(script, '\n')) {
        const auto parsed = app::script::parseScriptLine(line);
        if (!parsed.command) continue;
        const double seconds = parsed.command->seconds;
        require(std::isfinite(seconds) && seconds >= 0 && seconds <= app::script::kLongestWait,
                "a command waits a finite time of at most the longest wait");
    }
}

}  // namespace

void fuzzOne(std::string_view script) {
    checkLines(script);
    Screen screen;
    std::ostringstream out;
    ScriptRunner runner(screen.loop, screen.scene,
                        {[](const std::string&) { return true; }, [](int) {}}, out);
    static const CalledScripts called;
    if (!runner.loadText(script, called.folder)) return;
    runner.start();
    for (int frame = 0; frame < kMostFrames && !runner.finished(); ++frame) {
        screen.loop.step(std::max(screen.loop.nextDueIn().value_or(0), kShortestFrame));
    }
}

}  // namespace ludo::fuzz
