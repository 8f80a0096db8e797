#include "app/menu/profile_picture_download.h"

#include <cstring>
#include <memory>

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

platform::SpriteRef ProfilePictureDownload::SpriteOf(const platform::Picture& picture) {
    auto bitmap = std::make_shared<platform::Bitmap>();
    bitmap->width = picture.width;
    bitmap->height = picture.height;
    bitmap->format = platform::Bitmap::Format::RGB565;
    bitmap->pixels.resize(picture.pixels.size() * sizeof(std::uint16_t));
    std::memcpy(bitmap->pixels.data(), picture.pixels.data(), bitmap->pixels.size());
    return {picture.name, std::move(bitmap)};
}

void ProfilePictureDownload::DownloadUserProfilePicture() {
    GlobalGameManager* game = GlobalGameManager::instance;
    if (!game) return;
    const PlayerPersonalDetails& record = game->GetPlayerPersonalDetails();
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
    const std::string url = record.imageUrl.empty() && web
                                ? web->urls().socialPicture(record.socialId)
                                : record.imageUrl;
    // "000" and the like stand for "no picture": only a web address is fetched.
    if (web && isWebAddress(url) && !(record.imageUrl.empty() && record.socialId.empty())) {
        web->DownloadImage(url, kDownloadName,
                           [](std::optional<platform::Picture> picture, std::string) {
                               if (!picture || !GlobalGameManager::instance) return;
                               GlobalGameManager::userProfileSprite = SpriteOf(*picture);
                               refreshHeader(*GlobalGameManager::instance);
                           });
    }
    refreshHeader(*game);
}

}  // namespace ludo::app
