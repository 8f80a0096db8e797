#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ludo::app {

// The stored text of a record: compact, members in the order they were added, every
// non-ASCII character written as a \u escape. Bytes that are not valid UTF-8 become
// U+FFFD rather than failing the write.
std::string dumpRecordJson(const nlohmann::ordered_json& json);

// A text that may be unset: the text, or JSON null.
nlohmann::ordered_json textOrNull(const std::optional<std::string>& text);

}  // namespace ludo::app
