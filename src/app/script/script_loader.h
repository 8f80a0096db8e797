#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_command.h"

namespace ludo::app::script {

// A line that was read: the file it is in ("" for a script given as text), its number
// there, its text with the call's arguments put in, and the call line that ran its
// script (none for a line of the script itself).
struct ScriptPlace {
    std::string file;
    int number = 0;
    std::string text;
    std::optional<std::size_t> caller;
};

// A command to run and the place of the line it comes from.
struct ScriptStep {
    std::size_t place;
    ScriptCommand command;
};

// A script with every call replaced by the commands of the script it calls, or why it
// cannot run: `error`, with the line at fault when there is one.
struct LoadedScript {
    std::vector<ScriptPlace> places;
    std::vector<ScriptStep> steps;
    std::string error;
    std::optional<std::size_t> failedAt;

    bool loaded() const { return error.empty(); }
    // The number of the script's own line that `place` is, or that calls it.
    int topLine(std::size_t place) const;
    // "script line N failed: TEXT", a line "in FILE line M: TEXT" for each call on the
    // way to `place`, then the reason.
    std::string report(std::size_t place, std::string_view reason) const;
};

// Calls nest at most this deep.
constexpr std::size_t kDeepestCall = 8;
// No script file is longer than this.
constexpr std::uintmax_t kLargestScriptFile = 1 << 20;
// A script and the scripts it calls come to at most this much text, counted line by line
// as often as each line is called.
constexpr std::size_t kMostScriptText = 16 << 20;

// Reads a script file; a call inside it names its file relative to the calling script's
// folder and hands its arguments to that script's lines as $1 to $9.
LoadedScript loadScriptFile(const std::filesystem::path& file);
// A script given as text, whose calls name their files relative to `folder`; with no
// folder, a call is refused.
LoadedScript loadScriptText(std::string_view text,
                            const std::optional<std::filesystem::path>& folder);

}  // namespace ludo::app::script
