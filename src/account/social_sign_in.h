#pragma once

namespace ludo::account {

// The door to a social sign-in provider (Facebook, Google). No provider is connected in
// this client, so the calls do nothing until one installs itself. A provider signs in
// when asked and, once the sign-in completes, hands the account to
// `RegistrationManager::OnSocialLoginCompleted`.
class SocialSignIn {
  public:
    virtual ~SocialSignIn() = default;
    virtual void SignIn(bool isFB) = 0;
    virtual void SignOut() = 0;

    static void Install(SocialSignIn* provider) { provider_ = provider; }
    static bool IsConnected() { return provider_ != nullptr; }
    static void AskSignIn(bool isFB) {
        if (provider_) provider_->SignIn(isFB);
    }
    static void AskSignOut() {
        if (provider_) provider_->SignOut();
    }

  private:
    static inline SocialSignIn* provider_ = nullptr;
};

}  // namespace ludo::account
