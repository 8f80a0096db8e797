#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_runner.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"

namespace ludo::app::script {

// A small login screen: a mobile field, a Login button that greets after half a second,
// and a disabled button.
struct LoginScreen {
    platform::MainLoop loop;
    platform::Scene scene;
    platform::SceneObject* mobile = nullptr;
    platform::SceneObject* greeting = nullptr;
    int logins = 0;
    int backs = 0;

    LoginScreen() {
        platform::SceneObject& bg = scene.root().addChild("Bg");
        bg.size = {1080, 1920};
        mobile = &bg.addChild("Mobile");
        mobile->size = {600, 120};
        mobile->position = {0, 200};
        mobile->input = platform::InputFieldComponent{"", "Mobile number",
                                                      platform::ContentKind::IntegerNumber};
        platform::SceneObject& login = bg.addChild("LoginButton");
        login.size = {400, 130};
        login.button =
            platform::ButtonComponent{"login", [this] {
                                          ++logins;
                                          loop.after(0.5, [this] { greeting->setActive(true); });
                                      }};
        login.addChild("Label").text = platform::TextComponent{"Login"};
        platform::SceneObject& off = bg.addChild("Disabled");
        off.size = {400, 130};
        off.position = {0, -300};
        off.button = platform::ButtonComponent{"off", {}, false};
        off.text = platform::TextComponent{"Later"};
        greeting = &bg.addChild("Greeting");
        greeting->text = platform::TextComponent{"Welcome back, Ravi"};
        greeting->setActive(false);
        scene.setBackHandler([this] { ++backs; });
    }
};

// What a script run left: its output, the screenshots it asked for, its exit code.
struct ScriptRecord {
    std::ostringstream out;
    std::vector<std::string> screenshots;
    std::optional<int> finishedWith;
};

// Loads `text` (its calls relative to `folder`) and, when it loads, runs it to its end.
inline std::unique_ptr<ScriptRunner> runScript(
    LoginScreen& screen, ScriptRecord& run, std::string_view text,
    const std::optional<std::filesystem::path>& folder = std::nullopt) {
    ScriptHost host{[&run](const std::string& file) {
                        run.screenshots.push_back(file);
                        return file != "unwritable.png";
                    },
                    [&run](int code) { run.finishedWith = code; }};
    auto runner = std::make_unique<ScriptRunner>(screen.loop, screen.scene, host, run.out);
    if (!runner->loadText(text, folder)) return runner;
    runner->start();
    screen.loop.runUntil([&] { return runner->finished(); }, 60);
    return runner;
}

}  // namespace ludo::app::script
