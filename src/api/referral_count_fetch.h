#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/loop/life_token.h"

namespace ludo::api {

class WebServices;

// POST "/referall_count" with the form field "userId". The handler gets the answer's
// `referal_count` (0 when the member is absent); a failed or unreadable answer changes
// nothing.
class ReferralCountFetch {
  public:
    using Handler = std::function<void(std::int32_t referalCount)>;

    static void Start(WebServices& webServices, const std::string& userId, Handler handler,
                      platform::LifeWatch owner = {});
    static std::optional<std::int32_t> Read(std::string_view answer);
};

}  // namespace ludo::api
