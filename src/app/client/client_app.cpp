/*
 * Builds the client's services, connects them to the game and runs the main loop until it quits.
 * run() loads the settings and opens the store, then creates network, display, sound and device
 * services before the game manager and the optional script. Objects built early reach later ones
 * through lambdas that look them up when called, which is why the sound and the share sheet can
 * precede the game and the device layer. Teardown follows the opposite direction, with the users
 * of a service released before it.
 */
#include "app/client/client_app.h"

#include <iostream>

#include "api/payment_gateway_fetch.h"
#include "api/picture_sprite.h"
#include "api/referral_count_fetch.h"
#include "api/social_link_fetch.h"
#include "api/transaction_total_fetch.h"
#include "api/web_services.h"
#include "app/client/scene_templates.h"
#include "app/controller/global_game_manager.h"
#include "app/screens/back_button_handller.h"
#include "app/script/script_runner.h"
#include "app/settings/deployment_settings_loader.h"
#include "core/rules/seeded_random.h"
#include "device/native_functionality_integration.h"
#include "online/socket_controller.h"
#include "platform/device/clipboard.h"
#include "platform/device/location_service.h"
#include "platform/device/permissions.h"
#include "platform/device/picture_picker.h"
#include "platform/device/share_sheet.h"
#include "platform/device/system_opener.h"
#include "platform/log/log.h"
#include "platform/media/sound_manager.h"
#include "platform/net/http/http_client.h"
#include "platform/net/http/interface_reachability.h"
#include "platform/sdl/desktop_runner.h"
#include "platform/store/data_directory.h"
#include "platform/store/sqlite_key_value_store.h"

namespace ludo::app::client {

// Everything one run owns, in the order it is built (and the reverse of teardown).
struct ClientApp::Services {
    // Declared first and so destroyed last, because the game and the device layer hold references
    // to it.
    std::unique_ptr<platform::SqliteKeyValueStore> store;
    std::unique_ptr<platform::sdl::DesktopRunner> runner;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<platform::InterfaceReachability> reachability;
    std::unique_ptr<api::WebServices> web;
    std::unique_ptr<platform::media::SoundManager> sound;
    platform::DesktopPermissions permissions;
    platform::DesktopLocationService location;
    std::unique_ptr<platform::Clipboard> clipboard;
    std::unique_ptr<platform::ClipboardShareSheet> shareSheet;
    platform::DesktopOpener opener;
    std::unique_ptr<platform::DesktopPicturePicker> picker;
    std::unique_ptr<device::NativeFunctionalityIntegration> device;
    std::unique_ptr<GlobalGameManager> game;
    std::unique_ptr<BackButtonHandller> backKey;
    std::unique_ptr<script::ScriptRunner> script;
    std::unique_ptr<core::rules::SeededRandom> random;
    // Its watch is handed to the server fetches in serverHooks, tying their callbacks to this run.
    platform::LifeToken life;
};

ClientApp::ClientApp(ClientOptions options)
    : options_(std::move(options)), services_(std::make_unique<Services>()) {}

// The explicit order matters because random is declared after game: member destruction alone would
// free it first, while the scene context was given a raw pointer to it. Resetting web here also
// lets it cancel its requests while the HTTP client still exists.
ClientApp::~ClientApp() {
    // The scenes and their screens go before the services they use.
    if (services_) {
        services_->script.reset();
        services_->backKey.reset();
        services_->game.reset();
        services_->device.reset();
        services_->sound.reset();
        services_->web.reset();
    }
}

bool ClientApp::loadSettings() {
    // An empty option selects the path built in as LUDO_DEFAULT_SETTINGS. On failure the reason
    // goes to stderr and settings_ keeps its former value.
    const std::string file =
        options_.settingsFile.empty() ? std::string(LUDO_DEFAULT_SETTINGS) : options_.settingsFile;
    auto loaded = DeploymentSettingsLoader::loadFile(file);
    if (!loaded.settings) {
        std::cerr << "Cannot use the settings file " << file << ": " << loaded.error << "\n";
        return false;
    }
    settings_ = std::move(*loaded.settings);
    settings_.logPlainHttpWarnings();
    return true;
}

bool ClientApp::openStore() {
    std::filesystem::path directory = options_.dataDirectory;
    // A directory given in the options wins; the user's own data directory is looked up only when
    // that is empty.
    if (directory.empty()) {
        platform::DataDirectory user = platform::userDataDirectory();
        if (user.path.empty()) {
            std::cerr << "No data directory: " << user.error << "\n";
            return false;
        }
        directory = user.path;
    }
    auto opened = platform::SqliteKeyValueStore::open(directory);
    if (!opened.store) {
        std::cerr << "Cannot open the store in " << directory << ": " << opened.error << "\n";
        return false;
    }
    services_->store = std::move(opened.store);
    return true;
}

namespace {
// The hooks keep a reference to `web`, so the game manager that receives them must go before it.
// Answers look the manager up through its instance pointer, since it does not exist yet when the
// hooks are made and may be gone when a reply arrives.
ControllerHooks serverHooks(api::WebServices& web, platform::LifeWatch life) {
    ControllerHooks hooks;
    hooks.uploadPlayerProgress = [&web](const std::string& body) {
        // Sent with a retry but without a handler: a reply is dropped, and two time-outs in a row
        // leave just a log line.
        web.SendRequest(api::RequestType::UpdatePlayerProgressData, body, true, true, nullptr);
    };
    hooks.fetchSocialLinks = [&web, life] {
        api::SocialLinkFetch::Start(
            web,
            [](const api::social_link& links) {
                if (auto* game = GlobalGameManager::instance) game->social_link_ = links;
            },
            life);
    };
    hooks.fetchPaymentGateways = [&web, life] {
        api::PaymentGatewayFetch::Start(
            web,
            [](const api::PaymentGatewayChoice& choice) {
                auto* game = GlobalGameManager::instance;
                if (!game) return;
                // Each field is copied only if the answer contains it, so a partial answer leaves
                // the other values as they were.
                if (choice.paymentgateway_url)
                    game->paymentgateway_url = *choice.paymentgateway_url;
                if (choice.paymentgateway_menualupi)
                    game->paymentgateway_menualupi = *choice.paymentgateway_menualupi;
                if (choice.paymentgateway_barcodeurl)
                    game->paymentgateway_barcodeurl = *choice.paymentgateway_barcodeurl;
            },
            [](std::optional<platform::Picture> barcode) {
                // A missing barcode picture leaves the present sprite in place.
                if (auto* game = GlobalGameManager::instance; game && barcode) {
                    game->barcodeImageMenual = api::pictureSprite(*barcode);
                }
            },
            life);
    };
    hooks.fetchProgressTotals = [&web, life] {
        auto* game = GlobalGameManager::instance;
        if (!game) return;
        // Copied once, so that both fetches ask about the same user. Their results go into static
        // members and need no living manager.
        const std::string userId = game->playerPersonalDetails.userId;
        api::ReferralCountFetch::Start(
            web, userId, [](std::int32_t count) { GlobalGameManager::total_referal_count = count; },
            life);
        api::TransactionTotalFetch::Start(
            web, userId,
            [](const api::TransactionTotals& totals) {
                GlobalGameManager::total_ref_earning = totals.total_ref_earning;
                GlobalGameManager::total__earning = totals.total__earning;
                GlobalGameManager::total__deposit = totals.total__deposit;
                GlobalGameManager::total__withdraw = totals.total__withdraw;
            },
            life);
    };
    return hooks;
}
}  // namespace

void ClientApp::startScript() {
    Services& s = *services_;
    script::ScriptHost host;
    host.screenshot = [&s](const std::string& file) { return s.runner->saveScreenshot(file); };
    host.finish = [&s](int exitCode) { s.runner->quit(exitCode); };
    s.script = std::make_unique<script::ScriptRunner>(loop_, scene_, host);
    if (!s.script->load(options_.scriptFile)) {
        // Uses the same exit code as unusable settings or an unusable store.
        s.runner->quit(2);
        return;
    }
    s.script->start();
}

// Returns 2 when the settings or the store cannot be used, 1 when the display cannot start, and
// otherwise the code the runner ends with.
int ClientApp::run() {
    // Set before loadSettings(), which already writes log lines of its own.
    log::setLevel(options_.verbose ? log::Level::Info : log::Level::Error);
    if (!loadSettings() || !openStore()) return 2;
    Services& s = *services_;

    s.http =
        std::make_unique<platform::HttpClient>(platform::HttpClient::Options{settings_.caFile});
    // Ties the client's polling to the frames of the loop, so requests make progress while the
    // loop runs.
    s.http->pollEachFrame(loop_);
    s.reachability =
        std::make_unique<platform::InterfaceReachability>(settings_.allServersOnLoopback());
    s.web = std::make_unique<api::WebServices>(settings_, *s.http, *s.reachability, loop_);

    platform::sdl::DesktopOptions desktop;
    desktop.headless = options_.headless;
    desktop.width = options_.width;
    desktop.height = options_.height;
    desktop.screenshotDirectory = options_.screenshotDirectory;
    // Headless runs go faster than the clock, except while a request is out or a match
    // server connection exists, so that time-outs and server timings stay true.
    desktop.fastForward = options_.headless;
    desktop.networkBusy = [&s] {
        return s.http->pendingCount() > 0 || online::SocketController::instance != nullptr;
    };
    s.runner = std::make_unique<platform::sdl::DesktopRunner>(loop_, scene_, desktop);
    if (!s.runner->ok()) {
        std::cerr << "Cannot start the display: " << s.runner->error() << "\n";
        return 1;
    }

    // The switches are read through a function rather than copied, so later changes to the
    // settings count. Until the game manager exists, the defaults of SoundSwitches apply.
    s.sound = std::make_unique<platform::media::SoundManager>(
        loop_, s.runner->audio(), s.runner->vibrator(), [] {
            platform::media::SoundSwitches switches;
            if (auto* game = GlobalGameManager::instance) {
                switches.isMusicOn = game->settingsData.isMusicOn;
                switches.isSfxOn = game->settingsData.isSfxOn;
                switches.vibration = game->settingsData.vibration;
            }
            return switches;
        });

    // A headless run keeps its clipboard in memory and leaves the desktop's own untouched.
    if (options_.headless) {
        s.clipboard = std::make_unique<platform::MemoryClipboard>();
    } else {
        s.clipboard = std::make_unique<platform::SdlClipboard>();
    }
    // The device layer is created further down, so the notice looks it up when it is shown and is
    // dropped if there is none.
    s.shareSheet = std::make_unique<platform::ClipboardShareSheet>(
        *s.clipboard, [](const std::string& notice) {
            if (auto* device = device::NativeFunctionalityIntegration::SharedInstance())
                device->showToastMessage(notice);
        });
    // Gives the picker a way to pass work to the main loop instead of running it on the spot.
    s.picker = std::make_unique<platform::DesktopPicturePicker>(
        [this](std::function<void()> fn) { loop_.post(std::move(fn)); });

    // Without a seed the pointer stays null, and the scene context below receives null.
    if (options_.seed) s.random = std::make_unique<core::rules::SeededRandom>(*options_.seed);
    SceneContext context{scene_,          settings_,         *s.web,
                         *s.reachability, options_.autoplay, s.random.get()};
    // Registered before the game manager starts, so that the templates are in place when scenes
    // are loaded.
    registerSceneTemplates(context);

    ControllerHooks hooks = serverHooks(*s.web, s.life.watch());
    hooks.location = &s.location;
    hooks.permissions = &s.permissions;
    hooks.quit = [&s] { s.runner->quit(0); };
    s.game = std::make_unique<GlobalGameManager>(scene_, *s.store, std::move(hooks));
    installMenuHooks(s.game->hooks());
    s.device = std::make_unique<device::NativeFunctionalityIntegration>(
        scene_, *s.store,
        device::DeviceFacilities{s.permissions, *s.shareSheet, s.opener, *s.picker},
        settings_.webSite.rootUrl());
    s.backKey = std::make_unique<BackButtonHandller>(scene_);
    s.sound->Start();

    // The match details are filled in before Start() and the jump to the InGame scene, so that the
    // scene finds them ready. Without this option the game takes its usual start.
    if (options_.offlineMatchPlayers) {
        MatchDetails& match = s.game->GetMatchDetails();
        match.gameMode = GameMode::OFFLINE;
        match.numberOfPlayers = *options_.offlineMatchPlayers;
        match.isQuickMode = false;
        s.game->_gametype_play = Gametype::Classic;
        s.game->Start();
        s.game->LoadScene(GameScenes::InGame);
    } else {
        s.game->Start();
    }
    // Started after the game, so that its first steps meet a scene that has been set up.
    if (!options_.scriptFile.empty()) startScript();

    const int exitCode = s.runner->run();
    // Called while the store and the other services still exist; they are released later, in the
    // destructor.
    s.game->OnApplicationQuit();
    return exitCode;
}

}  // namespace ludo::app::client
