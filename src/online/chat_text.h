#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ludo::online {

// The longest chat line shown from another player, in characters.
inline constexpr std::size_t kMaxChatCharacters = 100;

// Another player's chat text made safe to show: control characters and malformed UTF-8
// dropped, and at most `kMaxChatCharacters` characters kept, never cutting one in half.
std::string CleanChatText(std::string_view text);

}  // namespace ludo::online
