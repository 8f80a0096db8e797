#pragma once

#include <string>

namespace ludo::account {

// What a completed social sign-in hands over.
struct SocialRegistrationDTO {
    std::string userId;  // the social account's id
    std::string name;
    std::string email;
    std::string profileurl;
    bool _isFB = false;
};

}  // namespace ludo::account
