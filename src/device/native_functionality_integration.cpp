/*
 * Carries the client's requests to the device facilities and shows its own notices and screens on
 * one overlay in the scene. The constructor schedules the permission chain, which then moves on
 * whenever OnApplicationFocus reports that focus has come back. Toasts, the web view's scene
 * object and the picture path screen are all children of the overlay. Picture picking ends in
 * deliverPicture, whether the picture came from the picker or from a typed path. Work that
 * finishes later is tied to life_ or to a scene object's life, because either may end first.
 */
#include "device/native_functionality_integration.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/records/store_keys.h"
#include "device/picked_picture.h"
#include "device/web_address.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"

namespace ludo::device {

namespace {
constexpr int kOverlayOrder = 10000;
constexpr double kToastSeconds = 2.5;
constexpr float kToastLift = 160;
constexpr double kWebViewLoadDelay = 0.1;

// Entries are taken from the back, so the last one is asked for first.
const char* const kChainPermissions[] = {
    "android.permission.WRITE_EXTERNAL_STORAGE",
    "android.permission.READ_EXTERNAL_STORAGE",
    "android.permission.RECORD_AUDIO",
    "android.permission.READ_MEDIA_IMAGES",
    "android.permission.ACCESS_NETWORK_STATE",
    "android.permission.RECEIVE_SMS",
    "android.permission.READ_SMS",
    "android.permission.WAKE_LOCK",
    "android.permission.VIBRATE",
    "android.permission.ACCESS_WIFI_STATE",
    "android.permission.RECEIVE_BOOT_COMPLETED",
    "android.permission.REQUEST_IGNORE_BATTERY_OPTIMIZATIONS",
    "com.google.android.c2dm.permission.RECEIVE",
};
constexpr const char* kCamera = "android.permission.CAMERA";

platform::SceneObject& addLabel(platform::SceneObject& parent, std::string name, std::string text,
                                platform::Vec2 at, float fontSize) {
    platform::SceneObject& label = parent.addChild(std::move(name));
    label.position = at;
    label.size = {800, fontSize * 1.6f};
    label.text =
        platform::TextComponent{std::move(text), platform::Color::hex(0xFFFFFF), false, fontSize};
    return label;
}

platform::SceneObject& addButton(platform::SceneObject& parent, std::string name, std::string text,
                                 platform::Vec2 at, std::string sprite,
                                 std::function<void()> onClick) {
    platform::SceneObject& button = parent.addChild(std::move(name));
    button.position = at;
    button.size = {360, 120};
    button.picture = platform::PictureComponent{std::move(sprite)};
    // The name is read back from the object because the parameter was moved from above.
    button.button = platform::ButtonComponent{button.name(), std::move(onClick)};
    addLabel(button, "Text", std::move(text), {0, 0}, 40).text->bold = true;
    return button;
}
}  // namespace

// The top margin is about 10.4% of the height, and 2.5 margins are taken off the height. A height
// of 1000 gives a margin of 104.166, so top is 104 and height is 1000 - 260.415, cut to 739.
WebViewPlacement placeWebView(int screenHeight) {
    const double margin = 0.104166 * screenHeight;
    return {static_cast<int>(margin), static_cast<int>(screenHeight - 2.5 * margin)};
}

NativeFunctionalityIntegration::NativeFunctionalityIntegration(platform::Scene& scene,
                                                               platform::KeyValueStore& store,
                                                               DeviceFacilities facilities,
                                                               std::string webSiteRoot)
    : scene_(scene), store_(store), facilities_(facilities), webSiteRoot_(std::move(webSiteRoot)) {
    // The newest instance is the one SharedInstance returns. The scene, the store and the
    // facilities are held by reference and must outlive this object.
    instance_ = this;
    if (!store_.hasKey(app::StoreKeys::writeExternalPermission)) {
        // A delay of 0 leaves the chain to the main loop instead of running it inside the
        // constructor; a current main loop must therefore exist here.
        platform::MainLoop::current().after(
            0, [this] { startPermissionChain(); }, life_.watch());
    }
    if (!store_.hasKey(app::StoreKeys::writeCameraPermission)) {
        // Written before the request and whatever the answer, so the camera is asked for at most
        // once per store.
        store_.setInt(app::StoreKeys::writeCameraPermission, 2);
        if (!facilities_.permissions.isGranted(kCamera)) facilities_.permissions.request(kCamera);
    }
}

NativeFunctionalityIntegration::~NativeFunctionalityIntegration() {
    // The overlay hangs in the scene's tree, and its Open button holds a pointer to this object,
    // so it has to leave the tree here.
    if (overlay_ && !overlay_->destroyed()) {
        if (auto* parent = overlay_->parent()) parent->detach(*overlay_);
    }
    // A newer instance may have taken the slot already; it must not be cleared by an older one
    // going away.
    if (instance_ == this) instance_ = nullptr;
}

// Created on first use and again if the scene has destroyed it, so callers should ask for it each
// time instead of keeping the reference.
platform::SceneObject& NativeFunctionalityIntegration::overlay() {
    if (!overlay_ || overlay_->destroyed()) {
        overlay_ = &scene_.root().addChild("DeviceOverlay");
        overlay_->setOrder(kOverlayOrder);
    }
    return *overlay_;
}

// At most one toast is meant to show: an earlier one is destroyed before the new one is added.
void NativeFunctionalityIntegration::showToastMessage(const std::string& msg) {
    if (auto* previous = overlay().child("Toast")) previous->destroy();
    platform::SceneObject& toast = overlay().addChild("Toast");
    toast.position = {0, -platform::kCanvasHeight / 2 + kToastLift};
    // Width grows by 22 for each byte, not each character: 5 bytes give 120 + 110 = 230, and from
    // 39 bytes on the limit of 960 holds.
    toast.size = {std::min(960.0f, 120.0f + 22.0f * static_cast<float>(msg.size())), 110};
    toast.picture = platform::PictureComponent{"UI/Toast"};
    addLabel(toast, "Text", msg, {0, 0}, 36).size.x = toast.size.x - 60;
    // The timer is bound to the toast's own life, since the lambda holds a plain reference to a
    // toast that the next message may replace.
    platform::MainLoop::current().after(
        kToastSeconds, [&toast] { toast.destroy(); }, toast.life());
}

// One share runs at a time; a call made before the result of the last one has come is dropped
// without notice.
void NativeFunctionalityIntegration::share(const std::string& text, const std::string& subject) {
    if (isProcessing) return;
    // Set before the sheet is called, so that a result delivered during the call itself still
    // leaves the flag cleared.
    isProcessing = true;
    const platform::LifeWatch life = life_.watch();
    facilities_.shareSheet.share(text, subject, webSiteRoot_, [this, life](std::string result) {
        // The result may come after this object is gone, so the watch is tested before any member
        // is touched.
        if (!life.alive()) return;
        isProcessing = false;
        log::info("Share result = " + result);
    });
}

void NativeFunctionalityIntegration::ShareRoomCode(const std::string& roomCode) {
    share(
        "Get the Ludo Trevo application to play with your friends and family! Please install "
        "from " +
            webSiteRoot_ + "/ My Room Code is " + roomCode,
        "Share room code");
}

void NativeFunctionalityIntegration::ShareReferalCode(const std::string& code) {
    share(
        "Get the Ludo Trevo application to play with your friends and family! Please install "
        "from " +
            webSiteRoot_ + "/\nUse my referal code: " + code + ".",
        "Refer and Earn");
}

// The scene object stays inactive and serves as the mark of an open view: OnWebViewMessage needs
// it, and the delayed opening is bound to its life. The address is copied into the lambda because
// the caller's string may not last through the delay.
void NativeFunctionalityIntegration::OpenWebView(const std::string& urlToLoad) {
    CloseWebView();
    platform::SceneObject& view = overlay().addChild("WebView");
    view.setActive(false);
    webViewObject = &view;
    platform::MainLoop::current().after(
        kWebViewLoadDelay,
        [this, urlToLoad] {
            if (!facilities_.opener.openUrl(urlToLoad)) showToastMessage("Could not open the page");
        },
        view.life());
}

void NativeFunctionalityIntegration::CloseWebView() {
    if (webViewObject && !webViewObject->destroyed()) webViewObject->destroy();
    webViewObject = nullptr;
}

// Reacts to addresses containing "PaymentDone/1" while a view is open. Closing the view first
// clears webViewObject, so a repeated report of the same address is ignored and the wallet action
// runs once per opened view.
void NativeFunctionalityIntegration::OnWebViewMessage(const std::string& url) {
    if (!webViewObject || url.find("PaymentDone/1") == std::string::npos) return;
    CloseWebView();
    if (walletBackAction) walletBackAction();
    const WebAddress address = parseWebAddress(url);
    nlohmann::ordered_json arguments = nlohmann::ordered_json::object();
    // A repeated key keeps its last value: "a=1&a=2" ends as {"a":"2"}.
    for (const auto& [key, value] : address.arguments) arguments[key] = value;
    if (showMessagePopup) {
        showMessagePopup("Log " + address.host + address.scheme + address.path + arguments.dump());
    }
}

// Asks for two permissions without waiting for answers, then starts the list. READ_MEDIA_IMAGES is
// in the list too and is asked for again there if still not granted.
void NativeFunctionalityIntegration::startPermissionChain() {
    for (const char* first :
         {"android.permission.READ_MEDIA_IMAGES", "android.permission.POST_NOTIFICATIONS"}) {
        if (!facilities_.permissions.isGranted(first)) facilities_.permissions.request(first);
    }
    // Stored before the list is worked through, so a chain left halfway is not started again by a
    // later instance on the same store.
    store_.setInt(app::StoreKeys::writeExternalPermission, 2);
    isItPermissionTime = true;
    permissions.assign(std::begin(kChainPermissions), std::end(kChainPermissions));
    takeNextPermission();
}

// Skips granted permissions and stops at the first one it has to request. Each entry is removed
// before it is tested, so a refused permission does not come round again.
void NativeFunctionalityIntegration::takeNextPermission() {
    while (!permissions.empty()) {
        nextPermission = permissions.back();
        permissions.pop_back();
        if (!facilities_.permissions.isGranted(nextPermission)) {
            facilities_.permissions.request(nextPermission);
            return;  // the answer comes with the next focus
        }
        if (!isItPermissionTime) {
            store_.setInt(app::StoreKeys::writeExternalPermission, 2);
            return;
        }
    }
    // Reached once the list is empty. If the last entry had to be requested, that happens on the
    // focus after it.
    isItPermissionTime = false;
}

void NativeFunctionalityIntegration::OnApplicationFocus(bool focus) {
    if (focus && isItPermissionTime) takeNextPermission();
}

// Callback and name are kept in members, so a second call before the first picture arrives
// replaces both.
void NativeFunctionalityIntegration::LoadImageFromGallary(PictureCallback callBackMethod,
                                                          const std::string& imgName) {
    imagePickCallBackMethod = std::move(callBackMethod);
    ImageName = imgName;
    const platform::LifeWatch life = life_.watch();
    const bool opened =
        facilities_.picker.pick([this, life](std::optional<platform::Bitmap> picture) {
            if (life.alive()) deliverPicture(std::move(picture));
        });
    // When the picker could not be opened, the user types a path instead.
    if (!opened) openPicturePathScreen();
}

void NativeFunctionalityIntegration::ChoosePhotoFromGallary(PictureCallback callBackMethod) {
    LoadImageFromGallary(std::move(callBackMethod), "");
}

// No picture means nothing was chosen: the callback is not called, so callers must not wait for
// it. Otherwise the bitmap is scaled down first and carries ImageName as its sprite name.
void NativeFunctionalityIntegration::deliverPicture(std::optional<platform::Bitmap> picture) {
    if (!picture) return;
    platform::SpriteRef ref;
    ref.sprite = ImageName;
    ref.bitmap = std::make_shared<platform::Bitmap>(scalePickedPicture(*picture));
    if (imagePickCallBackMethod) imagePickCallBackMethod(ref);
}

void NativeFunctionalityIntegration::openPicturePathScreen() {
    if (auto* open = overlay().child("PicturePath")) open->destroy();
    platform::SceneObject& screen = overlay().addChild("PicturePath");
    screen.size = {platform::kCanvasWidth, platform::kCanvasHeight};
    screen.picture = platform::PictureComponent{"UI/Veil"};
    screen.button = platform::ButtonComponent{};
    platform::SceneObject& panel = screen.addChild("Panel");
    panel.size = {880, 560};
    panel.picture = platform::PictureComponent{"UI/Panel"};
    addLabel(panel, "Title", "Choose a picture", {0, 190}, 48).text->bold = true;
    platform::SceneObject& path = panel.addChild("Path");
    path.position = {0, 40};
    path.size = {780, 120};
    path.picture = platform::PictureComponent{"UI/InputField"};
    path.input = platform::InputFieldComponent{};
    path.input->placeholder = "Path to a PNG or JPEG file";
    path.text = platform::TextComponent{"", platform::Color::hex(0xFFFFFF), false, 36};
    // Copies what is typed into the text component, which is separate from the input's own text.
    path.input->onValueChanged = [&path](const std::string& value) { path.text->text = value; };
    addButton(panel, "Cancel", "Cancel", {-200, -170}, "UI/ButtonSecondary",
              [&screen] { screen.destroy(); });
    addButton(panel, "Open", "Open", {200, -170}, "UI/ButtonPrimary", [this, &screen, &path] {
        // The path is read before the screen that owns the field is destroyed. A file that cannot
        // be loaded leaves the screen open for another try.
        std::optional<platform::Bitmap> picture = platform::loadPictureFile(path.input->text);
        if (!picture) {
            showToastMessage("That file is not a picture");
            return;
        }
        screen.destroy();
        deliverPicture(std::move(picture));
    });
    scene_.focus(&path);
}

}  // namespace ludo::device
