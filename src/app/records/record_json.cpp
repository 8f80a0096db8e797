/*
 * Builds the JSON values and the final text for stored records, so that they share one output
 * format.
 */
#include "app/records/record_json.h"

namespace ludo::app {

std::string dumpRecordJson(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace ludo::app
