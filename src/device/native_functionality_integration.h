#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device/permissions.h"
#include "platform/device/picture_picker.h"
#include "platform/device/share_sheet.h"
#include "platform/device/system_opener.h"
#include "platform/loop/life_token.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"

namespace ludo::device {

// The platform facilities the client's one door to the device works through.
struct DeviceFacilities {
    platform::Permissions& permissions;
    platform::ShareSheet& shareSheet;
    platform::SystemOpener& opener;
    platform::PicturePicker& picker;
};

// The client's door to the device: the permission chain at first start, toasts, the
// share sheet for room and referral codes, the in-app web view and picture picking.
class NativeFunctionalityIntegration {
  public:
    using PictureCallback = std::function<void(platform::SpriteRef)>;

    NativeFunctionalityIntegration(platform::Scene& scene, platform::KeyValueStore& store,
                                   DeviceFacilities facilities, std::string webSiteRoot);
    ~NativeFunctionalityIntegration();

    static NativeFunctionalityIntegration* SharedInstance() { return instance_; }

    // A short notice near the bottom of the screen that goes by itself.
    void showToastMessage(const std::string& msg);

    void ShareRoomCode(const std::string& roomCode);
    void ShareReferalCode(const std::string& code);

    // The desktop shows pages in the browser; `OnWebViewMessage` is for a platform whose
    // view can report the addresses it visits.
    void OpenWebView(const std::string& urlToLoad);
    void CloseWebView();
    void OnWebViewMessage(const std::string& url);

    void LoadImageFromGallary(PictureCallback callBackMethod, const std::string& imgName);
    void ChoosePhotoFromGallary(PictureCallback callBackMethod);

    void OnApplicationFocus(bool focus);

    // Installed by the screens layer: a one-button pop-up, and the wallet's back action.
    std::function<void(const std::string&)> showMessagePopup;
    std::function<void()> walletBackAction;

    static constexpr const char* SMS_READ = "android.permission.READ_SMS";

    bool isProcessing = false;
    bool isItPermissionTime = false;
    std::string nextPermission;
    std::vector<std::string> permissions;
    platform::SceneObject* webViewObject = nullptr;
    PictureCallback imagePickCallBackMethod;
    std::string ImageName;

  private:
    void startPermissionChain();
    void takeNextPermission();
    void share(const std::string& text, const std::string& subject);
    void deliverPicture(std::optional<platform::Bitmap> picture);
    void openPicturePathScreen();
    platform::SceneObject& overlay();

    static inline NativeFunctionalityIntegration* instance_ = nullptr;

    platform::Scene& scene_;
    platform::KeyValueStore& store_;
    DeviceFacilities facilities_;
    std::string webSiteRoot_;
    platform::SceneObject* overlay_ = nullptr;
    platform::LifeToken life_;
};

// Where the in-app web view sits on a screen of this height, in whole pixels.
struct WebViewPlacement {
    int top;
    int height;
};
WebViewPlacement placeWebView(int screenHeight);

}  // namespace ludo::device
