/*
 * Posts a user id, reads one whole number out of the JSON answer and passes it on only if reading
 * succeeded. The callback's second argument is ignored, so Read alone decides whether the handler
 * runs.
 */
#include "api/referral_count_fetch.h"

#include <cmath>
#include <limits>

#include "api/answer_reader.h"
#include "api/web_services.h"

namespace ludo::api {

void ReferralCountFetch::Start(WebServices& webServices, const std::string& userId, Handler handler,
                               platform::LifeWatch owner) {
    webServices.PostForm(
        webServices.urls().account("/referall_count"), platform::HttpForm{{"userId", userId}},
        [handler = std::move(handler)](std::string answer, std::string) {
            if (const auto count = Read(answer)) handler(*count);
        },
        std::move(owner));
}

std::optional<std::int32_t> ReferralCountFetch::Read(std::string_view answer) {
    const auto root = AnswerReader::object(answer);
    if (!root) return std::nullopt;
    const double count = AnswerReader::number(*root, "referal_count").value_or(0);
    // Casting a double outside the int32 range is undefined, hence the checks first. 2.5 fails the
    // truncation test, and so does NaN, which equals nothing.
    if (count != std::trunc(count) || count < std::numeric_limits<std::int32_t>::min() ||
        count > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(count);
}

}  // namespace ludo::api
