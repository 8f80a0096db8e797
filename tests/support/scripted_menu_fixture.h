#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/records/player_prefs_data.h"
#include "app/records/store_keys.h"
#include "app/screens/back_button_handller.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/menu_screen_templates.h"
#include "app/settings/deployment_settings.h"
#include "device/native_functionality_integration.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/net/http/fixed_reachability.h"
#include "platform/net/http/scripted_http_transport.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::test {

// A headless menu on the manual clock whose server client talks to a scripted transport:
// the test sees every request and answers it when it likes. The device door records the
// pages it opens and shows its notices in the scene.
class ScriptedMenuFixture : public ::testing::Test {
  protected:
    // Returning true reports the page as opened, while the URL is merely kept, in order of
    // opening, for the test to check.
    struct RecordingOpener : platform::SystemOpener {
        std::vector<std::string> opened;
        bool openUrl(std::string_view url) override {
            opened.emplace_back(url);
            return true;
        }
    };
    // Since isGranted() says yes to any permission, request() has nothing to do.
    struct GrantingPermissions : platform::Permissions {
        bool isGranted(std::string_view) const override { return true; }
        void request(std::string_view) override {}
    };
    // Calls `done` with "shared" from inside share(), so the caller gets its result before share()
    // returns. An empty callback is skipped, because calling one would throw.
    struct SilentShareSheet : platform::ShareSheet {
        std::vector<std::string> texts;
        void share(const std::string& text, const std::string&, const std::string&,
                   std::function<void(std::string)> done) override {
            texts.push_back(text);
            if (done) done("shared");
        }
    };
    // Refuses by returning false and leaves the callback uncalled.
    struct NoPicker : platform::PicturePicker {
        bool pick(Done) override { return false; }
    };

    ScriptedMenuFixture() {
        log::setLevel(log::Level::Off);
        settings.account = {"https", "api.ludo.test", 3001, ""};
        settings.webSite = {"https", "www.ludo.test", 0, ""};
        settings.backOffice = {"https", "api.ludo.test", 0, ""};
        settings.socialGraph = {"https", "graph.ludo.test", 0, ""};
        settings.clientVersion = "1.0";
    }

    // Builds the controller, the server client and the device door; the scene opens
    // with `Start`, after the test has filled the store.
    void Build() {
        // Called from Build() and not from the constructor, where a virtual call would not reach
        // the derived fixture. The same holds for makeHooks().
        registerTemplates();
        app::MenuScreenTemplates::Register();
        web = std::make_unique<api::WebServices>(settings, http, network, loop);
        app::ControllerHooks hooks = makeHooks();
        // Set after makeHooks(), so it replaces a quit hook from a derived fixture, and before the
        // hooks are moved into the controller. Tests check `quits` to see that the app asked to
        // close.
        hooks.quit = [this] { ++quits; };
        controller = std::make_unique<app::GlobalGameManager>(scene, store, std::move(hooks));
        // Written during Build(), so these two values replace any that the test stored earlier
        // under the same keys.
        store.setInt(app::StoreKeys::writeExternalPermission, 2);
        store.setInt(app::StoreKeys::writeCameraPermission, 2);
        device = std::make_unique<device::NativeFunctionalityIntegration>(
            scene, store, device::DeviceFacilities{permissions, shareSheet, opener, picker},
            "https://www.ludo.test");
        back = std::make_unique<app::BackButtonHandller>(scene);
    }

    void TearDown() override {
        // Reverse order of Build(), so that what was built later goes first. Resetting an empty
        // pointer does nothing, so a test that skipped Build() can end here too.
        back.reset();
        device.reset();
        controller.reset();
        web.reset();
        // Lets work that is still due on the loop run while the scene, store and transport exist.
        loop.runFor(0.1);
    }

    // The templates of the scene under test ("MainMenuScene" and its screens).
    virtual void registerTemplates() = 0;
    // Override to supply further hooks; Build() sets `quit` itself.
    virtual app::ControllerHooks makeHooks() { return {}; }

    // Stores a signed-in user as a finished sign-in leaves it.
    void storeUser(bool verified, std::string name = "Asha", std::string mobile = "9876543210") {
        app::PlayerPersonalDetails record;
        record.userId = "17";
        record.userName = std::move(name);
        record.mobileNo = std::move(mobile);
        record.isMobileVerified = verified;
        record.coins = "50";
        record.mainWallet = "50";
        store.setInt(app::StoreKeys::firstTime, 1);
        // Goes directly to the store, so it works before Build(), when record() has no controller
        // to ask.
        store.setString("PlayerPersonalDetails", app::toStoredText(record));
    }

    // --- Requests ---------------------------------------------------------------

    static std::string_view pathOf(std::string_view url) {
        const std::size_t scheme = url.find("://");
        const std::size_t start = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
        if (start == std::string_view::npos) return "/";
        const std::size_t query = url.find('?', start);
        // Without a query the count is npos, which takes the rest. The view points into `url`,
        // which must outlive it.
        return url.substr(start, query == std::string_view::npos ? query : query - start);
    }
    // Indices of the requests sent to `path`, oldest first.
    std::vector<std::size_t> sentTo(std::string_view path) const {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < http.sent().size(); ++i) {
            // The whole path must match, so "/login" does not find "/login/x". The host is
            // ignored: requests to different servers with the same path are counted together.
            if (pathOf(http.sent()[i].request.url) == path) found.push_back(i);
        }
        return found;
    }
    std::size_t countTo(std::string_view path) const { return sentTo(path).size(); }
    const platform::HttpRequest& lastTo(std::string_view path) const {
        const auto found = sentTo(path);
        // A non-fatal check: the test is marked as failed and goes on with the first request sent
        // to any path.
        EXPECT_FALSE(found.empty()) << "no request to " << path;
        return http.sent().at(found.empty() ? 0 : found.back()).request;
    }
    nlohmann::json bodyOf(std::string_view path) const {
        // A body that is not JSON gives a discarded value instead of an exception.
        return nlohmann::json::parse(lastTo(path).body, nullptr, false);
    }
    // Answers the oldest open request to `path` with `body` (status 200).
    bool answer(std::string_view path, const std::string& body) {
        for (std::size_t i : sentTo(path)) {
            const auto& sent = http.sent()[i];
            // With three requests to one path, the first answered and the second cancelled, the
            // third gets this answer. Repeated calls thus work through the requests in the order
            // they were sent.
            if (sent.answered || sent.cancelled) continue;
            platform::HttpResponse response;
            response.status = 200;
            response.body = body;
            return http.answer(i, response);
        }
        ADD_FAILURE() << "no open request to " << path;
        return false;
    }
    bool answer(std::string_view path, const nlohmann::json& body) {
        return answer(path, body.dump());
    }
    // Picks the request as answer() does, but sets just the error text and leaves the status at
    // its default.
    bool fail(std::string_view path, const std::string& error) {
        for (std::size_t i : sentTo(path)) {
            const auto& sent = http.sent()[i];
            if (sent.answered || sent.cancelled) continue;
            platform::HttpResponse response;
            response.error = error;
            return http.answer(i, response);
        }
        ADD_FAILURE() << "no open request to " << path;
        return false;
    }

    // --- Scene ------------------------------------------------------------------

    platform::SceneObject* find(const std::string& path) const {
        // Paths are relative to the menu's canvas: "Layer4/LoadingScreen" looks up
        // "MainMenuScene/Canvas/Layer4/LoadingScreen".
        return scene.root().find("MainMenuScene/Canvas/" + path);
    }
    std::string label(const std::string& path) const {
        platform::SceneObject* object = find(path);
        // The marker text makes a failed comparison name the path that was not there.
        return object ? std::string(object->label()) : std::string("<missing " + path + ">");
    }
    void press(const std::string& path) {
        platform::SceneObject* object = find(path);
        // A fatal check leaves just this helper; the calling test goes on unless it checks for the
        // failure itself.
        ASSERT_NE(object, nullptr) << path;
        scene.press(*object);
    }
    // Presses and lets the button lock run out, so that the next press counts.
    void pressAndSettle(const std::string& path) {
        press(path);
        loop.runFor(0.6);
    }
    void type(const std::string& path, std::string_view text) {
        platform::SceneObject* field = find(path);
        ASSERT_NE(field, nullptr) << path;
        // typeText() takes no target, so the field is pressed first to receive the text.
        scene.press(*field);
        scene.typeText(text);
    }
    // Tests that an object exists at the path, not whether it is active.
    bool isOpen(const std::string& path) const { return find(path) != nullptr; }
    std::string popupText() const { return label("Layer3/Message/Card/DescText"); }
    bool loadingShown() const { return isOpen("Layer4/LoadingScreen"); }
    void pressPopup(const std::string& button) {
        press("Layer3/Message/Card/" + button);
        loop.runFor(0.6);
    }
    void pressOk() { pressPopup("SingleButtonPopUp/OkButton"); }
    void pressYes() { pressPopup("DualButtonPopUp/YesButton"); }
    std::string toast() const {
        // The overlay lies outside the menu's canvas, so find() cannot reach it. A missing toast
        // reads as empty text, unlike label().
        platform::SceneObject* text = scene.root().find("DeviceOverlay/Toast/Text");
        return text ? std::string(text->label()) : std::string();
    }

    // Dereferences the current instance without a check, so the menu must have been opened first.
    app::MainMenuController& menu() { return *app::MainMenuController::instance; }
    app::PlayerPersonalDetails& record() { return controller->GetPlayerPersonalDetails(); }

    // Members are destroyed in reverse order, so the built objects below go before the loop,
    // scene, store and transport they were given.
    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    app::DeploymentSettings settings;
    platform::ScriptedHttpTransport http;
    platform::FixedReachability network{true};
    RecordingOpener opener;
    GrantingPermissions permissions;
    SilentShareSheet shareSheet;
    NoPicker picker;
    std::unique_ptr<api::WebServices> web;
    std::unique_ptr<app::GlobalGameManager> controller;
    std::unique_ptr<device::NativeFunctionalityIntegration> device;
    std::unique_ptr<app::BackButtonHandller> back;
    int quits = 0;
};

}  // namespace ludo::test
