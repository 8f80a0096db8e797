/*
 * Runs the sign-up and sign-in pages of one layer and the requests behind them. A tapped button
 * becomes an event name for `act`; a submit checks its fields, fills `playerPersonalDetails` and
 * sends a request; OnServerResponseFound passes the answer to the handler for its type, which
 * updates the record and opens the next page or prompt. The controller's `loginviaclick` flag,
 * raised before a login by hand, decides whether a successful login leads to the code page or the
 * main menu. Answers and delayed steps that use the manager are tied to the layer's life.
 */
#include "account/registration_manager.h"

#include <functional>

#include "account/account_prompts.h"
#include "account/account_requests.h"
#include "account/account_result.h"
#include "account/otp_manager.h"
#include "account/refer_balance.h"
#include "account/registration_pages.h"
#include "account/social_sign_in.h"
#include "api/answer_reader.h"
#include "api/ascii_json.h"
#include "api/records/otp_data.h"
#include "api/records/update_profile_data.h"
#include "api/utility_my.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_script.h"
#include "device/native_functionality_integration.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"

namespace ludo::account {

using api::AnswerReader;
using api::RequestType;
using app::RegistrationScreens;

RegistrationManager* RegistrationManager::instance = nullptr;

namespace {

constexpr const char* kOtpSent = "OTP is sent on your mobile number, Please verify OTP";
constexpr const char* kAcceptTerms = "Please accept Terms and Conditions";
constexpr const char* kEnterValidOtp = "Please enter valid OTP";
constexpr const char* kCorrectMobileNumber = "Please enter correct mobile number.";
constexpr const char* kBlocked = "User is blocked by admin";
constexpr const char* kDataNotFound = "Data not found";
constexpr const char* kGeneratedNamePrefix = "USER_12";
constexpr const char* kDeviceChangeQuestion =
    "This account is already used on another device do you want to close other device session "
    "and continue with this device?";

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

std::string textOf(const nlohmann::json& answer, const char* key) {
    return AnswerReader::text(answer, key).value_or("");
}

}  // namespace

RegistrationManager::RegistrationManager(Context context, platform::SceneObject& layer,
                                         platform::SceneObject& layer2,
                                         std::array<PageTemplate, kPageCount> screens)
    : ScreenBase(context),
      screens(std::move(screens)),
      layer(layer),
      layer2(layer2),
      playerPersonalDetails(context.controller.GetPlayerPersonalDetails()) {
    // Makes this manager the one that page scripts reach, as OtpManager::OnClickBak does. A
    // manager built later takes the pointer over.
    instance = this;
}

RegistrationManager::~RegistrationManager() {
    // A newer manager may have registered itself already, and its pointer must not be wiped by the
    // old one's end.
    if (instance == this) instance = nullptr;
}

void RegistrationManager::onDestroy() {
    // The terms page is a child of `layer2`, not of `layer` with the other pages, so it is closed
    // here by hand.
    if (platform::SceneObject* terms = GetScreen(RegistrationScreens::webterms)) terms->destroy();
}

// ---------------------------------------------------------------------------------
// Pages

void RegistrationManager::OnOpening(const app::RegistrationOpening& opening) {
    ShowScreen(opening.page);
}

// Changes pages in two passes. The first closes the other registration pages and calls this method
// again after `kNextPageDelay`; the second finds none left and creates the new page. Going from
// Login to Registration, pass one closes Login and returns, pass two builds Registration. If an
// old page is still in the layer by then, the wait is repeated.
void RegistrationManager::ShowScreen(RegistrationScreens screenName) {
    if (screenName == RegistrationScreens::webterms) {
        // The terms page lies over the page it was opened from and goes back to it.
        if (!GetScreen(screenName)) createPage(screenName);
        return;
    }
    if (screenName == RegistrationScreens::OTP_Verification &&
        playerPersonalDetails.mobileNo.empty()) {
        // The code page needs a number to name and verify against, so the number page is shown in
        // its place. Its submit runs this callback, which stores the number and calls ShowScreen
        // again; with `mobileNo` now filled, the test above fails and the code page opens.
        SetMobileNumberCallBackMethod([this](const std::string& mobile) {
            playerPersonalDetails.mobileNo = mobile;
            storeRecord();
            ShowScreen(RegistrationScreens::OTP_Verification);
        });
        screenName = RegistrationScreens::EnterMobileScreen;
    }
    bool closedOthers = false;
    bool alreadyShown = false;
    for (const auto& child : layer.children()) {
        app::ScreenScript* page = app::ScreenScript::Of(*child);
        // Children of the layer that are not registration pages are left alone.
        if (!page || page->screenCategory != app::ScreenCategory::Registraion) continue;
        if (page->registrationScreens == screenName) {
            alreadyShown = true;
        } else {
            page->ToggleScreen(false);
            closedOthers = true;
        }
    }
    // The wanted page is already there, so the others have been told to close and no second copy
    // is made.
    if (alreadyShown) return;
    if (closedOthers) {
        // The new page waits until the old ones have had time to leave. The timer gets the layer's
        // life because its callback uses this manager.
        platform::MainLoop::current().after(
            kNextPageDelay, [this, screenName] { ShowScreen(screenName); }, layer.life());
        return;
    }
    // Reached only when the loop met no registration page at all.
    createPage(screenName);
}

// Builds a page in a fixed order: the template fills the empty object, then the script is found or
// added, marked and switched on, and last the buttons are wired and a field focused. Wiring and
// focusing look objects up by path, so they can't come before the template has run.
void RegistrationManager::createPage(RegistrationScreens screenName) {
    const bool terms = screenName == RegistrationScreens::webterms;
    platform::SceneObject& page =
        (terms ? layer2 : layer).addChild(std::string(RegistrationPages::Name(screenName)));
    // The enum value is the index into the template array, so `screens` has to list its templates
    // in the enum's order.
    screens[static_cast<int>(screenName)](page);
    // The template may have brought a ScreenScript of its own; a second one is added only if it
    // hasn't.
    app::ScreenScript* script = page.getBehaviour<app::ScreenScript>();
    if (!script) script = &page.addBehaviour<app::ScreenScript>();
    // ShowScreen, GetScreen and getActiveScreen recognise a page by this category and screen, so
    // an unmarked page would be neither found nor closed.
    script->Mark(app::ScreenCategory::Registraion, static_cast<int>(screenName));
    script->ToggleScreen(true);
    if (terms) {
        // The terms page is remembered by pointer and life because it lies outside the layer that
        // GetScreen searches. It returns before the wiring and focus steps below.
        termsPage_ = &page;
        termsLife_ = page.life();
        return;
    }
    wireButtons(page, screenName);
    platform::SceneObject* firstField = nullptr;
    if (auto* otp = page.getBehaviour<OtpManager>()) {
        // Start comes before the focus: it connects the input field to the code and shows the
        // number the code went to.
        otp->Start(playerPersonalDetails.mobileNo);
        firstField = otp->numInput;
    } else {
        firstField = page.find(RegistrationPages::FirstField(screenName));
    }
    if (firstField && firstField->input) context_.controller.scene().focus(firstField);
}

void RegistrationManager::wireButtons(platform::SceneObject& page, RegistrationScreens screenName) {
    for (const RegistrationPages::ButtonEvent& entry : RegistrationPages::Buttons(screenName)) {
        platform::SceneObject* button = page.find(entry.path);
        if (!button || !button->button) {
            // A missing button is logged and skipped, so the remaining buttons of the page still
            // get their handlers.
            log::error("Registration page button missing = " + std::string(entry.path));
            continue;
        }
        // The handler keeps its own copy of the event name and the page it belongs to, so a tap
        // acts for that page without asking which one is active.
        button->button->onClick = [this, event = std::string(entry.event), screenName] {
            OnClickOnButton(event, screenName);
        };
    }
}

platform::SceneObject* RegistrationManager::GetScreen(RegistrationScreens screenName) const {
    if (screenName == RegistrationScreens::webterms) {
        // The life is checked before the pointer is given out, because the page can be destroyed
        // elsewhere and `termsPage_` is not reset when that happens.
        return termsPage_ && termsLife_.alive() ? termsPage_ : nullptr;
    }
    for (const auto& child : layer.children()) {
        app::ScreenScript* page = app::ScreenScript::Of(*child);
        if (page && page->screenCategory == app::ScreenCategory::Registraion &&
            page->registrationScreens == screenName) {
            return child.get();
        }
    }
    return nullptr;
}

// Returns the first registration page among the layer's children, or nothing when there is none.
// The search doesn't cover `layer2`, where the terms page is put.
std::optional<RegistrationScreens> RegistrationManager::getActiveScreen() const {
    for (const auto& child : layer.children()) {
        app::ScreenScript* page = app::ScreenScript::Of(*child);
        if (page && page->screenCategory == app::ScreenCategory::Registraion)
            return page->registrationScreens;
    }
    return std::nullopt;
}

// A missing page, a missing field and an object without an input all read as an empty text, so the
// submits treat them like a field left blank.
std::string RegistrationManager::inputText(RegistrationScreens page, const char* path) const {
    platform::SceneObject* screen = GetScreen(page);
    platform::SceneObject* field = screen ? screen->find(path) : nullptr;
    return field && field->input ? field->input->text : std::string();
}

// ---------------------------------------------------------------------------------
// Buttons

void RegistrationManager::OnClickOnButton(const std::string& eventType,
                                          RegistrationScreens screenName) {
    // Page buttons come through this overload and act only when the shared lock grants the tap.
    // The overload below goes straight to `act` and works out the page itself.
    if (context_.screens.buttonLock().TakeTap()) act(eventType, screenName);
}

void RegistrationManager::OnClickOnButton(const std::string& eventType) {
    act(eventType, getActiveScreen().value_or(RegistrationScreens::Registration));
}

void RegistrationManager::OnClickOnBackButtonForRegistrationScreens() {
    // An open terms page takes the back key first: it is closed and the page beneath stays as it
    // was.
    if (platform::SceneObject* terms = GetScreen(RegistrationScreens::webterms)) {
        terms->destroy();
        return;
    }
    // The back key has set the lock itself, so the event acts without asking it.
    act("back", getActiveScreen().value_or(RegistrationScreens::Registration));
}

bool RegistrationManager::OnBackAction() {
    OnClickOnBackButtonForRegistrationScreens();
    // True is returned in every case, also when the current page has no step back.
    return true;
}

void RegistrationManager::act(const std::string& eventType, RegistrationScreens screenName) {
    // Without a web client the addresses stay empty: showTermsPage then opens its page but no web
    // view, and "tc" does nothing.
    const api::ServerAddresses* urls = context_.requests ? &context_.requests->urls() : nullptr;
    const std::string siteRoot = urls ? urls->GAME_PORTAL_URL : std::string();
    const std::string termsPage = urls ? urls->TERMS_AND_CONDITIONS_URL : std::string();

    if (eventType == "register") {
        ShowScreen(RegistrationScreens::Registration);
    } else if (eventType == "login") {
        ShowScreen(RegistrationScreens::Login);
    } else if (eventType == "forgot") {
        ShowScreen(RegistrationScreens::ForgotPassword);
    } else if (eventType == "change_mail") {
        ShowScreen(RegistrationScreens::ChangeMobile);
    } else if (eventType == "back") {
        // These four pages lead back to Login. On Registration and Login themselves the event
        // changes nothing.
        if (screenName == RegistrationScreens::OTP_Verification ||
            screenName == RegistrationScreens::ChangeMobile ||
            screenName == RegistrationScreens::ForgotPassword ||
            screenName == RegistrationScreens::EnterMobileScreen) {
            ShowScreen(RegistrationScreens::Login);
        }
    } else if (eventType == "acceptTerms" && screenName == RegistrationScreens::Registration) {
        flipTerms(GetScreen(screenName)->find("or/Terms/ti"), isTerms);
    } else if (eventType == "acceptTermsl" && screenName == RegistrationScreens::Login) {
        flipTerms(GetScreen(screenName)->find("or/Termsl/ti"), isTermsl);
    } else if (eventType == "uar" || eventType == "tpl" || eventType == "tpr") {
        showTermsPage(termsPage);
    } else if (eventType == "ual" || eventType == "pl" || eventType == "p" || eventType == "pr") {
        // "pr" is the sign-up page's twin of the login page's "pl".
        showTermsPage(siteRoot);
    } else if (eventType == "tc") {
        if (urls)
            AccountPrompts::OpenInBrowser(urls->backOffice("/register/paycashfreee////false"));
    } else if (eventType == "whatsapp" || eventType == "telegram") {
        const api::social_link& links = context_.controller.social_link_;
        const std::string& url = eventType == "whatsapp" ? links.facebook_url : links.telegram_url;
        if (!url.empty()) AccountPrompts::OpenInBrowser(url);
    } else if (eventType == "resend") {
        // The loading screen is closed by the answer, either in the post's error branch or in the
        // ResendOtp case of OnServerResponseFound. The countdown below restarts at once, without
        // waiting for that answer.
        AccountPrompts::ShowLoading();
        ReSendOtp(playerPersonalDetails.mobileNo);
        if (platform::SceneObject* page = GetScreen(RegistrationScreens::OTP_Verification)) {
            if (auto* otp = page->getBehaviour<OtpManager>()) otp->resend_btn_click();
        }
    } else if (eventType == "fb") {
        facebookSignIn();
    } else if (eventType == "submit") {
        submit(screenName);
    }
}

void RegistrationManager::flipTerms(platform::SceneObject* marker, bool& accepted) {
    if (!marker) return;
    // The marker is visible while the terms are not accepted, so its old state is the new answer.
    // If it is shown and `accepted` is false, a tap hides it and sets true; the next tap shows it
    // again and sets false.
    const bool shownBefore = marker->active();
    marker->setActive(!shownBefore);
    accepted = shownBefore;
}

void RegistrationManager::showTermsPage(const std::string& url) {
    // The page is opened first and the web view after it; with no device or an empty address only
    // the page appears.
    ShowScreen(RegistrationScreens::webterms);
    if (auto* device = device::NativeFunctionalityIntegration::SharedInstance();
        device && !url.empty()) {
        device->OpenWebView(url);
    }
}

// ---------------------------------------------------------------------------------
// Submits

void RegistrationManager::submit(RegistrationScreens screenName) {
    switch (screenName) {
        case RegistrationScreens::Registration:
            submitRegistration();
            break;
        case RegistrationScreens::Login:
            submitLogin();
            break;
        case RegistrationScreens::OTP_Verification: {
            const std::string code = inputText(screenName, "Otp");
            // Just emptiness is tested here; whether the code is right is for the server to say.
            if (code.empty()) {
                AccountPrompts::ShowOk(kEnterValidOtp);
            } else {
                submitOtp(code);
            }
            break;
        }
        case RegistrationScreens::ChangeMobile:
            submitChangeMobile();
            break;
        case RegistrationScreens::ForgotPassword: {
            const std::string mobile = inputText(screenName, "Emailid");
            if (!api::Utility_my::IsValidMobileNo(mobile)) {
                AccountPrompts::ShowOk(kCorrectMobileNumber);
            } else {
                OnClickOnForgotPassword(mobile);
            }
            break;
        }
        case RegistrationScreens::EnterMobileScreen:
            submitMobile();
            break;
        case RegistrationScreens::webterms:
            break;
    }
}

void RegistrationManager::submitRegistration() {
    const std::string name = inputText(RegistrationScreens::Registration, "Bg/Name");
    const std::string mobile = inputText(RegistrationScreens::Registration, "Bg/Mobile");
    const std::string referral = inputText(RegistrationScreens::Registration, "Bg/Refferal");
    // The checks run in the order terms, name, number, and the first that fails decides the
    // message. Nothing is written to the record or sent until all three pass.
    if (!isTerms) return AccountPrompts::ShowOk(kAcceptTerms);
    if (!api::Utility_my::IsValidUserName(name))
        return AccountPrompts::ShowOk("Please enter user name");
    if (!api::Utility_my::IsValidMobileNo(mobile)) {
        return AccountPrompts::ShowOk("Mobile no should be atleast of 10 numbers");
    }
    // The typed values go into the record before the request, because ReadIdentity overwrites just
    // the members that the answer carries; a name or number missing there keeps what was typed.
    playerPersonalDetails.userName = name;
    playerPersonalDetails.mobileNo = mobile;
    // A stand-in until the next login brings the server's own code.
    playerPersonalDetails.referralCode = mobile;
    playerPersonalDetails.loginType = app::LoginType::phone;
    AccountPrompts::ShowLoading();
    send(RequestType::Registration, AccountRequests::Registration(name, mobile, referral));
}

void RegistrationManager::submitLogin() {
    const std::string mobile = inputText(RegistrationScreens::Login, "Bg/Mobile");
    if (!isTermsl) return AccountPrompts::ShowOk(kAcceptTerms);
    if (!api::Utility_my::IsValidMobileNo(mobile))
        return AccountPrompts::ShowOk("Please enter correct mobile no");
    playerPersonalDetails.loginType = app::LoginType::phone;
    playerPersonalDetails.mobileNo = mobile;
    // A password left from an earlier account would otherwise go out with a later UpdateDeviceId,
    // which sends the member whenever it is not empty.
    playerPersonalDetails.password.clear();
    AccountPrompts::ShowLoading();
    // Raised before the request because onLogin reads it: a login by hand has to pass the code
    // page, while one with the flag down goes to the main menu.
    context_.controller.loginviaclick = true;
    send(RequestType::Login, AccountRequests::Login(mobile));
}

void RegistrationManager::submitOtp(const std::string& code) {
    AccountPrompts::ShowLoading();
    api::OTPData data;
    // The code is checked against the number in the record, so whatever opened the code page must
    // have stored that number first.
    data.mobile = playerPersonalDetails.mobileNo;
    data.otp = code;
    send(RequestType::OtpVerification, api::AsciiJson::dump(data.toJson()));
}

void RegistrationManager::submitChangeMobile() {
    const std::string mobile = inputText(RegistrationScreens::ChangeMobile, "Mobile");
    if (!api::Utility_my::IsValidMobileNo(mobile))
        return AccountPrompts::ShowOk(kCorrectMobileNumber);
    // Stored before the server has answered, since onUpdateProfile takes the number for its resend
    // request from the record.
    playerPersonalDetails.mobileNo = mobile;
    storeRecord();
    AccountPrompts::ShowLoading();
    api::UpdateProfileData data;
    data.userId = playerPersonalDetails.userId;
    data.name = playerPersonalDetails.userName;
    data.email = playerPersonalDetails.emailId;
    data.mobile = mobile;
    data.country_name = "India";
    send(RequestType::UpdateProfile, api::AsciiJson::dump(data.toJson()));
}

void RegistrationManager::submitMobile() {
    const std::string mobile = inputText(RegistrationScreens::EnterMobileScreen, "Mobile");
    if (!api::Utility_my::IsValidMobileNo(mobile))
        return AccountPrompts::ShowOk(kCorrectMobileNumber);
    if (OnMobileNumberSubmitCallBackMethod) {
        // The callback runs from a copy because it may call SetMobileNumberCallBackMethod again,
        // and replacing a std::function while it runs would destroy the captures in use. The
        // member stays set afterwards, so another submit runs it again.
        const MobileAction action = OnMobileNumberSubmitCallBackMethod;
        action(mobile);
    }
}

void RegistrationManager::onclick_otp_submit_automatic(const std::string& otp) {
    // A code that arrives while the code page is not in the layer is ignored; otherwise it is
    // submitted as if typed there.
    if (!GetScreen(RegistrationScreens::OTP_Verification)) return;
    if (otp.empty()) return AccountPrompts::ShowOk(kEnterValidOtp);
    submitOtp(otp);
}

void RegistrationManager::ReSendOtp(const std::string& mobile) {
    if (!context_.requests) return;
    api::WebServices& web = *context_.requests;
    // Posts a form directly instead of going through `send`, then feeds the answer to
    // OnServerResponseFound as a ResendOtp answer, so both ways of asking for a new code end in
    // onResend. Errors are dealt with in this callback, which is why an empty error text is passed
    // on.
    web.PostForm(
        web.urls().account("/resendOtp"), platform::HttpForm{{"mobile", mobile}},
        [this](std::string answer, std::string error) {
            if (!error.empty()) {
                AccountPrompts::CloseLoading();
                return AccountPrompts::ShowOk(error);
            }
            OnServerResponseFound(RequestType::ResendOtp, std::move(answer), true, "");
        },
        layer.life());
}

void RegistrationManager::OnClickOnForgotPassword(const std::string& mobile) {
    AccountPrompts::ShowLoading();
    nlohmann::ordered_json body;
    body["mobile"] = mobile;
    send(RequestType::ForgotPassword, api::AsciiJson::dump(body));
}

// ---------------------------------------------------------------------------------
// Social sign-in

void RegistrationManager::facebookSignIn() {
    // Without a connected provider the button leaves the user as they are.
    if (!SocialSignIn::IsConnected()) return;
    // The referral code is read while the sign-up page still exists; on another page the earlier
    // `referalData` stays.
    if (GetScreen(RegistrationScreens::Registration)) {
        referalData = inputText(RegistrationScreens::Registration, "Bg/Refferal");
    }
    // The old number and the provider's earlier session are dropped before a new sign-in is asked
    // for, so nothing of a previous account is carried into it.
    playerPersonalDetails.mobileNo.clear();
    SocialSignIn::AskSignOut();
    playerPersonalDetails.loginType = app::LoginType::facebook;
    SocialSignIn::AskSignIn(true);
}

void RegistrationManager::OnSocialLoginCompleted(const SocialRegistrationDTO& dto) {
    isFB = dto._isFB;
    // The provider's details replace the record's before the login is sent, since that login uses
    // `socialId` as its sign-in name.
    playerPersonalDetails.socialId = dto.userId;
    playerPersonalDetails.userName = dto.name;
    playerPersonalDetails.emailId = dto.email;
    playerPersonalDetails.imageUrl = dto.profileurl;
    RegisterOrLoginWithSocialId(true, isFB);
}

// With `isLogin` it signs in by social id; without it, it registers the social user, which needs a
// mobile number. If none is stored, the number page opens with a callback that fills in the number
// and calls this method again, and the second run goes past the check to the request.
void RegistrationManager::RegisterOrLoginWithSocialId(bool isLogin, bool _isFB) {
    if (isLogin) {
        playerPersonalDetails.loginType = app::LoginType::facebook;
        playerPersonalDetails.password.clear();
        // The record is stored ahead of the request, so the controller has the social details even
        // before an answer comes.
        storeRecord();
        AccountPrompts::ShowLoading();
        send(RequestType::Login, AccountRequests::Login(playerPersonalDetails.socialId));
        return;
    }
    if (playerPersonalDetails.mobileNo.empty()) {
        SetMobileNumberCallBackMethod([this, _isFB](const std::string& mobile) {
            playerPersonalDetails.mobileNo = mobile;
            RegisterOrLoginWithSocialId(false, _isFB);
        });
        ShowScreen(RegistrationScreens::EnterMobileScreen);
        return;
    }
    playerPersonalDetails.loginType = app::LoginType::facebook;
    storeRecord();
    AccountPrompts::ShowLoading();
    // The referral is passed as none, which the body carries as null; registerUnknownNumber passes
    // an empty text instead.
    send(RequestType::Registration,
         AccountRequests::Registration(playerPersonalDetails.userName,
                                       playerPersonalDetails.mobileNo, std::nullopt));
}

void RegistrationManager::OnClickOnFbMobile(const std::string& number) {
    playerPersonalDetails.mobileNo = number;
    SocialSignIn::AskSignIn(true);
}

void RegistrationManager::SetMobileNumberCallBackMethod(MobileAction action) {
    OnMobileNumberSubmitCallBackMethod = std::move(action);
}

// ---------------------------------------------------------------------------------
// Requests

void RegistrationManager::send(RequestType requestType, std::string body) {
    // The bound handler holds a bare `this`. The layer's life sent with it is what stops an answer
    // from being delivered after the layer has closed.
    AccountRequests::Send(requestType, std::move(body),
                          std::bind_front(&RegistrationManager::OnServerResponseFound, this),
                          layer.life());
}

void RegistrationManager::sendOtpByServer(const nlohmann::json& result) {
    if (!context_.requests) return;
    api::WebServices& web = *context_.requests;
    // User id and number come from the answer's `result`, not from the record, because the callers
    // run this before they copy the answer into the record.
    platform::HttpForm form{{"userId", textOf(result, "userId")},
                            {"mobile", textOf(result, "mobile")}};
    // The callback captures nothing and merely logs, so no owner is passed and the answer may come
    // after the pages have closed.
    web.PostForm(web.urls().account("/sendotp"), form, [](std::string answer, std::string error) {
        // Only whether it went through is logged: an answer might carry the code.
        if (!error.empty()) return log::error("sendotp failed = " + error);
        const auto parsed = AnswerReader::object(answer);
        log::info("sendotp answer success = " +
                  (parsed ? textOf(*parsed, "success") : std::string("unreadable")));
    });
}

void RegistrationManager::sendReferBalance() {
    // Uses the record's user id, so the account answer has to be read into the record before this
    // is called.
    ReferBalance::Send(playerPersonalDetails.userId, refferAmount);
}

void RegistrationManager::storeRecord() {
    context_.controller.SetPlayerPersonalDetails(playerPersonalDetails);
}

void RegistrationManager::downloadPicture() {
    if (context_.controller.hooks().downloadProfilePicture)
        context_.controller.hooks().downloadProfilePicture();
}

// ---------------------------------------------------------------------------------
// Answers

void RegistrationManager::OnServerResponseFound(RequestType requestType, std::string serverResponse,
                                                bool isShowErrorMessage, std::string errorMessage) {
    // An answer passes two gates before a handler sees it: an error text that is to be shown ends
    // here, and a body that is no JSON object ends at the next check. With `isShowErrorMessage`
    // false the error is passed over and the body alone decides.
    if (isShowErrorMessage && !errorMessage.empty()) {
        AccountPrompts::CloseLoading();
        return AccountPrompts::ShowOk(errorMessage);
    }
    const std::optional<nlohmann::json> answer = AnswerReader::object(serverResponse);
    if (!answer) {
        // An empty or unreadable answer.
        AccountPrompts::CloseLoading();
        return AccountPrompts::ShowOk("Something went wrong");
    }
    // The types are listed without a default, so a compiler that warns about unhandled enumerators
    // will point out a newly added one here.
    switch (requestType) {
        case RequestType::Registration:
            onRegistration(*answer);
            break;
        case RequestType::Login:
            onLogin(*answer);
            break;
        case RequestType::OtpVerification:
            onOtpVerification(*answer);
            break;
        case RequestType::ResendOtp:
            // The loading screen is closed here because onResend doesn't do it; the other handlers
            // called from this switch close it themselves, each at its own point.
            AccountPrompts::CloseLoading();
            onResend(*answer);
            break;
        case RequestType::ForgotPassword:
            onForgotPassword(*answer);
            break;
        case RequestType::UpdateDeviceId:
            onUpdateDeviceId(*answer);
            break;
        case RequestType::UpdateProfile:
            onUpdateProfile(*answer);
            break;
        // Answers of other screens' requests.
        case RequestType::ChangePassword:
        case RequestType::GetKycDetails:
        case RequestType::SetKycDetails:
        case RequestType::GetTransactionHistoryData:
        case RequestType::PurchaseItem:
        case RequestType::GetRoomDetails:
        case RequestType::UpdatePlayerProgressData:
        case RequestType::GetplayerProgressData:
        case RequestType::Report:
        case RequestType::DiceData:
        case RequestType::WithdrawBank:
        case RequestType::WithdrawPaytm:
        case RequestType::GetAdminPercent:
        case RequestType::Leaderboard:
        case RequestType::GetGameVersion:
        case RequestType::GetMaintenance:
        case RequestType::ChangeMobile:
        case RequestType::UpdateReferBalance:
        case RequestType::GetCoupan:
        case RequestType::GetSpinPrices:
        case RequestType::ClaimSpinPrice:
        case RequestType::GetSettings:
        case RequestType::GetMyReferRecord:
        case RequestType::GetGameRecord:
        case RequestType::GetWithdrawHistory:
        case RequestType::GetListOfTournaments:
        case RequestType::GetRegisteredTournamentLists:
        case RequestType::RegistereToTournament:
        case RequestType::UnregisterTournament:
        case RequestType::GetParticipantsDetails:
        case RequestType::GetServerTime:
        case RequestType::GetTournamentWinnersList:
        case RequestType::getwithdrawDetails:
        case RequestType::GetRoomDetails_move36:
        case RequestType::GetRoomDetails_LudoEkGoti:
            log::error("Registration answer not handled = " +
                       std::to_string(static_cast<int>(requestType)));
            break;
    }
}

void RegistrationManager::onRegistration(const nlohmann::json& answer) {
    AccountPrompts::CloseLoading();
    if (AnswerReader::isOne(answer, "success")) {
        // If the answer has no `result`, the readers get an empty object: both wallets and the
        // picture fall back to "000", while id, name and number keep their values.
        AccountResult::ReadAccount(AccountResult::Of(answer), playerPersonalDetails);
        // Taken as verified at first and withdrawn just below if the message says that a code was
        // sent.
        playerPersonalDetails.isMobileVerified = true;
        const std::string message = textOf(answer, "message");
        // The whole message must match, unlike the refusals below, which look for a part of the
        // text. Any other wording of a success is shown in a pop-up and no page is opened.
        if (message == kOtpSent) {
            playerPersonalDetails.isMobileVerified = false;
            ShowScreen(RegistrationScreens::OTP_Verification);
        } else {
            AccountPrompts::ShowOk(message);
        }
    } else {
        const std::string reason = AccountResult::Reason(answer);
        // Used at once after a toast and also as the action of an OK pop-up. The pop-up can
        // outlast the layer, so the captured life is checked before the manager is touched.
        const auto toLogin = [this, alive = layer.life()] {
            if (alive.alive()) ShowScreen(RegistrationScreens::Login);
        };
        if (contains(reason, kBlocked)) {
            AccountPrompts::ShowBlocked(reason);
        } else if (contains(reason, "Email already exist")) {
            AccountPrompts::ShowToast("Email Id is already exist, Login to Continue");
            toLogin();
        } else if (contains(reason, "Mobile already exist")) {
            AccountPrompts::ShowToast("Mobile number is already exist, Login to Continue");
            toLogin();
        } else if (contains(reason, "Socialid already exits")) {
            AccountPrompts::ShowToast("Account already exist, Login to Continue");
            toLogin();
        } else if (!reason.empty()) {
            // A refusal without a reason shows nothing; one that matches no known text is shown as
            // it came, and OK leads to Login.
            AccountPrompts::ShowOk(reason, toLogin);
        }
    }
    // Runs after a refusal as well as after a success, since both branches end up here.
    downloadPicture();
}

void RegistrationManager::onLogin(const nlohmann::json& answer) {
    app::GlobalGameManager& game = context_.controller;
    if (AnswerReader::isTrueOrOne(answer, "status")) {
        AccountPrompts::CloseLoading();
        const nlohmann::json result = AccountResult::Of(answer);
        // The flag splits a successful login in two. Raised, it has a code sent, marks the number
        // unverified and opens the code page; lowered, it closes the registration screen, marks
        // the number verified and opens the main menu. It is read three times in this branch, so
        // it must not be lowered before the last of them.
        if (game.loginviaclick) {
            sendOtpByServer(result);
        } else {
            context_.screens.DestroyScreen(app::MainMenuScreens::Registration);
        }
        // Comes before the referral request below, which takes its user id from the record filled
        // here.
        AccountResult::ReadAccount(result, playerPersonalDetails);
        playerPersonalDetails.isMobileVerified = !game.loginviaclick;
        AccountResult::ReadLastSpinDate(result, game);
        refferAmount = AccountResult::ReferredAmount(result).value_or(refferAmount);
        if (refferAmount > 0) sendReferBalance();
        if (game.loginviaclick) {
            ShowScreen(RegistrationScreens::OTP_Verification);
            // Lowered once the code page is on its way, so that the login sent after a good code
            // takes the other path and ends in the main menu.
            game.loginviaclick = false;
        } else {
            context_.screens.ShowScreen(app::MainMenuScreens::MainMenu);
        }
        // Stored at the end, when the account, the verified flag and the wallets are all in the
        // record.
        storeRecord();
        return;
    }

    const std::string reason = AccountResult::Reason(answer);
    // For an unknown number the loading screen stays up, because registerUnknownNumber goes
    // straight on to a second request. That method closes it itself if it stops early.
    if (!contains(reason, kDataNotFound)) AccountPrompts::CloseLoading();
    // From here the first matching part of the reason decides. A text that matches none is shown
    // as it is, and an empty one shows nothing.
    if (contains(reason, "Device Id not matched")) {
        context_.screens.ShowMessage(
            kDeviceChangeQuestion,
            [this, alive = layer.life()] {
                // The question can stay open after the registration layer has closed, and "Yes"
                // must then do nothing.
                if (!alive.alive()) return;
                AccountPrompts::ShowLoading();
                // The body is built when "Yes" is tapped, from the record as it is then: the
                // mobile number for a phone account, the social id for a social one.
                send(RequestType::UpdateDeviceId,
                     AccountRequests::UpdateDeviceId(playerPersonalDetails));
            },
            {}, "Yes", "No");
    } else if (contains(reason, "User Not Verified")) {
        playerPersonalDetails.isMobileVerified = false;
        ShowScreen(RegistrationScreens::OTP_Verification);
    } else if (contains(reason, kBlocked)) {
        AccountPrompts::ShowBlocked(reason);
    } else if (contains(reason, kDataNotFound)) {
        // The login turns into a sign-up with the number already in the record, so a new user
        // doesn't have to type it again.
        registerUnknownNumber();
    } else if (playerPersonalDetails.loginType == app::LoginType::facebook &&
               contains(reason, "Incorrect email or password")) {
        // Done before the question is asked, so answering "No" also leaves the number cleared and
        // the provider asked to sign out.
        playerPersonalDetails.mobileNo.clear();
        SocialSignIn::AskSignOut();
        context_.screens.ShowMessage(
            "Account not exist with this facebook account, Register with facebook?",
            [this, alive = layer.life()] {
                if (alive.alive()) ShowScreen(RegistrationScreens::Registration);
            },
            {}, "Yes", "No");
    } else if (!reason.empty()) {
        AccountPrompts::ShowOk(reason);
    }
    downloadPicture();
}

void RegistrationManager::registerUnknownNumber() {
    // Lowered because the login by hand has ended here, and the registration that may follow has
    // its own way to the code page.
    context_.controller.loginviaclick = false;
    // The distribution includes both of its bounds, so the -1 keeps `kGeneratedNameEnd` itself out
    // of the range.
    std::uniform_int_distribution<int> number(kGeneratedNameMin, kGeneratedNameEnd - 1);
    // The number is joined to the prefix as text: a drawn 345 would give "USER_12345".
    const std::string name = kGeneratedNamePrefix + std::to_string(number(random));
    if (!isTerms) {
        AccountPrompts::CloseLoading();
        return AccountPrompts::ShowOk(kAcceptTerms);
    }
    playerPersonalDetails.loginType = app::LoginType::phone;
    playerPersonalDetails.userName = name;
    AccountPrompts::ShowLoading();
    send(RequestType::Registration,
         AccountRequests::Registration(name, playerPersonalDetails.mobileNo, ""));
}

void RegistrationManager::onOtpVerification(const nlohmann::json& answer) {
    AccountPrompts::CloseLoading();
    const std::string message = textOf(answer, "message");
    // Success is judged by the message text, not by a flag. Anything else, an empty message
    // included, is put in the pop-up and the code page stays open for another try.
    if (!contains(message, "Otp Verified successfully")) return AccountPrompts::ShowOk(message);
    // The login that follows a good code opens the main menu, whoever started the
    // sign-in; a flag left over from a refused login would ask for a code again.
    context_.controller.loginviaclick = false;
    // Verifying the code brings no account data here, so a fresh login fetches it. LoginId picks
    // the number or the social id by login type, and onLogin, finding the flag lowered, reads the
    // account and opens the main menu.
    send(RequestType::Login,
         AccountRequests::Login(AccountRequests::LoginId(playerPersonalDetails)));
    storeRecord();
}

void RegistrationManager::onResend(const nlohmann::json& answer) {
    const std::string message = textOf(answer, "message");
    if (AnswerReader::isOne(answer, "success") && message == kOtpSent) {
        // If the resend was asked for on the code page, ShowScreen finds that page already open
        // and adds nothing. Coming from the page for changing the number, this is the step that
        // opens the code page.
        ShowScreen(RegistrationScreens::OTP_Verification);
    }
    // Tested apart from the success above, so after a good resend the server's message still
    // appears over the code page.
    if (message == "Invalid User") {
        AccountPrompts::ShowOk("Invalid user.");
    } else if (!message.empty()) {
        AccountPrompts::ShowOk(message);
    }
}

void RegistrationManager::onForgotPassword(const nlohmann::json& answer) {
    AccountPrompts::CloseLoading();
    if (contains(textOf(answer, "success"), "1")) {
        // Login is asked for first and the message comes on top, so the user is on the right page
        // once it is dismissed.
        ShowScreen(RegistrationScreens::Login);
        AccountPrompts::ShowOk("Password is sent on your mobile number.");
    } else {
        AccountPrompts::ShowOk(textOf(answer, "message"));
    }
}

void RegistrationManager::onUpdateDeviceId(const nlohmann::json& answer) {
    AccountPrompts::CloseLoading();
    const std::string message = textOf(answer, "message");
    if (!contains(message, "Device Id updated successfully")) {
        // A refused move ends here with the record unchanged. The server's own text is shown if it
        // sent one.
        AccountPrompts::ShowOk(message.empty() ? "Something went wrong on server" : message);
        return downloadPicture();
    }
    const nlohmann::json result = AccountResult::Of(answer);
    sendOtpByServer(result);
    // Reads the same pieces as ReadAccount except the KYC status, so `isKycApproved` keeps its
    // earlier value after a device change.
    AccountResult::ReadUserId(result, playerPersonalDetails);
    AccountResult::ReadIdentity(result, playerPersonalDetails);
    AccountResult::ReadWallets(result, playerPersonalDetails);
    AccountResult::ReadPicture(result, playerPersonalDetails);
    refferAmount = AccountResult::ReferredAmount(result).value_or(refferAmount);
    // An amount of 0 or less sends nothing. The user id that goes with the request was read from
    // the answer a few lines above.
    if (refferAmount > 0) sendReferBalance();
    ShowScreen(RegistrationScreens::OTP_Verification);
    // The move has just had a code sent, so the login that follows it should open the main menu
    // and not ask for another.
    context_.controller.loginviaclick = false;
    storeRecord();
}

void RegistrationManager::onUpdateProfile(const nlohmann::json& answer) {
    AccountPrompts::CloseLoading();
    if (!AnswerReader::isOne(answer, "success"))
        return AccountPrompts::ShowOk(textOf(answer, "message"));
    // Shown before the request below has gone out. Its answer reaches onResend, which opens the
    // code page for the new number.
    AccountPrompts::ShowOk(kOtpSent);
    nlohmann::ordered_json body;
    // The number is the one submitChangeMobile put into the record; the answer to the profile
    // update is not read for it.
    body["mobile"] = playerPersonalDetails.mobileNo;
    send(RequestType::ResendOtp, api::AsciiJson::dump(body));
}

}  // namespace ludo::account
