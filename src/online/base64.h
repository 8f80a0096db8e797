#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ludo::online {

// Standard Base64 with padding.
std::string base64Encode(const std::vector<unsigned char>& bytes);
// Empty on characters outside the alphabet or a wrong length.
std::optional<std::vector<unsigned char>> base64Decode(std::string_view text);

}  // namespace ludo::online
