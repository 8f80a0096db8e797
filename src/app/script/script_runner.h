#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_command.h"
#include "app/script/script_loader.h"
#include "platform/loop/life_token.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"

namespace ludo::app::script {

// What a script needs from the program running it.
struct ScriptHost {
    // Draws the scene now and writes it as a PNG; false when that failed.
    std::function<bool(const std::string& file)> screenshot;
    // Called once when the script ends: 0 when every line succeeded, 1 otherwise.
    std::function<void(int exitCode)> finish;
};

// Drives the client from a text script, one command per line, each run between frames
// on the main loop. The language:
//
//   # a comment; blank lines are skipped
//   tap PATH                  press the visible button, field, switch or tagged object whose
//                             scene path ends with PATH ("Bg/Mobile"); the topmost if several
//   tap-text "TEXT"           press the topmost visible button whose label (its own text or
//                             a text inside it) is exactly TEXT
//   type "TEXT"               type into the focused field
//   key back|return|backspace the back key, Return (ends editing), Backspace
//   wait SECONDS              let SECONDS of (virtual) time pass
//   wait-for "TEXT" SECONDS   wait until a visible label contains TEXT, at most SECONDS
//   expect-text "TEXT"        a visible label contains TEXT now
//   expect-no-text "TEXT"     no visible label contains TEXT now
//   screenshot FILE.png       write the screen as a PNG
//   dump                      print every visible label with its path
//   call FILE ARG…            run the script FILE (relative to this script's folder) here,
//                             its $1, $2, … replaced by the ARGs
//
// Visible means active in the hierarchy. `tap` and `tap-text` wait up to 5 s for their
// target to appear (screens open with a short animation). Quotes are optional around a
// last argument; inside them \" and \\ stand for " and \. The first failing line stops
// the script; its number, text and the reason are printed, and for a line of a called
// script also its file and line. Calls nest at most kDeepestCall deep and never call a
// script that is already running.
class ScriptRunner {
  public:
    static constexpr double kFindTimeout = 5;

    ScriptRunner(platform::MainLoop& loop, platform::Scene& scene, ScriptHost host,
                 std::ostream& out = std::cout);

    // Reads a script and the scripts it calls; false (the reason printed) when a file
    // cannot be read, a line does not parse or a call cannot be made, before anything runs.
    bool load(const std::string& path);
    // A script given as text; its calls name files relative to `folder`, and with no
    // folder it calls nothing.
    bool loadText(std::string_view text,
                  const std::optional<std::filesystem::path>& folder = std::nullopt);

    // Runs the loaded script on the loop.
    void start();
    bool finished() const { return exitCode_.has_value(); }
    std::optional<int> exitCode() const { return exitCode_; }
    // The number of the script's line that failed or called the script that failed, if one did.
    std::optional<int> failedLine() const { return failedLine_; }

  private:
    // Keeps the script to run; false, with the reason printed, when it did not load.
    bool adopt(LoadedScript script);
    platform::Routine run();
    // Runs one command; its failure, or "" on success.
    platform::Routine execute(const ScriptCommand& command, std::string& failure);
    platform::SceneObject* tapTarget(const ScriptCommand& command, std::string& why) const;
    bool labelShown(std::string_view text) const;
    void dump() const;
    void end(int code);

    platform::MainLoop& loop_;
    platform::Scene& scene_;
    ScriptHost host_;
    std::ostream& out_;
    LoadedScript script_;
    std::optional<int> exitCode_;
    std::optional<int> failedLine_;
    platform::LifeToken life_;
};

// The texts a person sees now: each visible label, and each field's text (or its
// placeholder while empty), with the object that shows it.
std::vector<std::pair<const platform::SceneObject*, std::string>> visibleLabels(
    const platform::Scene& scene);

}  // namespace ludo::app::script
