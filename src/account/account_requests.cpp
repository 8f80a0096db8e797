/*
 * Builds the JSON bodies of the account requests and passes them to the shared web client. Each
 * builder fills a request record and dumps it as text, taking the device members from one cached
 * reading; Send then hands the finished body, the answer handler and the owner's life to the
 * client.
 */
#include "account/account_requests.h"

#include "api/ascii_json.h"
#include "api/records/login_data.h"
#include "api/records/registration_data.h"
#include "api/records/update_device_id_data.h"
#include "api/records/user_id_data.h"
#include "api/web_services.h"
#include "platform/log/log.h"

namespace ludo::account {

namespace {

constexpr const char* kPhoneLogin = "phone";

}  // namespace

const api::DeviceDetails& AccountRequests::Device() {
    // The local static is filled on the first call and the same object is returned afterwards, so
    // later changes to the machine's details are not seen while the program runs.
    static const api::DeviceDetails device = api::DeviceDetails::fromThisMachine();
    return device;
}

std::string AccountRequests::LoginTypeName(app::LoginType loginType) {
    switch (loginType) {
        case app::LoginType::facebook:
            return "facebook";
        case app::LoginType::google:
            return "google";
        // Phone leaves the switch and shares the return below, which also covers a value outside
        // the named ones.
        case app::LoginType::phone:
            break;
    }
    return kPhoneLogin;
}

std::string AccountRequests::LoginId(const app::PlayerPersonalDetails& record) {
    // The login type chooses the field: a phone record gives its mobile number, a facebook or
    // google record its social id, even if a number is stored too.
    return record.loginType == app::LoginType::phone ? record.mobileNo : record.socialId;
}

std::string AccountRequests::Login(const std::string& email) {
    api::LoginData data;
    data.email = email;
    data.LoginType = kPhoneLogin;
    data.deviceId = Device().deviceId;
    return api::AsciiJson::dump(data.toJson());
}

std::string AccountRequests::Registration(const std::string& name, const std::string& mobile,
                                          const api::JsonText& referalCode) {
    api::RegistrationData data;
    data.name = name;
    data.mobile = mobile;
    data.referalCode = referalCode;
    data.device = Device();
    return api::AsciiJson::dump(data.toJson());
}

std::string AccountRequests::UpdateDeviceId(const app::PlayerPersonalDetails& record) {
    api::UpdateDeviceIdData data;
    data.email = LoginId(record);
    data.LoginType = LoginTypeName(record.loginType);
    // Phone accounts sign in without a password; an empty one is sent as none.
    if (!record.password.empty()) data.password = record.password;
    data.device = Device();
    return api::AsciiJson::dump(data.toJson());
}

std::string AccountRequests::UserId(const std::string& userId) {
    api::UserIdData data;
    data.userId = userId;
    return api::AsciiJson::dump(data.toJson());
}

void AccountRequests::Send(api::RequestType requestType, std::string body,
                           api::ResponseHandler onAnswer, platform::LifeWatch owner) {
    // Without a client `onAnswer` is not called either, so the caller gets no answer to wait for.
    if (!api::WebServices::instance) {
        log::error("No server client for request = " +
                   std::to_string(static_cast<int>(requestType)));
        return;
    }
    api::WebServices::instance->SendRequest(requestType, std::move(body), true, true,
                                            std::move(onAnswer), std::nullopt, std::move(owner));
}

}  // namespace ludo::account
