// The script language: a whole script parsed, then run against a small screen (a field,
// a button that shows a greeting a moment later, a switch) on a manual clock that skips
// ahead to the next due wait. Every line that parses has a usable number of seconds. The
// script is given as text without a folder, so its calls are refused and nothing is read
// from disk.
#include <cmath>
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
    if (!runner.loadText(script)) return;
    runner.start();
    for (int frame = 0; frame < kMostFrames && !runner.finished(); ++frame) {
        screen.loop.step(std::max(screen.loop.nextDueIn().value_or(0), kShortestFrame));
    }
}

}  // namespace ludo::fuzz
