/*
 * Builds the seven pages of the registration screen as scene objects and holds the tables that tie
 * their children to event names. Build lays out the screen and attaches a RegistrationManager,
 * handing it the page builders from Templates. Each builder gives its children fixed names, and
 * Buttons and FirstField return paths made of those same names, so a child renamed or moved under
 * another parent must be changed in both places. The buttons of the form pages get an empty last
 * argument when created, because their events come from the tables. The code page also fills an
 * OtpManager with pointers to its children.
 */
#include "account/registration_pages.h"

#include <string>

#include "account/otp_manager.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/main_menu_screens.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "platform/media/ui_sprites.h"
#include "platform/scene/template_registry.h"

namespace ludo::account {

using app::RegistrationScreens;
using app::ScreenLayout;
using app::UiStyle;
using platform::SceneObject;
using platform::Vec2;
namespace sprites = platform::media::sprites;

namespace {

using Kind = ScreenLayout::ButtonKind;

// Indexed by the integer value of RegistrationScreens, so the order must follow that enum and
// match the order of Templates; entry 3 is ChangeMobile in both.
constexpr std::array<std::string_view, RegistrationManager::kPageCount> kPageNames{
    "Registration",      "Login",    "OTP_Verification", "ChangeMobile", "ForgotPassword",
    "EnterMobileScreen", "webterms",
};

constexpr RegistrationPages::ButtonEvent kBack{"TitleBar/BackButton", "back"};

// Paths are relative to the page. "or/Terms" is the tick inside the row that termsRow builds, so
// its first part must stay equal to the name of that row.
constexpr RegistrationPages::ButtonEvent kRegistrationButtons[] = {
    {"Facebook", "fb"},          {"Google", "google"}, {"Submit", "submit"}, {"Login", "login"},
    {"or/Terms", "acceptTerms"}, {"or/ua", "uar"},     {"or/p", "pr"},       kBack,
};
// The links "or/ua" and "or/p" have the same paths as on the registration page but other events
// ("ual" and "pl" instead of "uar" and "pr"), so an event name alone tells which page's link was
// tapped.
constexpr RegistrationPages::ButtonEvent kLoginButtons[] = {
    {"Facebook", "fb"},
    {"Google", "google"},
    {"Submit", "submit"},
    {"or/Termsl", "acceptTermsl"},
    {"ForgotPassword", "forgot"},
    {"Register", "register"},
    {"telegram", "telegram"},
    {"whatsapp", "whatsapp"},
    {"or/ua", "ual"},
    {"or/p", "pl"},
    kBack,
};
// The keys of the number pad are not listed; BuildOtpVerification hands them to OtpManager as
// pointers instead.
constexpr RegistrationPages::ButtonEvent kOtpButtons[] = {
    {"Resend", "resend"},
    {"Submit", "submit"},
    {"ChangeEmailId", "change_mail"},
    {"Login", "login"},
    kBack,
};
constexpr RegistrationPages::ButtonEvent kSubmitButtons[] = {{"Submit", "submit"}, kBack};

// Two halves and the gap between them fill the content width, and kColumnX is the distance of each
// half's centre from the middle. With a width of 100 and a gap of 10, a half is 45 wide and its
// centre lies at 27.5, so the right one spans 5 to 50.
constexpr float kHalfWidth = (UiStyle::contentWidth - UiStyle::gap) / 2;
constexpr float kColumnX = (kHalfWidth + UiStyle::gap) / 2;
constexpr Vec2 kFullButton{UiStyle::contentWidth, UiStyle::tapHeight};
constexpr Vec2 kHalfButton{kHalfWidth, UiStyle::tapHeight};
constexpr Vec2 kFieldSize{UiStyle::contentWidth - 2 * UiStyle::margin, UiStyle::tapHeight};
// Distance between the centres of two stacked rows, which leaves exactly one gap between their
// edges.
constexpr float kRowStep = UiStyle::tapHeight + UiStyle::gap;
constexpr float kKeyWidth = 240;
constexpr float kDigitBoxWidth = 130;
constexpr float kDigitBoxHeight = 150;

// The box is a plain image that becomes a field once input and text are filled in. Both must be
// emplaced before their members are set. The width is fixed at kFieldSize, which leaves one margin
// on either side inside a panel of full content width.
SceneObject& inputField(SceneObject& parent, std::string name, std::string placeholder, Vec2 at,
                        platform::ContentKind kind, int characterLimit) {
    SceneObject& field =
        ScreenLayout::Image(parent, std::move(name), sprites::kInputField, at, kFieldSize);
    field.input.emplace();
    field.input->placeholder = std::move(placeholder);
    field.input->contentKind = kind;
    field.input->characterLimit = characterLimit;
    field.text.emplace();
    field.text->fontSize = UiStyle::body;
    field.text->color = UiStyle::text;
    field.text->align = platform::TextAlign::Left;
    return field;
}

SceneObject& mobileField(SceneObject& parent, std::string name, Vec2 at) {
    return inputField(parent, std::move(name), "10-digit mobile number", at,
                      platform::ContentKind::IntegerNumber, 10);
}

// The empty last argument gives the title bar no action of its own; the kBack entry of the button
// tables names the event of its back button.
void pageHeader(SceneObject& page, std::string title) {
    page.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    ScreenLayout::TitleBar(page, std::move(title), {});
}

void logo(SceneObject& page, float y, std::string tagline) {
    ScreenLayout::Label(page, "Logo", "LUDO", {0, y}, {UiStyle::contentWidth, UiStyle::tapHeight},
                        UiStyle::heading)
        .text->color = UiStyle::primaryButton;
    SceneObject& line = ScreenLayout::Label(page, "Tagline", std::move(tagline), {0, y - 90},
                                            {UiStyle::contentWidth, 60}, UiStyle::small);
    line.text->color = UiStyle::secondaryText;
}

// "or": the terms tick (its child "ti" is the empty box shown while the terms are not
// accepted) and the links to the terms and the privacy pages.
void termsRow(SceneObject& page, std::string tickName, float y) {
    SceneObject& row = page.addChild("or");
    row.position = {0, y};
    row.size = kFullButton;
    const float left = -UiStyle::contentWidth / 2;
    // The tick's name differs by page ("Terms" or "Termsl") because the button tables look it up
    // by that name.
    SceneObject& tick = ScreenLayout::Image(row, std::move(tickName), sprites::kCheck,
                                            {left + UiStyle::tapHeight / 2, 0},
                                            {UiStyle::tapHeight, UiStyle::tapHeight});
    tick.picture->tint = UiStyle::success;
    tick.button.emplace();
    // Read back from the object because tickName was moved into it above and no longer holds the
    // name.
    tick.button->action = tick.name();
    // Starts hidden, so the terms show as accepted at first. This agrees with isTerms and
    // isTermsl, which start as true in RegistrationManager; changing one side alone would make the
    // tick show the wrong state.
    ScreenLayout::Image(tick, "ti", sprites::kInputField, {0, 0},
                        {UiStyle::tapHeight, UiStyle::tapHeight})
        .setActive(false);
    // The fixed numbers leave 24 units between neighbours: the text spans -348 to -60, the terms
    // link -36 to 204 and the privacy link 228 to 492.
    ScreenLayout::Label(row, "Text", "I accept the", {-204, 0}, {288, UiStyle::tapHeight},
                        UiStyle::small);
    ScreenLayout::Button(row, "ua", "Terms", {84, 0}, {240, UiStyle::tapHeight}, Kind::Secondary,
                         {});
    ScreenLayout::Button(row, "p", "Privacy", {360, 0}, {264, UiStyle::tapHeight}, Kind::Secondary,
                         {});
}

void buttonPair(SceneObject& page, std::string leftName, std::string leftCaption,
                std::string rightName, std::string rightCaption, float y) {
    ScreenLayout::Button(page, std::move(leftName), std::move(leftCaption), {-kColumnX, y},
                         kHalfButton, Kind::Secondary, {});
    ScreenLayout::Button(page, std::move(rightName), std::move(rightCaption), {kColumnX, y},
                         kHalfButton, Kind::Secondary, {});
}

// A page that asks for one number: a caption, the field and the submit button.
void singleFieldPage(SceneObject& page, std::string title, std::string caption,
                     std::string fieldName) {
    pageHeader(page, std::move(title));
    // Everything below is measured down from this edge. The caption takes the first 80 units, then
    // come a gap, the field, a gap and the button. With a gap of 20 and a tap height of 100, the
    // field's centre is 150 below the edge and the button's is 270 below it, which leaves 20
    // between them.
    const float top = UiStyle::belowTitleBar - UiStyle::margin;
    SceneObject& text = ScreenLayout::Label(page, "Caption", std::move(caption), {0, top - 40},
                                            {UiStyle::contentWidth, 80}, UiStyle::body);
    text.text->color = UiStyle::secondaryText;
    mobileField(page, std::move(fieldName), {0, top - 80 - UiStyle::gap - UiStyle::tapHeight / 2});
    ScreenLayout::Button(page, "Submit", "Submit",
                         {0, top - 80 - 2 * UiStyle::gap - 1.5f * UiStyle::tapHeight}, kFullButton,
                         Kind::Primary, {});
}

}  // namespace

// The page's value must lie within 0 to kPageCount - 1, as it is used directly as the index.
std::string_view RegistrationPages::Name(RegistrationScreens page) {
    return kPageNames[static_cast<int>(page)];
}

// The spans point into constants that last as long as the program, so callers may keep them. The
// terms page yields an empty span, since its title bar gets its own action in BuildTerms.
std::span<const RegistrationPages::ButtonEvent> RegistrationPages::Buttons(
    RegistrationScreens page) {
    switch (page) {
        case RegistrationScreens::Registration:
            return kRegistrationButtons;
        case RegistrationScreens::Login:
            return kLoginButtons;
        case RegistrationScreens::OTP_Verification:
            return kOtpButtons;
        case RegistrationScreens::ChangeMobile:
        case RegistrationScreens::ForgotPassword:
        case RegistrationScreens::EnterMobileScreen:
            return kSubmitButtons;
        case RegistrationScreens::webterms:
            break;
    }
    return {};
}

// Returns the path of the topmost input field, or an empty view for a page without an entry. The
// "Bg/" prefix is needed where the fields sit inside the panel. The code page does have a field,
// but OtpManager reaches that one through numInput.
std::string_view RegistrationPages::FirstField(RegistrationScreens page) {
    switch (page) {
        case RegistrationScreens::Registration:
            return "Bg/Name";
        case RegistrationScreens::Login:
            return "Bg/Mobile";
        case RegistrationScreens::ChangeMobile:
        case RegistrationScreens::EnterMobileScreen:
            return "Mobile";
        case RegistrationScreens::ForgotPassword:
            return "Emailid";
        case RegistrationScreens::OTP_Verification:
        case RegistrationScreens::webterms:
            break;
    }
    return {};
}

std::array<RegistrationManager::PageTemplate, RegistrationManager::kPageCount>
RegistrationPages::Templates() {
    // Must keep the order of kPageNames, since both arrays have one entry per page.
    return {BuildRegistration, BuildLogin,          BuildOtpVerification,
            BuildChangeMobile, BuildForgotPassword, BuildEnterMobile,
            BuildTerms};
}

RegistrationManager& RegistrationPages::Build(SceneObject& screen,
                                              RegistrationManager::Context context) {
    ScreenLayout::FullScreen(screen);
    // The manager takes the layer by reference and so needs an existing object; when the canvas
    // has no "Layer2", the screen itself stands in for it.
    SceneObject* layer2 = context.screens.canvas.find("Layer2");
    return screen.addBehaviour<RegistrationManager>(context, screen, layer2 ? *layer2 : screen,
                                                    Templates());
}

void RegistrationPages::Register() {
    // The key is the main menu's name for the whole screen, taken from MainMenuScreens, and not
    // the page name that RegistrationScreens::Registration has in kPageNames.
    platform::TemplateRegistry::instance().add(
        std::string(app::MainMenuScreensName(app::MainMenuScreens::Registration)),
        app::ScreenTemplate<app::MainMenuController, RegistrationPages>());
}

void RegistrationPages::BuildRegistration(SceneObject& page) {
    pageHeader(page, "Register");
    logo(page, 660, "Create your account");
    // Three rows one kRowStep apart take up 3 * kRowStep less one gap, so the extra gap in the
    // height leaves one gap free above the first field and one below the last. Positions of the
    // fields are relative to the panel's centre.
    SceneObject& bg = ScreenLayout::Panel(page, "Bg", {0, 300},
                                          {UiStyle::contentWidth, 3 * kRowStep + UiStyle::gap});
    inputField(bg, "Name", "Your name", {0, kRowStep}, platform::ContentKind::Name, 30);
    mobileField(bg, "Mobile", {0, 0});
    inputField(bg, "Refferal", "Referral code (optional)", {0, -kRowStep},
               platform::ContentKind::Alphanumeric, 20);
    // The y values repeat the panel's centre, 300, so moving the panel means changing them too.
    // This offset puts the button one gap below the panel's lower edge.
    ScreenLayout::Button(page, "Submit", "Register", {0, 300 - 2 * kRowStep - UiStyle::gap},
                         kFullButton, Kind::Primary, {});
    termsRow(page, "Terms", 300 - 3 * kRowStep - UiStyle::gap);
    buttonPair(page, "Facebook", "Facebook", "Google", "Google",
               300 - 4 * kRowStep - 2 * UiStyle::gap);
    ScreenLayout::Button(page, "Login", "Already registered? Login",
                         {0, 300 - 5 * kRowStep - 2 * UiStyle::gap}, kFullButton, Kind::Secondary,
                         {});
}

void RegistrationPages::BuildLogin(SceneObject& page) {
    pageHeader(page, "Login");
    logo(page, 620, "Sign in with your mobile number");
    SceneObject& bg =
        ScreenLayout::Panel(page, "Bg", {0, 330}, {UiStyle::contentWidth, 2 * kRowStep});
    SceneObject& caption = ScreenLayout::Label(bg, "Caption", "Mobile number", {0, kRowStep / 2},
                                               {kFieldSize.x, 60}, UiStyle::small);
    caption.text->align = platform::TextAlign::Left;
    caption.text->color = UiStyle::secondaryText;
    mobileField(bg, "Mobile", {0, -UiStyle::gap});
    // The panel is two row steps high, so its lower edge is at 330 - kRowStep; the button starts
    // one gap below that. The remaining rows are placed from submitY and move along with it.
    const float submitY = 330 - kRowStep - UiStyle::gap - UiStyle::tapHeight / 2;
    ScreenLayout::Button(page, "Submit", "Login", {0, submitY}, kFullButton, Kind::Primary, {});
    termsRow(page, "Termsl", submitY - kRowStep);
    buttonPair(page, "Facebook", "Facebook", "Google", "Google",
               submitY - 2 * kRowStep - UiStyle::gap);
    buttonPair(page, "ForgotPassword", "Forgot Password", "Register", "Register",
               submitY - 3 * kRowStep - UiStyle::gap);
    buttonPair(page, "whatsapp", "WhatsApp", "telegram", "Telegram",
               submitY - 4 * kRowStep - UiStyle::gap);
}

void RegistrationPages::BuildOtpVerification(SceneObject& page) {
    pageHeader(page, "Verify Mobile");
    // The behaviour is added first and gets its pointers one by one below, so it can't use them
    // while it is being constructed. They point at children of this page, so replacing a child
    // later means setting its pointer again.
    OtpManager& otp = page.addBehaviour<OtpManager>();
    otp.Discription = &ScreenLayout::Label(page, "Discription", "", {0, 620},
                                           {UiStyle::contentWidth, 140}, UiStyle::body);
    otp.Discription->text->wrap = true;

    constexpr float digitsY = 440;
    SceneObject& digits = page.addChild("Digits");
    digits.position = {0, digitsY};
    for (int i = 0; i < kOtpDigits; ++i) {
        // Centres the row of boxes for any number of digits, with 20 units between them. With four
        // digits the centres would be -225, -75, 75 and 225; dividing by 2.0f keeps the half step
        // that an even count needs.
        const float x = (static_cast<float>(i) - (kOtpDigits - 1) / 2.0f) * (kDigitBoxWidth + 20);
        SceneObject& box = ScreenLayout::Image(digits, std::to_string(i), sprites::kInputField,
                                               {x, 0}, {kDigitBoxWidth, kDigitBoxHeight});
        box.text.emplace();
        box.text->fontSize = UiStyle::heading;
        box.text->bold = true;
        box.text->color = UiStyle::text;
        // Pushed from left to right, so the index in OTPTexts is the position of the digit in the
        // code.
        otp.OTPTexts.push_back(&box);
    }
    // The field lies over the digit boxes and draws nothing: a tap on them focuses it
    // and the keyboard types into it.
    SceneObject& field = page.addChild("Otp");
    field.position = {0, digitsY};
    field.size = {UiStyle::contentWidth, kDigitBoxHeight};
    field.input.emplace();
    field.input->contentKind = platform::ContentKind::IntegerNumber;
    // The same constant sets the number of boxes, so each typed digit has a box to appear in.
    field.input->characterLimit = kOtpDigits;
    field.text.emplace();
    field.text->color = UiStyle::text.withAlpha(0);
    otp.numInput = &field;

    // One gap below the lower edge of the digit boxes, which are centred on digitsY. The countdown
    // and the resend link share this row.
    const float resendY = digitsY - kDigitBoxHeight / 2 - UiStyle::gap - UiStyle::tapHeight / 2;
    otp.resend_time = &ScreenLayout::Label(page, "resend_time",
                                           OtpManager::ResendLabel(OtpManager::kResendSeconds),
                                           {-kColumnX, resendY}, kHalfButton, UiStyle::body);
    otp.resend_time->text->color = UiStyle::secondaryText;
    // A link: its caption and the line under it show whether a new code may be asked for.
    SceneObject& resend = page.addChild("Resend");
    resend.position = {kColumnX, resendY};
    resend.size = kHalfButton;
    resend.button.emplace();
    // Set by hand because this button is assembled from a bare child and not made by
    // ScreenLayout::Button.
    resend.button->action = resend.name();
    otp.resend_button = &resend;
    otp.resend_button_text =
        &ScreenLayout::Label(resend, "Text", "Resend OTP", {0, 0}, kHalfButton, UiStyle::body);
    otp.resend_button_text->text->bold = true;
    otp.resend_button_image =
        &ScreenLayout::Image(resend, "Line", sprites::kWhite, {0, -36}, {240, 4});

    SceneObject& pad = page.addChild("NumPad");
    // The pad's origin is the centre of key 2, and the other keys are placed around it.
    pad.position = {0, resendY - kRowStep - UiStyle::gap};
    const float keyStep = kKeyWidth + UiStyle::gap;
    for (int digit = 1; digit <= 9; ++digit) {
        // Column and row come from integer arithmetic, which must be done before the cast. Digit 7
        // gives 6 % 3 - 1 = -1 and 6 / 3 = 2, so it lands in the left column, two rows below key
        // 1.
        const Vec2 at{(static_cast<float>((digit - 1) % 3) - 1) * keyStep,
                      -static_cast<float>((digit - 1) / 3) * kRowStep};
        otp.numPadbuttons[digit] =
            &ScreenLayout::Button(pad, std::to_string(digit), std::to_string(digit), at,
                                  {kKeyWidth, UiStyle::tapHeight}, Kind::Secondary, {});
    }
    // Zero falls outside the loop's pattern and goes under 8, but still takes index 0, so
    // numPadbuttons is indexed by the digit itself.
    otp.numPadbuttons[0] = &ScreenLayout::Button(
        pad, "0", "0", {0, -3 * kRowStep}, {kKeyWidth, UiStyle::tapHeight}, Kind::Secondary, {});
    // BackButton is the key that stands to the right of zero on the pad, not the back button of
    // the title bar.
    otp.BackButton = &ScreenLayout::Button(pad, "Delete", "Del", {keyStep, -3 * kRowStep},
                                           {kKeyWidth, UiStyle::tapHeight}, Kind::Secondary, {});

    // The keys use rows 0 to 3 of the pad, so the fourth step down is the first free row.
    const float submitY = pad.position.y - 4 * kRowStep;
    ScreenLayout::Button(page, "Submit", "Verify", {0, submitY}, kFullButton, Kind::Primary, {});
    buttonPair(page, "ChangeEmailId", "Change Number", "Login", "Login", submitY - kRowStep);
}

void RegistrationPages::BuildChangeMobile(SceneObject& page) {
    singleFieldPage(page, "Change Mobile", "Enter your new mobile number", "Mobile");
}

void RegistrationPages::BuildForgotPassword(SceneObject& page) {
    // The field is named "Emailid" although it takes a mobile number; FirstField returns the same
    // name, so the two must change together.
    singleFieldPage(page, "Forgot Password", "Enter your registered mobile number", "Emailid");
}

void RegistrationPages::BuildEnterMobile(SceneObject& page) {
    singleFieldPage(page, "Mobile Number", "Enter your mobile number", "Mobile");
}

void RegistrationPages::BuildTerms(SceneObject& page) {
    // Closing destroys the page instead of hiding it, so a later opening needs a newly built one,
    // and a pointer kept to the page must not be used after that.
    ScreenLayout::PlainScreen(page, "Terms and Conditions", [&page] { page.destroy(); });
    ScreenLayout::Label(page, "Text", "The page opens in your browser.", {0, 0},
                        {UiStyle::contentWidth, 120}, UiStyle::body)
        .text->color = UiStyle::secondaryText;
}

}  // namespace ludo::account
