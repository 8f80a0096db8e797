/*
 * Turns loosely typed server answers into optional values, so that callers need no exception
 * handling for missing or odd members. Every reader goes through member(), which treats an absent
 * key, a null and a non-object parent alike. integer() builds on number() and so accepts numeric
 * text as well.
 */
#include "api/answer_reader.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace ludo::api {

namespace {

// The pointer refers into `object`, so it is valid only while that document lives unchanged.
const nlohmann::json* member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

}  // namespace

std::optional<nlohmann::json> AnswerReader::object(std::string_view answer) {
    // The false turns parse exceptions off; malformed text gives a discarded value instead.
    nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

std::optional<std::string> AnswerReader::text(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = member(object, key);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number() || value->is_boolean()) return value->dump();
    return std::nullopt;
}

std::optional<double> AnswerReader::number(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = member(object, key);
    if (!value) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "12.5" gives 12.5, while "12abc" is refused. "1e999"
    // overflows to infinity and is refused too.
    if (end != text.c_str() + text.size() || !std::isfinite(parsed)) return std::nullopt;
    return parsed;
}

std::optional<int> AnswerReader::integer(const nlohmann::json& object, const char* key) {
    const std::optional<double> value = number(object, key);
    // The limits lie one outside the int range and are excluded, so fractions at the edge still
    // truncate into it. With a 32-bit int, 2147483647.9 gives 2147483647 and 2147483648 gives
    // none.
    constexpr double kBelow = std::numeric_limits<int>::min() - 1.0;
    constexpr double kAbove = std::numeric_limits<int>::max() + 1.0;
    if (!value || !(*value > kBelow && *value < kAbove)) return std::nullopt;
    return static_cast<int>(*value);
}

bool AnswerReader::has(const nlohmann::json& object, const char* key) {
    return member(object, key) != nullptr;
}

bool AnswerReader::isTrueOrOne(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = member(object, key);
    return value && ((value->is_boolean() && value->get<bool>()) ||
                     (value->is_number() && value->get<double>() == 1));
}

bool AnswerReader::isOne(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = member(object, key);
    // Unlike isTrueOrOne, this accepts the text "1" but not JSON true.
    return value && ((value->is_number() && value->get<double>() == 1) ||
                     (value->is_string() && *value == "1"));
}

}  // namespace ludo::api
