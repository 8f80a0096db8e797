#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/records/player_personal_details.h"

namespace ludo::core {

// The `Login` request's email member for the account refresh: the social id for a
// social sign-in, else the mobile number.
std::string AccountRefreshEmail(const app::PlayerPersonalDetails& details);

// Applies the `Login` answer of the account refresh: when `success` is 1, copies the
// user id, identity status, balances and the present non-empty texts from `result`
// and returns the new coin balance; none (and no change) otherwise.
std::optional<std::string> ApplyAccountRefresh(app::PlayerPersonalDetails& details,
                                               std::string_view answer);

}  // namespace ludo::core
