/*
 * Numbers the login types that the personal record stores.
 */
#pragma once

namespace ludo::app {

enum class LoginType : int { phone = 0, facebook = 1, google = 2 };

inline constexpr int loginTypeCount = 3;

}  // namespace ludo::app
