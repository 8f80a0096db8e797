/*
 * Fetches a set of page addresses and passes them on when the JSON answer reports success. Start
 * hands the raw answer to Read, and an empty result from Read means the handler is not called.
 */
#include "api/social_link_fetch.h"

#include "api/answer_reader.h"
#include "api/web_services.h"

namespace ludo::api {

void SocialLinkFetch::Start(WebServices& webServices, Handler handler, platform::LifeWatch owner) {
    webServices.Get(
        webServices.urls().account("/getsociallink"),
        [handler = std::move(handler)](std::string answer, std::string) {
            if (const auto links = Read(answer)) handler(*links);
        },
        std::move(owner));
}

std::optional<social_link> SocialLinkFetch::Read(std::string_view answer) {
    const auto root = AnswerReader::object(answer);
    if (!root || !AnswerReader::isTrueOrOne(*root, "status")) return std::nullopt;
    const auto result = root->find("result");
    // The links start as empty strings. A successful answer without a "result" object therefore
    // still reaches the handler, with four empty links, and a single absent link is likewise
    // empty.
    social_link links;
    if (result != root->end() && result->is_object()) {
        links.facebook_url = AnswerReader::text(*result, "facebook_url").value_or("");
        links.youtube_url = AnswerReader::text(*result, "youtube_url").value_or("");
        links.instagram_url = AnswerReader::text(*result, "instagram_url").value_or("");
        links.telegram_url = AnswerReader::text(*result, "telegram_url").value_or("");
    }
    return links;
}

}  // namespace ludo::api
