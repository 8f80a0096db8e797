#pragma once

namespace ludo::app {

// The signed-in user's picture: the built-in avatar at once, then the account's own
// picture when its download succeeds. The result is the controller's
// `userProfileSprite`; the menu header is redrawn after each change.
class ProfilePictureDownload {
  public:
    ProfilePictureDownload() = delete;

    static constexpr const char* kDownloadName = "facebook";

    static void DownloadUserProfilePicture();
};

}  // namespace ludo::app
