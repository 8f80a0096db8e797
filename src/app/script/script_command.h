#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ludo::app::script {

// One line of a script, parsed.
struct ScriptCommand {
    enum class Kind {
        Tap,
        TapText,
        Type,
        Key,
        Wait,
        WaitFor,
        ExpectText,
        ExpectNoText,
        Screenshot,
        Dump,
        Call
    };

    Kind kind = Kind::Dump;
    std::string text;  // the path, text, key name or file
    double seconds = 0;
    std::vector<std::string> arguments;  // what a call hands to the called script as $1, $2, …
};

// What a line holds: a command, nothing (blank or a comment), or why it does not parse.
struct ParsedLine {
    std::optional<ScriptCommand> command;
    std::string error;
};

// The longest wait a line may ask for: waits become clock durations, and "inf", "nan"
// or 1e300 seconds would not fit one.
constexpr double kLongestWait = 24 * 60 * 60;

// A call passes at most this many arguments: $1 to $9.
constexpr std::size_t kMostCallArguments = 9;

ParsedLine parseScriptLine(std::string_view line);

}  // namespace ludo::app::script
