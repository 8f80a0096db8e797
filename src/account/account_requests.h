#pragma once

#include <string>

#include "api/api_requests.h"
#include "api/device_details.h"
#include "app/records/login_type.h"
#include "app/records/player_personal_details.h"
#include "platform/loop/life_token.h"

namespace ludo::account {

// The account requests that the registration screen and the menu both send: their
// bodies (sign-in, sign-up, the move of an account to this device) and the sending.
class AccountRequests {
  public:
    AccountRequests() = delete;

    // This machine's device members, read once.
    static const api::DeviceDetails& Device();

    // "phone", "facebook" or "google".
    static std::string LoginTypeName(app::LoginType loginType);
    // What signs the user in: the social id for a social account, else the mobile number.
    static std::string LoginId(const app::PlayerPersonalDetails& record);

    // Login {email, password none, LoginType "phone", deviceId}.
    static std::string Login(const std::string& email);
    // Registration {name, mobile, referalCode, device members}; a referral code of none
    // is sent as null.
    static std::string Registration(const std::string& name, const std::string& mobile,
                                    const api::JsonText& referalCode);
    // UpdateDeviceId for the record's account, with the device members.
    static std::string UpdateDeviceId(const app::PlayerPersonalDetails& record);
    // {userId} of UpdateReferBalance and GetplayerProgressData.
    static std::string UserId(const std::string& userId);

    // Sends `body` as request `requestType`, its failure to be shown and a time-out
    // retried; `onAnswer` is skipped once `owner` is gone. Without a server client the
    // request is logged and dropped.
    static void Send(api::RequestType requestType, std::string body, api::ResponseHandler onAnswer,
                     platform::LifeWatch owner);
};

}  // namespace ludo::account
