/*
 * Checks the device features of the client: permission requests, sharing, toasts, web pages and
 * picking a picture. The platform services are replaced by fakes that record what was asked and,
 * for sharing and picking, keep the callback until the test answers it. Time passes only when a
 * test steps the loop, so delays are checked without real waiting. Scene and store belong to the
 * fixture, so a second device made in the same test starts with what the first one stored.
 */
#include "device/native_functionality_integration.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/loop/main_loop.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::device {
namespace {

// A request is recorded but grants nothing, so a permission that is not in the set at the start
// stays refused for the whole test.
struct FakePermissions : platform::Permissions {
    // The transparent comparison lets contains take a string_view without building a string.
    std::set<std::string, std::less<>> granted;
    std::vector<std::string> asked;
    bool isGranted(std::string_view name) const override { return granted.contains(name); }
    void request(std::string_view name) override { asked.emplace_back(name); }
};

// A share sheet that stays open until the test answers it.
struct HeldShareSheet : platform::ShareSheet {
    std::vector<std::string> texts;
    std::function<void(std::string)> pending;
    void share(const std::string& text, const std::string&, const std::string&,
               std::function<void(std::string)> done) override {
        texts.push_back(text);
        // The share counts as open until the test calls this.
        pending = std::move(done);
    }
};

struct FakeOpener : platform::SystemOpener {
    std::vector<std::string> opened;
    bool openUrl(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
};

struct FakePicker : platform::PicturePicker {
    bool available = true;
    Done pending;
    bool pick(Done done) override {
        // A refusal comes before the callback is stored, which is how the fake plays a system
        // without a file dialog.
        if (!available) return false;
        pending = std::move(done);
        return true;
    }
};

class DeviceTest : public ::testing::Test {
  protected:
    std::unique_ptr<NativeFunctionalityIntegration> make() {
        return std::make_unique<NativeFunctionalityIntegration>(
            scene, store, DeviceFacilities{permissions, shareSheet, opener, picker},
            "https://ludo.example");
    }
    // The loop is not passed to make(), yet stepping it is what lets the device's delayed work
    // run.
    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    FakePermissions permissions;
    HeldShareSheet shareSheet;
    FakeOpener opener;
    FakePicker picker;
};

TEST_F(DeviceTest, PermissionChainAsksLastPushedFirstOneAtATimeAndOnlyOncePerInstall) {
    permissions.granted = {"android.permission.VIBRATE", "android.permission.WAKE_LOCK"};
    {
        auto device = make();
        // The first request goes out while the device is being built, before the loop has run at
        // all.
        EXPECT_EQ(permissions.asked, (std::vector<std::string>{"android.permission.CAMERA"}));
        loop.step(0.02);
        // Stops the test here if requests are missing, because the next lines index into the list.
        ASSERT_GE(permissions.asked.size(), 4u);
        EXPECT_EQ(permissions.asked[1], "android.permission.READ_MEDIA_IMAGES");
        EXPECT_EQ(permissions.asked[2], "android.permission.POST_NOTIFICATIONS");
        EXPECT_EQ(permissions.asked[3], "com.google.android.c2dm.permission.RECEIVE");
        EXPECT_EQ(permissions.asked.size(), 4u);
        EXPECT_EQ(store.getInt("writeexternalpermission"), 2);
        EXPECT_EQ(store.getInt("writecamerapermission"), 2);
        EXPECT_TRUE(device->isItPermissionTime);

        // Each focus stands for the user coming back from a system dialog and lets the chain go
        // on. The limit of 20 keeps a chain that does not finish from looping forever.
        int focuses = 0;
        while (device->isItPermissionTime && focuses++ < 20) device->OnApplicationFocus(true);
        // 13 in the chain, two of them granted and skipped.
        EXPECT_EQ(permissions.asked.size(), 3u + 11u);
        EXPECT_EQ(permissions.asked.back(), "android.permission.WRITE_EXTERNAL_STORAGE");
        EXPECT_FALSE(device->isItPermissionTime);
    }
    permissions.asked.clear();
    // A new device on the same store stands for a later start of the installed app; the list of
    // requests was emptied first, so anything in it would be new.
    auto again = make();
    loop.step(0.02);
    EXPECT_TRUE(permissions.asked.empty());
}

TEST_F(DeviceTest, ASecondShareWhileTheSheetIsOpenIsIgnored) {
    auto device = make();
    device->ShareRoomCode("AB12");
    device->ShareReferalCode("REF9");
    ASSERT_EQ(shareSheet.texts.size(), 1u);
    EXPECT_EQ(
        shareSheet.texts[0],
        "Get the Ludo Trevo application to play with your friends and family! Please install from "
        "https://ludo.example/ My Room Code is AB12");
    // Answering the sheet ends the first share; only then does the same referral call get through.
    shareSheet.pending("done");
    device->ShareReferalCode("REF9");
    ASSERT_EQ(shareSheet.texts.size(), 2u);
    EXPECT_EQ(
        shareSheet.texts[1],
        "Get the Ludo Trevo application to play with your friends and family! Please install from "
        "https://ludo.example/\nUse my referal code: REF9.");
}

TEST_F(DeviceTest, ToastShowsNearTheBottomAndGoesAfterTwoAndAHalfSeconds) {
    auto device = make();
    device->showToastMessage("Copied to clipboard");
    auto* toast = scene.root().find("DeviceOverlay/Toast");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->find("Text")->label(), "Copied to clipboard");
    EXPECT_LT(toast->worldPosition().y, -700);
    // 2.4 seconds is just short of the toast's life; the further 0.2 seconds bring the total to
    // 2.6, just past it.
    loop.runFor(2.4);
    EXPECT_NE(scene.root().find("DeviceOverlay/Toast"), nullptr);
    loop.runFor(0.2);
    EXPECT_EQ(scene.root().find("DeviceOverlay/Toast"), nullptr);
}

TEST_F(DeviceTest, WebViewOpensThePageAfterAShortDelayAndReportsPaymentDone) {
    auto device = make();
    int walletBacks = 0;
    std::string popup;
    device->walletBackAction = [&] { ++walletBacks; };
    device->showMessagePopup = [&](const std::string& text) { popup = text; };
    device->OpenWebView("https://pay.example/page");
    EXPECT_TRUE(opener.opened.empty());
    // The call itself opens nothing; the page is handed to the opener only once the loop has run.
    loop.runFor(0.11);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://pay.example/page"}));

    // A page address without the payment marker must leave the wallet alone.
    device->OnWebViewMessage("https://pay.example/other");
    EXPECT_EQ(walletBacks, 0);
    device->OnWebViewMessage("https://pay.example/PaymentDone/1?id=5");
    EXPECT_EQ(walletBacks, 1);
    // The text is the host, the scheme and the path joined without separators, followed by the
    // query arguments as JSON.
    EXPECT_EQ(popup, "Log pay.examplehttps/PaymentDone/1{\"id\":\"5\"}");
    EXPECT_EQ(device->webViewObject, nullptr);
}

TEST_F(DeviceTest, PickedPictureIsScaledNamedAndHandedBack) {
    auto device = make();
    platform::SpriteRef received;
    device->LoadImageFromGallary([&](platform::SpriteRef ref) { received = ref; }, "profile");
    ASSERT_TRUE(picker.pending);
    platform::Bitmap big;
    big.width = 1200;
    big.height = 900;
    // Four bytes per pixel. The width of 1200 is brought down to 400, a third, so the height goes
    // from 900 to 300.
    big.pixels.assign(1200u * 900u * 4u, 200);
    picker.pending(big);
    ASSERT_TRUE(received.bitmap);
    EXPECT_EQ(received.sprite, "profile");
    EXPECT_EQ(received.bitmap->width, 400);
    EXPECT_EQ(received.bitmap->height, 300);
}

TEST_F(DeviceTest, WithoutAFileDialogAPathIsTypedIntoASmallScreen) {
    // Must be set before a picture is asked for, since the refusal of the picker is what brings up
    // the path screen.
    picker.available = false;
    auto device = make();
    bool called = false;
    device->ChoosePhotoFromGallary([&](platform::SpriteRef) { called = true; });
    auto* screen = scene.root().find("DeviceOverlay/PicturePath");
    ASSERT_NE(screen, nullptr);
    scene.typeText("/no/such/file.png");
    scene.press(*screen->find("Panel/Open"));
    // A path that cannot be read does not reach the callback: the user gets a toast, and the
    // screen stays open so that Cancel can still be pressed.
    EXPECT_FALSE(called);
    EXPECT_EQ(scene.root().find("DeviceOverlay/Toast/Text")->label(), "That file is not a picture");
    scene.press(*screen->find("Panel/Cancel"));
    // Gives the loop one step to take the closed screen out of the scene; the screen pointer must
    // not be used after this.
    loop.step(0.01);
    EXPECT_EQ(scene.root().find("DeviceOverlay/PicturePath"), nullptr);
}

}  // namespace
}  // namespace ludo::device
