#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ludo::api {

// Reads the UTF-8 character at `at` and moves past it. A malformed, overlong or surrogate
// sequence, or one beyond U+10FFFF, gives none and moves one byte on.
std::optional<std::uint32_t> NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace ludo::api
