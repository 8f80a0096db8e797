#pragma once

#include <string>
#include <string_view>

#include "core/rules/random_source.h"

namespace ludo::core {

// The mobile number of a seat panel: the first two characters, six asterisks and the
// last two. A server bot ("1111111111") shows a random number from 60 to 98, the
// asterisks and a random number from 0 to 98. Numbers shorter than four characters
// show only the asterisks, so that a short number is never shown in clear.
std::string MaskedMobileText(std::string_view mobile, rules::RandomSource& random);

}  // namespace ludo::core
