#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/loop/main_loop.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::account {

// The OTP page's keypad and its resend countdown. The code typed so far shows one digit
// per label; the hidden field "Otp" always holds it, so that the page's submit and a
// keyboard both reach the same text.
class OtpManager : public platform::Behaviour {
  public:
    static constexpr double kCountdownStep = 1.0;
    static constexpr int kResendSeconds = 60;

    ~OtpManager() override;

    std::string OTP;
    std::vector<platform::SceneObject*> OTPTexts;
    // The button at index i types the digit i.
    std::array<platform::SceneObject*, 10> numPadbuttons{};
    platform::SceneObject* numInput = nullptr;
    platform::SceneObject* Discription = nullptr;
    platform::SceneObject* BackButton = nullptr;
    platform::SceneObject* resend_time = nullptr;
    platform::SceneObject* resend_button = nullptr;
    platform::SceneObject* resend_button_text = nullptr;
    platform::SceneObject* resend_button_image = nullptr;
    bool start_resend_time = false;

    // When the page starts: the description, the keypad, and the countdown from the
    // label's number with the resend button disabled.
    void Start(const std::string& mobileNo);

    void OnClickOnNumber(const std::string& number);
    void OnClickOnBack();
    // Takes a whole code (typed into the hidden field), cut to the number of labels.
    void SetOtp(const std::string& otp);
    // Disables the resend button and counts down from 60 again.
    void resend_btn_click();
    // Opens the page for changing the mobile number.
    void OnClickBak();

    static std::string ResendLabel(int seconds);

  private:
    void showOtp();
    void setResendEnabled(bool enabled);
    void startCountdown();
    void tick();

    platform::TimerId countdown_ = 0;
};

}  // namespace ludo::account
