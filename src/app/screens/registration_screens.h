#pragma once

namespace ludo::app {

// Pages of the registration screen.
enum class RegistrationScreens : int {
    Registration = 0,
    Login = 1,
    OTP_Verification = 2,
    ChangeMobile = 3,
    ForgotPassword = 4,
    EnterMobileScreen = 5,
    webterms = 6,
};

}  // namespace ludo::app
