#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ludo::api {

// A text member of a request record: written as JSON null while it is not set.
using JsonText = std::optional<std::string>;

inline nlohmann::ordered_json toJson(const JsonText& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace ludo::api
