/*
 * Parses a record's text once and then hands out its members by name, converting scalars through
 * their text form. The constructor and the read methods report trouble through fail, and member
 * returns null once an error is set, which turns later reads into no-ops. Callers can therefore
 * list their reads without checking between them and ask for the error at the end.
 */
#include "app/records/json_member_reader.h"

#include <charconv>

namespace ludo::app {
namespace {

// The text form of a scalar member; empty for objects and lists.
std::optional<std::string> textOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return value.get<std::string>();
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::number_integer:
            return std::to_string(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float:
            // The dump keeps the fraction, so 5.0 becomes "5.0" and is then refused as a decimal
            // integer.
            return value.dump();
        default:
            return std::nullopt;
    }
}

// Accepts the whole text or nothing: "-7" gives -7, while "12a", "+7", " 7", an empty text and a
// value too large for int give no number.
std::optional<int> parseDecimal(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The member's text read as a decimal integer; empty when it is not one.
std::optional<int> decimalOf(const nlohmann::json& value) {
    const std::optional<std::string> text = textOf(value);
    return text ? parseDecimal(*text) : std::nullopt;
}

std::string quoted(std::string_view name) {
    return "member \"" + std::string(name) + "\"";
}

}  // namespace

// Does not throw on bad JSON; the failure is kept as the reader's error. parse_error derives from
// the library's general exception, so its handler has to come first.
JsonMemberReader::JsonMemberReader(std::string_view text) {
    try {
        object_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& failure) {
        // The library's own message quotes the text around the fault; only the
        // position is kept.
        fail("the text is not JSON (fault at byte " + std::to_string(failure.byte) + ")");
        return;
    } catch (const nlohmann::json::exception&) {
        fail("the text is not JSON (a number out of range)");
        return;
    }
    // Valid JSON such as a list or a bare number is refused here, since members are looked up by
    // name.
    if (!object_.is_object()) fail("the text is not a JSON object");
}

// Keeps the first error, so a later one cannot hide the original cause.
void JsonMemberReader::fail(std::string error) {
    if (!failed()) error_ = std::move(error);
}

// The pointer refers into object_ and stays valid while the reader lives, as no method changes
// object_ after construction.
const nlohmann::json* JsonMemberReader::member(std::string_view name) const {
    if (failed()) return nullptr;
    const auto found = object_.find(std::string(name));
    if (found == object_.end() || found->is_null()) return nullptr;
    return &*found;
}

void JsonMemberReader::readText(std::string_view name, std::string& field) {
    const nlohmann::json* value = member(name);
    if (value == nullptr) return;
    if (std::optional<std::string> text = textOf(*value)) {
        field = std::move(*text);
    } else {
        fail(quoted(name) + " is not a text");
    }
}

void JsonMemberReader::readBool(std::string_view name, bool& field) {
    // A present member of another kind, such as 1 or "true", sets the field to false and is not an
    // error.
    if (const nlohmann::json* value = member(name))
        field = value->is_boolean() && value->get<bool>();
}

// Takes 5 as well as "5". An empty text is an error here, unlike in enumValue.
void JsonMemberReader::readInt(std::string_view name, int& field) {
    const nlohmann::json* value = member(name);
    if (value == nullptr) return;
    if (const std::optional<int> number = decimalOf(*value)) {
        field = *number;
    } else {
        fail(quoted(name) + " is not a decimal integer");
    }
}

// Returns nothing both for a member to be skipped and for a bad one; the two differ in whether the
// error is set.
std::optional<int> JsonMemberReader::enumValue(std::string_view name, int count) {
    const nlohmann::json* value = member(name);
    if (value == nullptr) return std::nullopt;
    if (value->is_string() && value->get_ref<const std::string&>().empty()) return std::nullopt;
    const std::optional<int> number = decimalOf(*value);
    if (!number) {
        fail(quoted(name) + " is not a decimal integer");
        return std::nullopt;
    }
    // The enumerations must run from 0 without gaps for this check to suffice. With a count of 4,
    // 3 passes and 4 fails.
    if (*number < 0 || *number >= count) {
        fail(quoted(name) + " is out of range");
        return std::nullopt;
    }
    return number;
}

void JsonMemberReader::readIntList(std::string_view name, std::span<int> cells) {
    const nlohmann::json* value = member(name);
    if (value == nullptr) return;
    if (!value->is_array()) {
        fail(quoted(name) + " is not a list");
        return;
    }
    // A longer list is accepted and its extra elements are ignored.
    if (value->size() < cells.size()) {
        fail(quoted(name) + " has fewer than " + std::to_string(cells.size()) + " elements");
        return;
    }
    for (std::size_t index = 0; index < cells.size(); ++index) {
        // Cells before a bad element are already overwritten when the read fails, so the caller
        // must drop the target on error, as readRecord does.
        const std::optional<int> number = decimalOf((*value)[index]);
        if (!number) {
            fail("element " + std::to_string(index) + " of " + quoted(name) +
                 " is not a decimal integer");
            return;
        }
        cells[index] = *number;
    }
}

}  // namespace ludo::app
