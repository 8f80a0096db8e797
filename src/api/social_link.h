#pragma once

#include <string>

namespace ludo::api {

// Social page addresses from "/getsociallink".
struct social_link {
    std::string facebook_url;
    std::string youtube_url;
    std::string instagram_url;
    std::string telegram_url;
};

}  // namespace ludo::api
