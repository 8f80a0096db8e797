#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ludo::api {

// JSON text for the servers: compact, members in their order, and every character
// outside printable ASCII written as "\u" + four hex digits (a surrogate pair above
// U+FFFF), so the text is pure ASCII. Invalid UTF-8 becomes U+FFFD instead of failing.
class AsciiJson {
  public:
    static std::string dump(const nlohmann::ordered_json& value);
    // Rewrites the non-ASCII characters of a finished JSON text as "\u" escapes and keeps
    // every ASCII byte as it is. Escapes are only valid inside strings, where JSON allows
    // nothing but ASCII structure outside them anyway.
    static std::string escapeNonAscii(std::string_view jsonText);
};

}  // namespace ludo::api
