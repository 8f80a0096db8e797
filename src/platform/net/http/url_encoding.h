#pragma once

#include <string>
#include <string_view>

namespace ludo::platform {

// Percent-encoding of outside text for addresses and forms: every byte other than
// letters, digits and "-._~" becomes "%XX".
class UrlEncoding {
  public:
    // For a path segment or a query value: a space becomes "%20".
    static std::string component(std::string_view text);
    // For an "application/x-www-form-urlencoded" name or value: a space becomes "+".
    static std::string formField(std::string_view text);
};

}  // namespace ludo::platform
