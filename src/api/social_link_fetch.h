#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "api/social_link.h"
#include "platform/loop/life_token.h"

namespace ludo::api {

class WebServices;

// GET "/getsociallink" on the account API. The handler runs only for an answer whose
// `status` is true; a failed fetch leaves the caller's links as they were.
class SocialLinkFetch {
  public:
    using Handler = std::function<void(const social_link& links)>;

    static void Start(WebServices& webServices, Handler handler, platform::LifeWatch owner = {});
    static std::optional<social_link> Read(std::string_view answer);
};

}  // namespace ludo::api
