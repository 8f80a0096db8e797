/*
 * Picks the sprite for the signed-in user from the login type and the stored record, puts it in a
 * static of the game controller and has the menu header redrawn through a hook. A login other than
 * Facebook gets a local avatar first, while a Facebook login with a social id keeps the sprite it
 * already has until a download arrives. The download ends in a callback that runs the same redraw.
 */
#include "app/menu/profile_picture_download.h"

#include <string>

#include "api/picture_sprite.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "platform/media/ui_sprites.h"

namespace ludo::app {

namespace {

void refreshHeader(GlobalGameManager& game) {
    if (game.hooks().refreshMenuHeader) game.hooks().refreshMenuHeader();
}

bool isWebAddress(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

void ProfilePictureDownload::DownloadUserProfilePicture() {
    GlobalGameManager* game = GlobalGameManager::instance;
    if (!game) return;
    const PlayerPersonalDetails& record = game->GetPlayerPersonalDetails();
    // Without a social id the default avatar is final: the return comes before imageUrl is looked
    // at.
    if (record.loginType == LoginType::facebook && record.socialId.empty()) {
        GlobalGameManager::userProfileSprite = {
            std::string(platform::media::sprites::kDefaultAvatar), nullptr};
        return refreshHeader(*game);
    }
    if (record.loginType != LoginType::facebook) {
        const std::string& avatar = game->playerProgressData.profilePicture;
        GlobalGameManager::userProfileSprite = {
            avatar.empty() ? std::string(platform::media::sprites::kDefaultAvatar)
                           : platform::media::sprites::avatar(avatar),
            nullptr};
    }
    api::WebServices* web = api::WebServices::instance;
    // The record's own address wins; the social one is built from socialId when imageUrl is empty.
    // Without web services the address stays empty and fails the check below.
    const std::string url = record.imageUrl.empty() && web
                                ? web->urls().socialPicture(record.socialId)
                                : record.imageUrl;
    // "000" and the like stand for "no picture": only a web address is fetched.
    if (web && isWebAddress(url) && !(record.imageUrl.empty() && record.socialId.empty())) {
        web->DownloadImage(url, kDownloadName,
                           [](std::optional<platform::Picture> picture, std::string) {
                               // A failed download keeps the sprite set earlier. The controller is
                               // looked up again because it may be gone by the time the callback
                               // runs.
                               if (!picture || !GlobalGameManager::instance) return;
                               GlobalGameManager::userProfileSprite = api::pictureSprite(*picture);
                               refreshHeader(*GlobalGameManager::instance);
                           });
    }
    refreshHeader(*game);
}

}  // namespace ludo::app
