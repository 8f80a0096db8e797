/*
 * Plays the registration pages from the outside: the tests type, press buttons, run the loop by
 * hand and feed scripted answers to the requests sent. The usual path is login, an optional
 * sign-up, the code page, and then the main menu. State is shared between the pages through the
 * player record, its stored copy and RegistrationManager::instance, which exists once the screen
 * has been opened. Because time moves only through the loop, a test must run it before it looks at
 * a page that has just changed.
 */
#include "account/registration_manager.h"

#include <algorithm>
#include <cctype>

#include "account/otp_manager.h"
#include "account/registration_pages.h"
#include "app/screens/ui_style.h"
#include "platform/scene/template_registry.h"
#include "support/scripted_menu_fixture.h"

namespace ludo::account {
namespace {

using app::MainMenuScreens;
using app::RegistrationScreens;
using nlohmann::json;

constexpr const char* kOtpSent = "OTP is sent on your mobile number, Please verify OTP";

const std::string kScreen = "Layer1/Registration/";

// Holds the helpers for opening pages and building answers. Tests name objects by their scene
// path, and page() puts the registration screen's path in front.
class Registration : public test::ScriptedMenuFixture {
  protected:
    // The menu scene is registered with just its controller added here, and the registration pages
    // bring their own templates.
    void registerTemplates() override {
        platform::TemplateRegistry::instance().add(
            "MainMenuScene", [](platform::SceneObject& menuScene) {
                menuScene.addBehaviour<app::MainMenuController>(menuScene);
            });
        RegistrationPages::Register();
    }

    void SetUp() override {
        Build();
        controller->Start();
    }

    // Opens the screen on `page`, or switches the open screen to it.
    void open(RegistrationScreens page) {
        // The first call has to go through the menu, as there is no manager yet. Later calls use
        // the live one, which lets a loop over cases move from page to page within a single test.
        if (RegistrationManager::instance) {
            RegistrationManager::instance->ShowScreen(page);
        } else {
            menu().ShowRegistrionSubScreen(page);
        }
        // Gives the page change time to finish, so that callers can check or press things at once.
        loop.runFor(0.6);
    }
    std::string page(const std::string& name) const { return kScreen + name; }
    bool pageShown(const std::string& name) const { return isOpen(page(name)); }

    // Types a number on the login page and submits it.
    void submitLogin(const std::string& mobile) {
        open(RegistrationScreens::Login);
        type(page("Login/Bg/Mobile"), mobile);
        pressAndSettle(page("Login/Submit"));
    }

    // A valid account whose wallets add up to 50.5. Members in extra replace those of the same
    // name and new ones are added, so a test states only what matters to it.
    static json account(json extra = json::object()) {
        json result = {{"userId", "17"},         {"name", "Asha"},
                       {"mobile", "9876543210"}, {"referalCode", "ASHA1"},
                       {"mainWallet", "40"},     {"winWallet", "10.5"},
                       {"kycStatus", "Pending"}, {"userProfile", "https://cdn.ludo.test/17.png"}};
        result.update(extra);
        return result;
    }
    static json loginAccepted(json extra = json::object()) {
        return {{"status", 1},
                {"message", "Login successfully"},
                {"result", account(std::move(extra))}};
    }
    // Sets both status and success to 0, since answers in these tests report their outcome in
    // either member.
    static json refused(const std::string& message) {
        return {{"status", 0}, {"success", 0}, {"message", message}};
    }
};

TEST_F(Registration, ANumberOfNineDigitsIsRefusedOnEitherPage) {
    struct Case {
        RegistrationScreens page;
        std::string field;
        std::string message;
    };
    const Case cases[] = {
        {RegistrationScreens::Login, "Login/Bg/Mobile", "Please enter correct mobile no"},
        {RegistrationScreens::Registration, "Registration/Bg/Mobile",
         "Mobile no should be atleast of 10 numbers"},
    };
    for (const Case& c : cases) {
        open(c.page);
        // The sign-up page also has a name field. Filling it leaves the nine-digit number as the
        // reason for the refusal.
        if (c.page == RegistrationScreens::Registration) type(page("Registration/Bg/Name"), "Asha");
        type(page(c.field), "987654321");
        // The button sits under the same page as the field, so the part before the first slash is
        // reused: "Login/Bg/Mobile" gives "Login/Submit".
        const std::string submit = c.field.substr(0, c.field.find('/')) + "/Submit";
        pressAndSettle(page(submit));
        EXPECT_EQ(popupText(), c.message);
        // The number must be refused before a request goes out, whichever page it was typed on.
        EXPECT_EQ(countTo("/login") + countTo("/signUp"), 0u);
        // Closes the pop-up so that the next case starts without it.
        pressOk();
    }
}

// The mark "ti" starts hidden, and a submit is accepted in that state. It is the visible mark that
// refuses, so a second press brings back the state in which the request is sent.
TEST_F(Registration, TheLoginTermsButtonPressedOnceRefusesTheNextSubmitAndTwiceAllowsIt) {
    open(RegistrationScreens::Login);
    EXPECT_FALSE(find(page("Login/or/Termsl/ti"))->active());
    pressAndSettle(page("Login/or/Termsl"));
    EXPECT_TRUE(find(page("Login/or/Termsl/ti"))->active());
    type(page("Login/Bg/Mobile"), "9876543210");
    pressAndSettle(page("Login/Submit"));
    EXPECT_EQ(popupText(), "Please accept Terms and Conditions");
    pressOk();

    pressAndSettle(page("Login/or/Termsl"));
    pressAndSettle(page("Login/Submit"));
    EXPECT_EQ(countTo("/login"), 1u);
}

TEST_F(Registration, TheBackKeyLeavesLoginAndSignUpAloneAndTakesOtherPagesToLogin) {
    struct Case {
        RegistrationScreens page;
        std::string shown;
        std::string after;
    };
    // With no number in the record the code page would give way to EnterMobileScreen, and the
    // OTP_Verification case would fail at its first check.
    record().mobileNo = "9876543210";
    const Case cases[] = {
        {RegistrationScreens::Login, "Login", "Login"},
        {RegistrationScreens::Registration, "Registration", "Registration"},
        {RegistrationScreens::OTP_Verification, "OTP_Verification", "Login"},
        {RegistrationScreens::ForgotPassword, "ForgotPassword", "Login"},
        {RegistrationScreens::ChangeMobile, "ChangeMobile", "Login"},
    };
    for (const Case& c : cases) {
        open(c.page);
        ASSERT_TRUE(pageShown(c.shown)) << c.shown;
        scene.pressBack();
        loop.runFor(0.6);
        EXPECT_TRUE(pageShown(c.after)) << c.shown;
        // Going back changes the page at most. The registration screen itself must stay open in
        // each case.
        EXPECT_TRUE(isOpen("Layer1/Registration")) << c.shown;
    }
}

// Follows one number through five steps: login refused as unknown, automatic sign-up, code page,
// code check, and a second login that opens the menu. Each answer triggers the next request, so
// the order of the answer() calls matters.
TEST_F(Registration, AnUnknownNumberIsRegisteredUnderAGeneratedNameAndVerifiedIntoTheMainMenu) {
    submitLogin("9876543210");
    EXPECT_TRUE(loadingShown());
    EXPECT_TRUE(controller->loginviaclick);
    const json login = bodyOf("/login");
    EXPECT_EQ(login["email"], "9876543210");
    // A phone login has no password, but the member is still sent, as null.
    EXPECT_TRUE(login["password"].is_null());
    EXPECT_EQ(login["LoginType"], "phone");
    EXPECT_TRUE(login["deviceId"].is_string());

    answer("/login", refused("Data not found"));
    EXPECT_FALSE(controller->loginviaclick);
    // The loading sign stays up because the sign-up request follows directly on the refused login,
    // with nothing for the user to do in between.
    EXPECT_TRUE(loadingShown());
    const json signUp = bodyOf("/signUp");
    const std::string name = signUp["name"];
    // The fixed part "USER_12" is 7 characters long, so the random number starts at index 7:
    // "USER_124821" holds 4821. The digits are checked before std::stoi, which throws when it
    // finds no number.
    ASSERT_TRUE(name.starts_with("USER_12")) << name;
    ASSERT_TRUE(std::all_of(name.begin() + 7, name.end(), [](unsigned char c) {
        return std::isdigit(c);
    })) << name;
    const int number = std::stoi(name.substr(7));
    EXPECT_GE(number, 1000);
    EXPECT_LT(number, 90000);
    EXPECT_EQ(signUp["mobile"], "9876543210");
    EXPECT_EQ(signUp["referalCode"], "");
    // The generated name is already in the record while the sign-up is still unanswered.
    EXPECT_EQ(record().userName, name);

    answer("/signUp", json{{"status", 1},
                           {"success", 1},
                           {"message", kOtpSent},
                           {"result", account({{"name", name}, {"winWallet", "0"}})}});
    loop.runFor(0.6);
    EXPECT_FALSE(loadingShown());
    ASSERT_TRUE(pageShown("OTP_Verification"));
    EXPECT_EQ(record().userId, "17");
    // Signing up yields an id but does not verify the number. That takes the code and the login
    // after it.
    EXPECT_FALSE(record().isMobileVerified);
    EXPECT_EQ(label(page("OTP_Verification/Discription")),
              "Please type verification code sent \n  to 9876543210");

    type(page("OTP_Verification/Otp"), "123456");
    pressAndSettle(page("OTP_Verification/Submit"));
    EXPECT_EQ(bodyOf("/OtpVerify"), (json{{"mobile", "9876543210"}, {"otp", "123456"}}));
    answer("/OtpVerify",
           json{{"status", 1}, {"success", 1}, {"message", "Otp Verified successfully"}});
    // A verified code does not open the menu by itself. It starts another login with the same
    // number, whose answer brings the full account.
    ASSERT_EQ(countTo("/login"), 2u);
    EXPECT_EQ(bodyOf("/login")["email"], "9876543210");

    answer("/login", loginAccepted({{"name", name}}));
    loop.runFor(0.6);
    EXPECT_FALSE(isOpen("Layer1/Registration"));
    EXPECT_TRUE(isOpen("Layer1/MainMenu"));
    EXPECT_TRUE(record().isMobileVerified);
    // 40 from the main wallet plus 10.5 from the win wallet. The sign-up had reported a win wallet
    // of 0, so the sum shows that the login's values replaced it.
    EXPECT_EQ(record().coins, "50.5");
    // Reads the stored copy back, since the verified account must be saved and not only held in
    // memory.
    const auto stored = app::PlayerPrefsData::GetPlayerPersonalDetails();
    ASSERT_TRUE(stored.record);
    EXPECT_EQ(stored.record->userId, "17");
    EXPECT_TRUE(stored.record->isMobileVerified);
    // The sign-up answer already reported a sent code, so no further one may be requested.
    EXPECT_EQ(countTo("/sendotp"), 0u);
}

// An accepted login is not enough for the menu while the number is unverified: a code is requested
// and its page opens. The account is stored at this point already, but without the verified flag.
TEST_F(Registration, AKnownNumberGetsItsCodeSentByTheServerAndTheOtpPage) {
    submitLogin("9876543210");
    answer("/login", loginAccepted());
    loop.runFor(0.6);
    ASSERT_EQ(countTo("/sendotp"), 1u);
    // This request is form encoded, whereas the login body is JSON.
    EXPECT_EQ(lastTo("/sendotp").body, "userId=17&mobile=9876543210");
    EXPECT_TRUE(pageShown("OTP_Verification"));
    EXPECT_FALSE(controller->loginviaclick);
    EXPECT_FALSE(record().isMobileVerified);
    EXPECT_EQ(app::PlayerPrefsData::GetPlayerPersonalDetails().record->userId, "17");
}

// The refusal turns into a question, and nothing more is sent until the user says yes. The loading
// sign goes down for the question and comes back with the update request.
TEST_F(Registration, ADeviceChangeAnsweredWithYesMovesTheAccountAndAsksForTheCode) {
    submitLogin("9876543210");
    answer("/login", refused("Device Id not matched"));
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(popupText(),
              "This account is already used on another device do you want to close other device "
              "session and "
              "continue with this device?");
    pressYes();
    EXPECT_TRUE(loadingShown());
    const json update = bodyOf("/updateDevice");
    EXPECT_EQ(update["email"], "9876543210");
    EXPECT_EQ(update["LoginType"], "phone");
    EXPECT_TRUE(update["deviceId"].is_string());
    EXPECT_TRUE(update.contains("deviceProcessor"));

    answer("/updateDevice",
           json{{"status", 1},
                {"message", "Device Id updated successfully"},
                {"result", {{"userId", "17"}, {"name", "Asha"}, {"mobile", "9876543210"}}}});
    loop.runFor(0.6);
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(lastTo("/sendotp").body, "userId=17&mobile=9876543210");
    EXPECT_TRUE(pageShown("OTP_Verification"));
    // The answer to the device update has no wallets, so they fall back to "000" and the coins to
    // "0".
    EXPECT_EQ(record().winWallet, "000");
    EXPECT_EQ(record().coins, "0");
}

// Shows the three outcomes of a refusal: a known reason with advice added, an unknown reason
// passed on as it is, and an unverified user who gets the code page without a pop-up.
TEST_F(Registration, ARefusedLoginShowsItsReason) {
    struct Case {
        std::string reason;
        std::string popup;
        std::string page;
    };
    const Case cases[] = {
        {"User is blocked by admin",
         "User is blocked by admin Please contact us to unblock your account", "Login"},
        {"Invalid request", "Invalid request", "Login"},
        {"User Not Verified", "", "OTP_Verification"},
    };
    for (const Case& c : cases) {
        submitLogin("9876543210");
        answer("/login", refused(c.reason));
        loop.runFor(0.6);
        EXPECT_FALSE(loadingShown()) << c.reason;
        // An empty expected text stands for no pop-up. Its text is read only when one is open.
        EXPECT_EQ(isOpen("Layer3/Message") ? popupText() : "", c.popup) << c.reason;
        EXPECT_TRUE(pageShown(c.page)) << c.reason;
        if (isOpen("Layer3/Message")) pressOk();
    }
}

// For a blocked account the single button of the pop-up is relabelled, and pressing it opens the
// portal address instead of merely closing the message.
TEST_F(Registration, ContactUsOfABlockedAccountOpensTheWebSite) {
    submitLogin("9876543210");
    answer("/login", refused("User is blocked by admin"));
    EXPECT_EQ(label("Layer3/Message/Card/SingleButtonPopUp/OkButton/Text"), "Contact Us");
    pressOk();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], web->urls().GAME_PORTAL_URL);
}

// The second login is accepted just like that of a known number, which would normally ask for a
// code. Since one has been verified in this session, the menu must open and no code may be sent,
// or the user would go round in circles.
TEST_F(Registration, AVerifiedCodeAfterAnUnverifiedLoginOpensTheMainMenuInsteadOfAskingAgain) {
    submitLogin("9876543210");
    answer("/login", refused("User Not Verified"));
    loop.runFor(0.6);
    type(page("OTP_Verification/Otp"), "123456");
    pressAndSettle(page("OTP_Verification/Submit"));
    answer("/OtpVerify", json{{"success", 1}, {"message", "Otp Verified successfully"}});
    answer("/login", loginAccepted());
    loop.runFor(0.6);
    EXPECT_EQ(countTo("/sendotp"), 0u);
    EXPECT_TRUE(isOpen("Layer1/MainMenu"));
}

// The server's reason is replaced by a notice of our own, shown as a toast, and the user ends up
// on the login page. The reason arrives in the "response" member here, not in "message".
TEST_F(Registration, SignUpRefusalsForKnownAccountsLeadToTheLoginPage) {
    struct Case {
        std::string reason;
        std::string notice;
    };
    const Case cases[] = {
        {"Mobile already exist", "Mobile number is already exist, Login to Continue"},
        {"Email already exist", "Email Id is already exist, Login to Continue"},
        {"Socialid already exits", "Account already exist, Login to Continue"},
    };
    for (const Case& c : cases) {
        open(RegistrationScreens::Registration);
        type(page("Registration/Bg/Name"), "Asha");
        type(page("Registration/Bg/Mobile"), "9876543210");
        type(page("Registration/Bg/Refferal"), "RAVI7");
        pressAndSettle(page("Registration/Submit"));
        const json signUp = bodyOf("/signUp");
        EXPECT_EQ(signUp["name"], "Asha");
        EXPECT_EQ(signUp["referalCode"], "RAVI7");
        answer("/signUp", json{{"success", 0}, {"response", c.reason}});
        // Read straight after the answer, before the loop moves time on.
        EXPECT_EQ(toast(), c.notice);
        loop.runFor(0.6);
        EXPECT_TRUE(pageShown("Login")) << c.reason;
    }
}

// A transport error shows its own text, while an answer with an empty body has none and gets a
// general message. The loading sign must go down in both cases, or the user could not try again.
TEST_F(Registration, FailuresOfTheTransportAndEmptyAnswersEndInAPopUp) {
    submitLogin("9876543210");
    fail("/login", "Server not reachable");
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(popupText(), "Server not reachable");
    pressOk();

    // Nothing is typed again, so the number must have stayed in the field after the failure.
    pressAndSettle(page("Login/Submit"));
    answer("/login", std::string());
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(popupText(), "Something went wrong");
}

TEST_F(Registration, ForgottenPasswordSendsTheNumberAndReturnsToLogin) {
    open(RegistrationScreens::ForgotPassword);
    // Five digits are too few. The field keeps them after the refusal, so typing "43210" later
    // completes 9876543210.
    type(page("ForgotPassword/Emailid"), "98765");
    pressAndSettle(page("ForgotPassword/Submit"));
    EXPECT_EQ(popupText(), "Please enter correct mobile number.");
    pressOk();
    type(page("ForgotPassword/Emailid"), "43210");
    pressAndSettle(page("ForgotPassword/Submit"));
    EXPECT_EQ(bodyOf("/forgotPassword"), (json{{"mobile", "9876543210"}}));
    // Success comes as the text "1" here and as a number in other answers; both must be
    // understood.
    answer("/forgotPassword",
           json{{"success", "1"}, {"message", "Password is sent on your mobile number."}});
    loop.runFor(0.6);
    EXPECT_TRUE(pageShown("Login"));
    EXPECT_EQ(popupText(), "Password is sent on your mobile number.");
}

// The number page stands in for the code page until a number is known. Submitting it writes the
// number to the record and to the store, and then goes on to the code page that was asked for.
TEST_F(Registration, TheOtpPageWithoutANumberAsksForItFirst) {
    record().mobileNo.clear();
    open(RegistrationScreens::OTP_Verification);
    ASSERT_TRUE(pageShown("EnterMobileScreen"));
    type(page("EnterMobileScreen/Mobile"), "9123456780");
    pressAndSettle(page("EnterMobileScreen/Submit"));
    EXPECT_EQ(record().mobileNo, "9123456780");
    EXPECT_EQ(app::PlayerPrefsData::GetPlayerPersonalDetails().record->mobileNo, "9123456780");
    EXPECT_TRUE(pageShown("OTP_Verification"));
    EXPECT_FALSE(pageShown("EnterMobileScreen"));
}

// Two requests run in sequence: the profile is updated with the new number, and then a code is
// requested for it. The id and name come from the record, which is why they are set first.
TEST_F(Registration, AChangeOfMobileUpdatesTheProfileAndResendsTheCode) {
    record().userId = "17";
    record().userName = "Asha";
    record().mobileNo = "9876543210";
    open(RegistrationScreens::ChangeMobile);
    type(page("ChangeMobile/Mobile"), "9123456780");
    pressAndSettle(page("ChangeMobile/Submit"));
    EXPECT_EQ(bodyOf("/updateProfile"), (json{{"userId", "17"},
                                              {"name", "Asha"},
                                              {"email", ""},
                                              {"mobile", "9123456780"},
                                              {"country_name", "India"}}));
    answer("/updateProfile", json{{"success", 1}, {"message", "Profile updated"}});
    EXPECT_EQ(popupText(), kOtpSent);
    EXPECT_EQ(bodyOf("/resendOtp"), (json{{"mobile", "9123456780"}}));
    // The refused resend leaves the user on this page, where the number can still be corrected.
    answer("/resendOtp", json{{"success", 0}, {"message", "Invalid User"}});
    EXPECT_TRUE(pageShown("ChangeMobile"));
}

// The login names the amount and the second request only confirms the move. The 25 is then added
// locally: 40 becomes 65 and 50.5 becomes 75.5, in the record and, for the coins, in the stored
// copy too.
TEST_F(Registration, AReferralAmountOfTheLoginIsMovedIntoTheBalance) {
    submitLogin("9876543210");
    answer("/login", loginAccepted({{"referredAmt", 25}}));
    EXPECT_EQ(bodyOf("/updateReferToBalance"), (json{{"userId", "17"}}));
    answer("/updateReferToBalance", json{{"success", 1}});
    EXPECT_EQ(record().mainWallet, "65");
    EXPECT_EQ(record().coins, "75.5");
    EXPECT_EQ(app::PlayerPrefsData::GetPlayerPersonalDetails().record->coins, "75.5");
}

// With no provider set up, neither button may change the number or the login type, and no request
// goes out.
TEST_F(Registration, FacebookWithoutAProviderLeavesTheUserAsTheyAre) {
    record().mobileNo = "9876543210";
    open(RegistrationScreens::Login);
    pressAndSettle(page("Login/Facebook"));
    pressAndSettle(page("Login/Google"));
    EXPECT_EQ(record().mobileNo, "9876543210");
    EXPECT_EQ(record().loginType, app::LoginType::phone);
    EXPECT_TRUE(http.sent().empty());
}

// The terms page lies on Layer2, so the sign-up page stays open beneath it. The back key closes
// only the upper page.
TEST_F(Registration, TheTermsLinkOpensTheTermsPageOverTheSignUpPageAndBackClosesIt) {
    open(RegistrationScreens::Registration);
    pressAndSettle(page("Registration/or/ua"));
    EXPECT_TRUE(isOpen("Layer2/webterms"));
    EXPECT_TRUE(pageShown("Registration"));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], web->urls().TERMS_AND_CONDITIONS_URL);

    scene.pressBack();
    loop.runFor(0.6);
    EXPECT_FALSE(isOpen("Layer2/webterms"));
    EXPECT_TRUE(pageShown("Registration"));
}

// The whatsapp button takes its address from facebook_url, and the telegram button from
// telegram_url. The expected order is the order of the presses.
TEST_F(Registration, TheChatButtonsOpenTheSocialLinksInTheBrowser) {
    controller->social_link_.facebook_url = "https://wa.me/ludo";
    controller->social_link_.telegram_url = "https://t.me/ludo";
    open(RegistrationScreens::Login);
    pressAndSettle(page("Login/telegram"));
    pressAndSettle(page("Login/whatsapp"));
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://t.me/ludo", "https://wa.me/ludo"}));
}

// The second press comes 0.3 s after the first and must be swallowed. Had both counted, the mark
// would have been switched on and off again, so a visible mark proves that one event ran.
TEST_F(Registration, TwoTapsWithinTheButtonLockRunOneEvent) {
    open(RegistrationScreens::Login);
    press(page("Login/or/Termsl"));
    loop.runFor(0.3);
    press(page("Login/or/Termsl"));
    loop.runFor(0.6);
    EXPECT_TRUE(find(page("Login/or/Termsl/ti"))->active());
}

// A code passed in directly is ignored while another page is open. On the code page it goes
// through the same check as a typed one: an empty code is refused, a filled one is sent.
TEST_F(Registration, ACodeHandedInFromOutsideNeedsTheOtpPage) {
    RegistrationManager* manager = RegistrationManager::instance;
    EXPECT_EQ(manager, nullptr);
    open(RegistrationScreens::Login);
    manager = RegistrationManager::instance;
    ASSERT_NE(manager, nullptr);
    manager->onclick_otp_submit_automatic("123456");
    EXPECT_EQ(countTo("/OtpVerify"), 0u);
    record().mobileNo = "9876543210";
    manager->ShowScreen(RegistrationScreens::OTP_Verification);
    loop.runFor(0.3);
    manager->onclick_otp_submit_automatic("");
    EXPECT_EQ(popupText(), "Please enter valid OTP");
    manager->onclick_otp_submit_automatic("654321");
    EXPECT_EQ(bodyOf("/OtpVerify")["otp"], "654321");
}

// --- The code page's keypad and countdown ----------------------------------------

class OtpPage : public Registration {
  protected:
    // The number must be set before the page opens, or EnterMobileScreen would come up instead. A
    // failed assertion in SetUp also keeps the test body from using a null otp.
    void SetUp() override {
        Registration::SetUp();
        record().mobileNo = "9876543210";
        open(RegistrationScreens::OTP_Verification);
        otp = find(page("OTP_Verification"))->getBehaviour<OtpManager>();
        ASSERT_NE(otp, nullptr);
    }
    // Joins the digit labels into one text with "_" for an empty label, so two digits out of six
    // read as "12____".
    std::string digits() const {
        std::string shown;
        for (int i = 0; i < RegistrationPages::kOtpDigits; ++i) {
            const std::string digit = label(page("OTP_Verification/Digits/" + std::to_string(i)));
            shown += digit.empty() ? "_" : digit;
        }
        return shown;
    }
    // Looks the button up anew at each call and dereferences the result, so the code page must
    // exist.
    platform::SceneObject& resend() { return *find(page("OTP_Verification/Resend")); }

    OtpManager* otp = nullptr;
};

// The labels, the OTP member and the input field must agree after the keys. The seventh key is
// dropped, Delete takes the last digit, and a new digit lands in the first free place: "1234__"
// becomes "12340_".
TEST_F(OtpPage, TheKeypadFillsOneLabelPerDigitAndIgnoresDigitsBeyondThem) {
    for (const char* key : {"1", "2", "3", "4", "5", "6", "7"})
        press(page("OTP_Verification/NumPad/") + key);
    EXPECT_EQ(digits(), "123456");
    EXPECT_EQ(otp->OTP, "123456");
    EXPECT_EQ(find(page("OTP_Verification/Otp"))->input->text, "123456");
    press(page("OTP_Verification/NumPad/Delete"));
    press(page("OTP_Verification/NumPad/Delete"));
    EXPECT_EQ(digits(), "1234__");
    press(page("OTP_Verification/NumPad/0"));
    EXPECT_EQ(digits(), "12340_");
}

// The reverse direction: here the field is edited and the labels follow, for added as well as
// removed characters.
TEST_F(OtpPage, TypingIntoTheHiddenFieldFillsTheLabels) {
    type(page("OTP_Verification/Otp"), "98");
    EXPECT_EQ(digits(), "98____");
    scene.backspace();
    EXPECT_EQ(digits(), "9_____");
}

// Opening the page in SetUp has already used 0.6 s, yet the label still reads 60, because it drops
// only after a full second. After 59 s more, 59.6 s have passed and 1 is left; the next second
// brings 0 and enables the button.
TEST_F(OtpPage, ResendIsEnabledWhenTheCountdownEndsAndRestartsIt) {
    EXPECT_EQ(label(page("OTP_Verification/resend_time")), "in 60 s");
    EXPECT_FALSE(resend().button->interactable);
    loop.runFor(59.0);
    EXPECT_EQ(label(page("OTP_Verification/resend_time")), "in 1 s");
    EXPECT_FALSE(resend().button->interactable);
    loop.runFor(1.0);
    EXPECT_EQ(label(page("OTP_Verification/resend_time")), "in 0 s");
    EXPECT_TRUE(resend().button->interactable);
    EXPECT_EQ(resend().child("Text")->text->color, app::UiStyle::success);

    press(page("OTP_Verification/Resend"));
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(lastTo("/resendOtp").body, "mobile=9876543210");
    // The button locks and the countdown restarts at the press itself, without waiting for the
    // answer, so a slow server does not allow a second request.
    EXPECT_FALSE(resend().button->interactable);
    EXPECT_EQ(label(page("OTP_Verification/resend_time")), "in 60 s");
    answer("/resendOtp", json{{"success", 1}, {"message", kOtpSent}});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(popupText(), kOtpSent);
    loop.runFor(3.0);
    EXPECT_EQ(label(page("OTP_Verification/resend_time")), "in 57 s");
}

// The check runs before sending, so an empty code costs no request.
TEST_F(OtpPage, AnEmptyCodeIsRefused) {
    pressAndSettle(page("OTP_Verification/Submit"));
    EXPECT_EQ(popupText(), "Please enter valid OTP");
    EXPECT_EQ(countTo("/OtpVerify"), 0u);
}

// A refused code ends with the server's text. The login that follows a verified code must not be
// sent.
TEST_F(OtpPage, AWrongCodeShowsTheServersMessage) {
    type(page("OTP_Verification/Otp"), "111111");
    pressAndSettle(page("OTP_Verification/Submit"));
    answer("/OtpVerify", json{{"success", 0}, {"message", "Invalid OTP"}});
    EXPECT_FALSE(loadingShown());
    EXPECT_EQ(popupText(), "Invalid OTP");
    EXPECT_EQ(countTo("/login"), 0u);
}

}  // namespace
}  // namespace ludo::account
