/*
 * Plays a loaded script against the live scene as a coroutine on the main loop. A load must come
 * before start(), which hands run() to the loop; run() then awaits execute() for one step after
 * another. Commands look up targets and labels in the scene's draw list, and those that wait
 * search again frame by frame until a deadline. A command fails by filling a string, and the first
 * failure is printed with its call chain and ends the script with code 1.
 */
#include "app/script/script_runner.h"

#include <sstream>
#include <utility>

namespace ludo::app::script {

namespace {
using platform::SceneObject;
using Kind = ScriptCommand::Kind;

// Matches whole path parts: "Bg/Mobile" fits "Root/Bg/Mobile" but not "Root/OldBg/Mobile", where
// the character before the suffix is not a slash.
bool pathEndsWith(const SceneObject& object, std::string_view suffix) {
    const std::string path = object.path();
    if (path == suffix) return true;
    return path.size() > suffix.size() && path.ends_with(suffix) &&
           path[path.size() - suffix.size() - 1] == '/';
}

bool takesTaps(const SceneObject& object) {
    if (object.button) return true;
    return object.input || object.toggle || !object.tag.empty();
}

// The label of a button: its own text or the first text inside it that is shown.
bool hasLabel(const SceneObject& object, std::string_view text) {
    if (object.text && object.text->text == text) return true;
    for (const auto& child : object.children()) {
        // An inactive or destroyed child hides everything below it. The search goes on past texts
        // that differ, so a button with several shown texts can be found by each of them.
        if (child->active() && !child->destroyed() && hasLabel(*child, text)) return true;
    }
    return false;
}
}  // namespace

std::vector<std::pair<const SceneObject*, std::string>> visibleLabels(
    const platform::Scene& scene) {
    std::vector<std::pair<const SceneObject*, std::string>> labels;
    for (const SceneObject* object : scene.drawList()) {
        // A field counts through its input alone: the typed text, or the placeholder while that is
        // empty. A text on the same object is ignored.
        if (object->input) {
            const std::string& shown =
                object->input->text.empty() ? object->input->placeholder : object->input->text;
            if (!shown.empty()) labels.emplace_back(object, shown);
        } else if (object->text && !object->text->text.empty()) {
            labels.emplace_back(object, object->text->text);
        }
    }
    return labels;
}

ScriptRunner::ScriptRunner(platform::MainLoop& loop, platform::Scene& scene, ScriptHost host,
                           std::ostream& out)
    : loop_(loop), scene_(scene), host_(std::move(host)), out_(out) {}

bool ScriptRunner::load(const std::string& path) {
    return adopt(loadScriptFile(path));
}

bool ScriptRunner::loadText(std::string_view text,
                            const std::optional<std::filesystem::path>& folder) {
    return adopt(loadScriptText(text, folder));
}

bool ScriptRunner::adopt(LoadedScript script) {
    script_ = std::move(script);
    if (script_.loaded()) return true;
    script_.steps.clear();  // nothing of a script that does not load runs
    // The place is missing when the script's own file could not be read, as no line is at fault
    // then. The recorded places are kept after the steps are cleared because report() and
    // topLine() need them.
    if (script_.failedAt) {
        out_ << script_.report(*script_.failedAt, script_.error);
        failedLine_ = script_.topLine(*script_.failedAt);
    } else {
        out_ << script_.error << "\n";
    }
    return false;
}

void ScriptRunner::start() {
    loop_.start(run(), life_.watch());
}

void ScriptRunner::end(int code) {
    // Set before the callback, so finished() is already true when the host is told.
    exitCode_ = code;
    if (host_.finish) host_.finish(code);
}

platform::Routine ScriptRunner::run() {
    // Steps are used by reference across suspensions, so script_ must not be replaced while the
    // routine runs.
    for (const ScriptStep& step : script_.steps) {
        // Waiting a frame before each command gives the scene a chance to react to the previous
        // one, for example before an expect-text that follows a tap.
        auto settle = platform::nextFrame();
        co_await settle;
        // execute() writes to this string through a reference. It lives in this coroutine's frame,
        // which lasts because the command is awaited to its end.
        std::string failure;
        platform::Routine running = execute(step.command, failure);
        co_await running;
        if (!failure.empty()) {
            out_ << script_.report(step.place, failure);
            failedLine_ = script_.topLine(step.place);
            end(1);
            co_return;
        }
    }
    out_ << "script passed: " << script_.steps.size() << " commands\n";
    end(0);
}

SceneObject* ScriptRunner::tapTarget(const ScriptCommand& command, std::string& why) const {
    const auto list = scene_.drawList();
    bool disabled = false;
    // Later entries are drawn over earlier ones, so the backward walk meets the topmost match
    // first.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        SceneObject& object = **it;
        const bool matches = command.kind == Kind::Tap
                                 ? takesTaps(object) && pathEndsWith(object, command.text)
                                 : object.button && hasLabel(object, command.text);
        if (!matches) continue;
        // A disabled button does not end the search, since an enabled match may lie beneath it. It
        // is remembered just to give a more exact reason when nothing else fits.
        if (object.button && !object.button->interactable) {
            disabled = true;
            continue;
        }
        return &object;
    }
    why = disabled ? "only a disabled button matches: " + command.text
                   : (command.kind == Kind::Tap ? "nothing to tap at " : "no button labelled ") +
                         command.text;
    return nullptr;
}

bool ScriptRunner::labelShown(std::string_view text) const {
    for (const auto& [object, label] : visibleLabels(scene_)) {
        // Part of a label is enough here, while tap-text compares the whole label.
        if (label.find(text) != std::string::npos) return true;
    }
    return false;
}

void ScriptRunner::dump() const {
    out_ << "visible labels:\n";
    for (const auto& [object, label] : visibleLabels(scene_))
        out_ << "  " << object->path() << ": " << label << "\n";
}

platform::Routine ScriptRunner::execute(const ScriptCommand& command, std::string& failure) {
    switch (command.kind) {
        case Kind::Tap:
        case Kind::TapText: {
            const double deadline = loop_.realtime() + kFindTimeout;
            std::string why;
            SceneObject* target = tapTarget(command, why);
            // The first search comes before any waiting, so a target already on screen is pressed
            // at once. Each miss rewrites `why`, so the reason reported is that of the last
            // search.
            while (!target && loop_.realtime() < deadline) {
                auto frame = platform::nextFrame();
                co_await frame;
                target = tapTarget(command, why);
            }
            if (target) {
                scene_.press(*target);
            } else {
                failure = why;
            }
            break;
        }
        case Kind::Type:
            // Without this test the typed text would have no field to go to and the script would
            // carry on as if it had.
            if (!scene_.focused()) {
                failure = "no field has the focus";
            } else {
                scene_.typeText(command.text);
            }
            break;
        case Kind::Key:
            if (command.text == "back") scene_.pressBack();
            if (command.text == "return") scene_.submit();
            if (command.text == "backspace") scene_.backspace();
            break;
        case Kind::Wait: {
            auto waiting = platform::waitRealtime(command.seconds);
            co_await waiting;
            break;
        }
        case Kind::WaitFor: {
            const double deadline = loop_.realtime() + command.seconds;
            // The label is tested before the deadline, so a wait of 0 seconds still looks once,
            // and a label that shows up in the final frame counts as found.
            while (!labelShown(command.text)) {
                if (loop_.realtime() >= deadline) {
                    std::ostringstream reason;
                    reason << "\"" << command.text << "\" did not appear within " << command.seconds
                           << " s";
                    failure = reason.str();
                    // Leaves the while loop, not the switch; the break after the loop ends the
                    // case.
                    break;
                }
                auto frame = platform::nextFrame();
                co_await frame;
            }
            break;
        }
        case Kind::ExpectText:
            if (!labelShown(command.text))
                failure = "no visible label shows \"" + command.text + "\"";
            break;
        case Kind::ExpectNoText:
            if (labelShown(command.text))
                failure = "a visible label shows \"" + command.text + "\"";
            break;
        case Kind::Screenshot:
            // A host without a screenshot function makes the command fail instead of skipping it.
            if (!host_.screenshot || !host_.screenshot(command.text))
                failure = "screenshot not written: " + command.text;
            break;
        case Kind::Dump:
            dump();
            break;
        case Kind::Call:
            break;  // replaced by the called script's commands when loaded
    }
}

}  // namespace ludo::app::script
