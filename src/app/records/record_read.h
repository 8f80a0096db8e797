#pragma once

#include <optional>
#include <string>

namespace ludo::app {

// The outcome of reading a record from its stored text.
template <typename Record>
struct RecordRead {
    std::optional<Record> record;  // empty when the text could not be read
    std::string error;             // why, when it could not; never quotes the text
};

}  // namespace ludo::app
