/*
 * Flattens a script and the scripts it calls into one list of steps before a command runs.
 * expandFile and expandText recurse through expandCall: a line is charged to the text budget,
 * recorded as a place, given its arguments, parsed, and then either stored as a step or expanded
 * on the spot. Places point to their calling line by index, and these links serve both the depth
 * limit and the error report. The first failure is stored in the script and unwinds the recursion
 * as false.
 */
#include "app/script/script_loader.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace ludo::app::script {

namespace {
namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

// The script being loaded, with the calls still open and what is left of the text budget.
class Expansion {
  public:
    explicit Expansion(LoadedScript& script) : script_(script) {}

    bool expandFile(const fs::path& file, const std::vector<std::string>* arguments,
                    std::optional<std::size_t> caller) {
        std::error_code failure;
        // Resolves links and dots, so two spellings of one file compare equal in the cycle test
        // and share one entry in the text cache.
        const fs::path identity = fs::weakly_canonical(file, failure);
        // open_ holds just the scripts on the current call chain, so calling a file twice in a row
        // is allowed while calling it from within itself is not.
        if (std::find(open_.begin(), open_.end(), identity) != open_.end()) {
            return fail(caller, "call cycle: " + file.string() + " is already running");
        }
        // The pointer stays valid while nested calls read more files, because a std::map does not
        // move its entries when it grows.
        const std::string* text = read(file, identity, caller);
        if (!text) return false;
        open_.push_back(identity);
        const bool expanded =
            expandText(*text, file.string(), file.parent_path(), arguments, caller);
        open_.pop_back();
        return expanded;
    }

    bool expandText(std::string_view text, const std::string& file,
                    const std::optional<fs::path>& folder,
                    const std::vector<std::string>* arguments, std::optional<std::size_t> caller) {
        int number = 0;
        std::size_t start = 0;
        // At the last line the end is text.size(), so start becomes size + 1 and the loop stops. A
        // text without a final newline thus still has its last line read.
        while (start <= text.size()) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            std::string_view line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            start = end + 1;
            ++number;
            // Charged before blank and comment lines are skipped, and with 1 for the line break,
            // so these use up the budget too.
            if (!charge(line.size() + 1, caller)) return false;
            const std::size_t first = line.find_first_not_of(" \t\v\f\r");
            if (first == std::string_view::npos || line[first] == '#') continue;
            // Kept as an index because nested calls append to places and may move its elements,
            // which would break a reference.
            const std::size_t place = script_.places.size();
            script_.places.push_back({file, number, std::string(line), caller});
            if (arguments) {
                std::string error;
                // Arguments go in as plain text before parsing. One that contains a blank
                // therefore splits into words unless the called line puts quotes around its $1.
                // The stored text is changed too, so reports show the line as it ran.
                if (!substitute(script_.places.back().text, *arguments, error))
                    return fail(place, error);
                // Just the growth is charged, as the raw line is already paid for: "tap $1" with a
                // 10-character argument goes from 6 to 14 characters and costs 8 more.
                const std::size_t grown = script_.places.back().text.size();
                if (grown > line.size() && !charge(grown - line.size(), place)) return false;
            }
            ParsedLine parsed = parseScriptLine(script_.places.back().text);
            if (!parsed.error.empty()) return fail(place, parsed.error);
            if (!parsed.command) continue;  // its arguments left nothing but blanks or a comment
            if (parsed.command->kind == Kind::Call) {
                // Expanding right here puts the called script's steps between those of the lines
                // before and after the call. The arguments belong to `parsed`, which outlives the
                // recursion that points to them.
                if (!expandCall(*parsed.command, folder, place)) return false;
            } else {
                script_.steps.push_back({place, std::move(*parsed.command)});
            }
        }
        return true;
    }

  private:
    bool expandCall(const ScriptCommand& call, const std::optional<fs::path>& folder,
                    std::size_t place) {
        if (!folder) return fail(place, "a script given as text calls no file");
        std::size_t depth = 0;
        // Counts the call lines from this one up to the script's own, this one included. A call in
        // the script itself has depth 1, so depth 8 passes and 9 is refused.
        for (std::optional<std::size_t> at = place; at; at = script_.places[*at].caller) ++depth;
        if (depth > kDeepestCall)
            return fail(place, "calls nested deeper than " + std::to_string(kDeepestCall));
        return expandFile((*folder / call.text).lexically_normal(), &call.arguments, place);
    }

    // Takes `size` off what is left of the text budget.
    bool charge(std::size_t size, std::optional<std::size_t> place) {
        // Compared before subtracting, since the unsigned budget would wrap round to a huge value.
        if (size > budget_) {
            return fail(place, "the script and the scripts it calls come to more than " +
                                   std::to_string(kMostScriptText >> 20) + " MiB of lines");
        }
        budget_ -= size;
        return true;
    }

    // Replaces each $1 to $9 in `line` with that argument of the call.
    bool substitute(std::string& line, const std::vector<std::string>& arguments,
                    std::string& error) const {
        std::string out;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // One digit is read, so "$12" is argument 1 followed by a 2. "$0" and a "$" at the end
            // of the line stay as they are, and inserted text is not searched for further "$"
            // signs.
            const bool argument =
                line[i] == '$' && i + 1 < line.size() && line[i + 1] >= '1' && line[i + 1] <= '9';
            if (!argument) {
                out += line[i];
                continue;
            }
            const std::size_t index = static_cast<std::size_t>(line[++i] - '1');
            if (index >= arguments.size()) {
                error = "no argument $" + std::to_string(index + 1) + ": the call passes " +
                        std::to_string(arguments.size());
                return false;
            }
            // Tested before appending, so repeated long arguments cannot build a line larger than
            // the remaining budget.
            if (out.size() + arguments[index].size() > budget_) {
                error = "the line is too long with its arguments";
                return false;
            }
            out += arguments[index];
        }
        line = std::move(out);
        return true;
    }

    // The text of a script file, read once however often it is called.
    const std::string* read(const fs::path& file, const fs::path& identity,
                            std::optional<std::size_t> caller) {
        if (const auto known = texts_.find(identity); known != texts_.end()) return &known->second;
        std::error_code failure;
        if (!fs::is_regular_file(file, failure)) {
            fail(caller, "script not readable: " + file.string());
            return nullptr;
        }
        // When the size cannot be read, file_size returns the largest value of its type, so that
        // case is refused here as well.
        if (fs::file_size(file, failure) > kLargestScriptFile) {
            fail(caller, "script larger than " + std::to_string(kLargestScriptFile >> 20) +
                             " MiB: " + file.string());
            return nullptr;
        }
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // An empty file passes: inserting an empty buffer marks `text` as failed, not `in`, and
        // the result is a script without lines.
        if (!in) {
            fail(caller, "script not readable: " + file.string());
            return nullptr;
        }
        return &texts_.emplace(identity, text.str()).first->second;
    }

    // Returns false so that a caller can record the error and leave in one statement.
    bool fail(std::optional<std::size_t> place, std::string error) {
        script_.error = std::move(error);
        script_.failedAt = place;
        return false;
    }

    LoadedScript& script_;
    std::vector<fs::path> open_;
    std::map<fs::path, std::string> texts_;
    std::size_t budget_ = kMostScriptText;
};
}  // namespace

int LoadedScript::topLine(std::size_t place) const {
    while (places[place].caller) place = *places[place].caller;
    return places[place].number;
}

std::string LoadedScript::report(std::size_t place, std::string_view reason) const {
    std::vector<const ScriptPlace*> chain;
    // Collected from the failing line outwards, so the script's own line is at the back. The
    // output below starts there and walks back in, ending at `place`.
    for (std::optional<std::size_t> at = place; at; at = places[*at].caller)
        chain.push_back(&places[*at]);
    std::ostringstream out;
    out << "script line " << chain.back()->number << " failed: " << chain.back()->text << "\n";
    for (auto it = std::next(chain.rbegin()); it != chain.rend(); ++it) {
        out << "  in " << (*it)->file << " line " << (*it)->number << ": " << (*it)->text << "\n";
    }
    out << "  " << reason << "\n";
    return out.str();
}

LoadedScript loadScriptFile(const fs::path& file) {
    LoadedScript script;
    // The returned flag can be dropped because the failure is already recorded in `script`.
    Expansion(script).expandFile(file, nullptr, std::nullopt);
    return script;
}

LoadedScript loadScriptText(std::string_view text, const std::optional<fs::path>& folder) {
    LoadedScript script;
    Expansion(script).expandText(text, "", folder, nullptr, std::nullopt);
    return script;
}

}  // namespace ludo::app::script
