#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ludo::api {

// Reads server answers member by member. Nothing here throws: a member that is absent,
// null or of another kind reads as "no value", and the caller falls back to its default.
class AnswerReader {
  public:
    // The answer as a JSON object; none when it is not JSON or not an object.
    static std::optional<nlohmann::json> object(std::string_view answer);

    // A text member; a number or boolean member gives its JSON text.
    static std::optional<std::string> text(const nlohmann::json& object, const char* key);
    // A number member, or a text member holding a number.
    static std::optional<double> number(const nlohmann::json& object, const char* key);
    // A number as `number` reads it, without its fraction; none when that does not fit an
    // int (so no huge, infinite or NaN value is ever converted).
    static std::optional<int> integer(const nlohmann::json& object, const char* key);
    // Present and not null.
    static bool has(const nlohmann::json& object, const char* key);
    // `status`-style success: JSON true or the number 1.
    static bool isTrueOrOne(const nlohmann::json& object, const char* key);
    // `success`-style success: the number 1 or the text "1".
    static bool isOne(const nlohmann::json& object, const char* key);
};

}  // namespace ludo::api
