/*
 * Turns one script line into a command, into nothing for a blank or comment line, or into an error
 * text. The first word picks an entry of the verb table, whose kind decides how the remainder is
 * read. The helpers share the view `rest`: they take an argument off its front and leave what
 * follows, so the order of calls is the order of words on the line. Text still left at the end
 * makes the line invalid.
 */
#include "app/script/script_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace ludo::app::script {

namespace {
using Kind = ScriptCommand::Kind;

// The result is a view into the same characters, so it lives no longer than the caller's text. The
// casts matter because isspace is undefined for negative char values, such as the bytes of UTF-8
// letters.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Takes one argument off the front: a "quoted text" (with \" and \\ escapes) or a word.
// With `restOfLine`, an unquoted argument is everything that is left.
bool takeArgument(std::string_view& rest, std::string& out, bool restOfLine, std::string& error) {
    // The previous argument leaves its separating blanks in front, so they must go before the
    // quote test below.
    rest = trim(rest);
    out.clear();
    if (rest.empty()) {
        error = "missing argument";
        return false;
    }
    if (rest.front() != '"') {
        // Trailing blanks are already trimmed, so `tap-text Play now ` yields "Play now". For a
        // last word find_first_of gives npos, and substr then takes everything.
        const std::size_t end = restOfLine ? rest.size() : rest.find_first_of(" \t");
        out = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
        return true;
    }
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        // The character after a backslash is taken as it stands, whatever it is: \" gives a quote
        // and \n gives a plain n. A backslash that ends the line is kept as text, and the quote
        // then counts as unclosed.
        if (c == '\\' && i + 1 < rest.size()) {
            out += rest[++i];
        } else if (c == '"') {
            rest = rest.substr(i + 1);
            return true;
        } else {
            out += c;
        }
    }
    error = "unclosed quote";
    return false;
}

bool takeSeconds(std::string_view& rest, double& seconds, std::string& error) {
    std::string word;
    if (!takeArgument(rest, word, false, error)) {
        error = "missing seconds";
        return false;
    }
    const char* end = word.data() + word.size();
    const auto [at, failure] = std::from_chars(word.data(), end, seconds);
    // Three things are refused: no number at all, leftovers such as the "s" in "5s", and values
    // out of range. The range test is written as a negation so that "nan", for which both
    // comparisons are false, fails as well.
    if (failure != std::errc() || at != end || !(seconds >= 0 && seconds <= kLongestWait)) {
        error = "not a number of seconds: " + word;
        return false;
    }
    return true;
}

struct Verb {
    std::string_view name;
    Kind kind;
};
constexpr std::array<Verb, 11> kVerbs = {{{"tap", Kind::Tap},
                                          {"tap-text", Kind::TapText},
                                          {"type", Kind::Type},
                                          {"key", Kind::Key},
                                          {"wait", Kind::Wait},
                                          {"wait-for", Kind::WaitFor},
                                          {"expect-text", Kind::ExpectText},
                                          {"expect-no-text", Kind::ExpectNoText},
                                          {"screenshot", Kind::Screenshot},
                                          {"dump", Kind::Dump},
                                          {"call", Kind::Call}}};
constexpr std::array<std::string_view, 3> kKeys = {"back", "return", "backspace"};

// A call's file, then its arguments up to the end of the line.
bool takeCall(std::string_view& rest, ScriptCommand& command, std::string& error) {
    // A quoted "" is a valid argument to takeArgument, so the empty name needs its own test.
    if (!takeArgument(rest, command.text, false, error) || command.text.empty()) {
        error = "missing script file";
        return false;
    }
    while (!trim(rest).empty()) {
        // Tested before the next argument is added, so nine pass and a tenth is refused.
        if (command.arguments.size() == kMostCallArguments) {
            error = "a call passes at most " + std::to_string(kMostCallArguments) + " arguments";
            return false;
        }
        if (!takeArgument(rest, command.arguments.emplace_back(), false, error)) return false;
    }
    return true;
}
}  // namespace

ParsedLine parseScriptLine(std::string_view line) {
    std::string_view rest = trim(line);
    // Neither a command nor an error is set, which tells the caller to skip the line.
    if (rest.empty() || rest.front() == '#') return {};
    const std::size_t space = rest.find_first_of(" \t");
    const std::string_view verb = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space);

    ScriptCommand command;
    bool known = false;
    for (const Verb& v : kVerbs) {
        if (v.name == verb) {
            command.kind = v.kind;
            known = true;
        }
    }
    if (!known) return {std::nullopt, "unknown command: " + std::string(verb)};

    std::string error;
    bool ok = true;
    switch (command.kind) {
        case Kind::Dump:
            break;
        case Kind::Wait:
            ok = takeSeconds(rest, command.seconds, error);
            break;
        case Kind::WaitFor:
            ok = takeArgument(rest, command.text, false, error) &&
                 takeSeconds(rest, command.seconds, error);
            break;
        case Kind::Key:
            ok = takeArgument(rest, command.text, false, error);
            // Checking the name here lets the runner compare against the three keys without
            // handling an unknown one.
            if (ok && std::find(kKeys.begin(), kKeys.end(), command.text) == kKeys.end()) {
                return {std::nullopt, "unknown key: " + command.text};
            }
            break;
        case Kind::Tap:
        case Kind::TapText:
        case Kind::Type:
        case Kind::ExpectText:
        case Kind::ExpectNoText:
        case Kind::Screenshot:
            // An unquoted text runs to the end of the line, so labels with blanks need no quotes
            // here. In wait-for they do, because the seconds follow the text.
            ok = takeArgument(rest, command.text, true, error);
            break;
        case Kind::Call:
            ok = takeCall(rest, command, error);
            break;
    }
    if (!ok) return {std::nullopt, error};
    // Catches extra words as in `wait 5 6` or `dump now`, and text after a closing quote.
    if (!trim(rest).empty())
        return {std::nullopt, "unexpected text after the command: " + std::string(trim(rest))};
    return {std::move(command), {}};
}

}  // namespace ludo::app::script
