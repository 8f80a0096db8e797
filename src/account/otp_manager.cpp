/*
 * Keeps the one-time code being typed and the countdown that holds back the resend button. Keypad
 * taps and the input field both change `OTP`, and showOtp then copies it to the digit labels and
 * back to the field. The countdown has no counter of its own: each tick reads the number out of
 * the `resend_time` label, lowers it and writes it back, so that label must hold a text in
 * ResendLabel's form before Start is called.
 */
#include "account/otp_manager.h"

#include <cctype>
#include <charconv>

#include "account/registration_manager.h"
#include "app/screens/ui_style.h"

namespace ludo::account {

namespace {

// "Not yet": dimmed against the dark page.
constexpr platform::Color kDisabled = platform::Color::hex(0x6B7A93);

// The number in "in " + number + " s".
int secondsIn(std::string_view label) {
    // Takes the word between the first two spaces: in "in 60 s" they stand at 2 and 5, which gives
    // "60". A label without a space, or whose word doesn't start with a number, gives 0.
    const std::size_t start = label.find(' ');
    if (start == std::string_view::npos) return 0;
    const std::size_t end = label.find(' ', start + 1);
    const std::string_view word =
        label.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    int seconds = 0;
    std::from_chars(word.data(), word.data() + word.size(), seconds);
    return seconds;
}

}  // namespace

OtpManager::~OtpManager() {
    // 0 means that no timer runs. The loop is asked for with currentOrNull because it may already
    // be gone when the page is destroyed.
    if (countdown_ != 0) {
        if (auto* loop = platform::MainLoop::currentOrNull()) loop->cancel(countdown_);
    }
}

std::string OtpManager::ResendLabel(int seconds) {
    return "in " + std::to_string(seconds) + " s";
}

void OtpManager::Start(const std::string& mobileNo) {
    Discription->setLabel("Please type verification code sent \n  to " + mobileNo);
    for (std::size_t digit = 0; digit < numPadbuttons.size(); ++digit) {
        // `digit` is captured by value, so each button keeps its own number after the loop has
        // moved on.
        numPadbuttons[digit]->button->onClick = [this, digit] {
            OnClickOnNumber(std::to_string(digit));
        };
    }
    BackButton->button->onClick = [this] { OnClickOnBack(); };
    numInput->input->onValueChanged = [this](const std::string& text) { SetOtp(text); };
    showOtp();
    setResendEnabled(false);
    startCountdown();
}

void OtpManager::OnClickOnNumber(const std::string& number) {
    // The number of labels is the length limit; further taps are ignored.
    if (OTP.size() >= OTPTexts.size()) return;
    OTP += number;
    showOtp();
}

void OtpManager::OnClickOnBack() {
    if (OTP.empty()) return;
    OTP.pop_back();
    showOtp();
}

void OtpManager::SetOtp(const std::string& otp) {
    OTP.clear();
    for (const char c : otp) {
        if (OTP.size() >= OTPTexts.size()) break;
        // Other characters are dropped without using up a place: with six labels "12 34-567"
        // becomes "123456". The cast is needed because isdigit is undefined for negative char
        // values.
        if (std::isdigit(static_cast<unsigned char>(c))) OTP += c;
    }
    showOtp();
}

void OtpManager::showOtp() {
    for (std::size_t i = 0; i < OTPTexts.size(); ++i) {
        OTPTexts[i]->setLabel(i < OTP.size() ? std::string(1, OTP[i]) : std::string());
    }
    numInput->input->text = OTP;
}

void OtpManager::resend_btn_click() {
    setResendEnabled(false);
    resend_time->setLabel(ResendLabel(kResendSeconds));
    startCountdown();
}

void OtpManager::OnClickBak() {
    if (RegistrationManager::instance)
        RegistrationManager::instance->ShowScreen(app::RegistrationScreens::ChangeMobile);
}

void OtpManager::setResendEnabled(bool enabled) {
    resend_button->button->interactable = enabled;
    const platform::Color colour = enabled ? app::UiStyle::success : kDisabled;
    resend_button_text->text->color = colour;
    resend_button_image->picture->tint = colour;
}

void OtpManager::startCountdown() {
    auto& loop = platform::MainLoop::current();
    // An older timer is stopped first; two running together would lower the label twice per step.
    if (countdown_ != 0) loop.cancel(countdown_);
    start_resend_time = true;
    countdown_ = loop.every(
        kCountdownStep, [this] { tick(); }, object().life());
}

void OtpManager::tick() {
    // From "in 2 s" the first tick writes "in 1 s" and returns; the next writes "in 0 s", stops
    // the timer and enables the button. A label already at 0 or unreadable gives -1, shown as 0,
    // and ends the countdown at once.
    const int seconds = secondsIn(resend_time->label()) - 1;
    resend_time->setLabel(ResendLabel(seconds > 0 ? seconds : 0));
    if (seconds > 0) return;
    platform::MainLoop::current().cancel(countdown_);
    countdown_ = 0;
    start_resend_time = false;
    setResendEnabled(true);
}

}  // namespace ludo::account
