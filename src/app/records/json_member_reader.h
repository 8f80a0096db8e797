#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/records/record_read.h"

namespace ludo::app {

// Reads the members of a stored record by name. A member that is absent or null
// leaves its field alone. Texts take the member's text, bools become true only for
// the JSON value true, numbers and enumerations are read from the member's text as
// a decimal integer. The first member of the wrong shape stops the reading; later
// reads then change nothing. Error texts name members, never their contents, since
// records hold personal data.
class JsonMemberReader {
  public:
    explicit JsonMemberReader(std::string_view text);

    void readText(std::string_view name, std::string& field);
    void readBool(std::string_view name, bool& field);
    void readInt(std::string_view name, int& field);
    // An empty text leaves the field alone; values outside 0 … count - 1 fail.
    template <typename Enum>
    void readEnum(std::string_view name, Enum& field, int count) {
        if (const std::optional<int> value = enumValue(name, count))
            field = static_cast<Enum>(*value);
    }
    // Fills every cell from the first cells.size() elements of a list member.
    void readIntList(std::string_view name, std::span<int> cells);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

  private:
    // The member when it is present and not null, and the reader has not failed.
    const nlohmann::json* member(std::string_view name) const;
    std::optional<int> enumValue(std::string_view name, int count);
    void fail(std::string error);

    nlohmann::json object_;
    std::string error_;
};

// Reads a record from its stored text: an empty text gives the defaults of a fresh
// record, otherwise `readMembers(reader, record)` overwrites them.
template <typename Record, typename ReadMembers>
RecordRead<Record> readRecord(std::string_view text, ReadMembers readMembers) {
    Record record;
    if (text.empty()) return {std::move(record), {}};
    JsonMemberReader reader(text);
    readMembers(reader, record);
    if (reader.failed()) return {std::nullopt, reader.error()};
    return {std::move(record), {}};
}

}  // namespace ludo::app
