/*
 * Writes the computer's weight table as JSON text and reads it back. Both directions rely on the
 * same flat order, with row s column c at entry 2 * s + c, so they must change together. Reading
 * answers a failed check with an empty result and returns a table only after all its entries have
 * been read.
 */
#include "core/ai_table/action_parameters_text.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace ludo::core {

namespace {

// Refuses instead of rounding or wrapping: 2.0 and 3000000000 both give none. Unsigned numbers are
// tested before the conversion to int64, which could otherwise turn 18446744073709551615 into -1
// and let it pass.
std::optional<int> WholeNumber(const nlohmann::json& number) {
    if (number.is_number_unsigned()) {
        if (number.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
    } else if (!number.is_number_integer()) {
        return std::nullopt;
    }
    const auto value = number.get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace

std::string WriteActionParameters(const rules::ActionParameters& parameters) {
    nlohmann::json actions = nlohmann::json::array();
    for (const auto& row : parameters.actions) {
        actions.push_back(row[0]);
        actions.push_back(row[1]);
    }
    nlohmann::ordered_json record;
    record["actions"] = std::move(actions);
    return record.dump();
}

std::optional<rules::ActionParameters> ReadActionParameters(std::string_view text) {
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    const auto found = record.find("actions");
    if (found == record.end() || !found->is_array()) return std::nullopt;
    rules::ActionParameters parameters;
    // Entries beyond those the table needs are ignored; a shorter array is refused before any
    // index is used.
    if (found->size() < parameters.actions.size() * 2) return std::nullopt;
    for (std::size_t s = 0; s < parameters.actions.size(); ++s) {
        for (std::size_t c = 0; c < 2; ++c) {
            const std::optional<int> value = WholeNumber((*found)[2 * s + c]);
            if (!value) return std::nullopt;
            parameters.actions[s][c] = *value;
        }
    }
    return parameters;
}

}  // namespace ludo::core
