/*
 * Keeps the player's records in memory and in the store, and swaps the single live scene.
 * Construction publishes the instance, selects the store and loads the records; Start then opens
 * the menu and picks the match template. Setters replace a record and save it as text, some also
 * calling a hook, while a scene change detaches the old scene before it builds the new one. Work
 * for higher layers goes through ControllerHooks, tested for being empty before use.
 */
#include "app/controller/global_game_manager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/records/player_prefs_data.h"
#include "app/records/startup_records.h"
#include "app/records/store_keys.h"
#include "platform/log/log.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/template_registry.h"

namespace ludo::app {

GlobalGameManager* GlobalGameManager::instance = nullptr;
bool GlobalGameManager::isPreviousMatchTableFound = false;
platform::SpriteRef GlobalGameManager::userProfileSprite;
int GlobalGameManager::total_referal_count = 0;
std::optional<float> GlobalGameManager::total_ref_earning = 0.0f;
std::optional<float> GlobalGameManager::total__earning = 0.0f;
std::optional<float> GlobalGameManager::total__deposit = 0.0f;
std::optional<float> GlobalGameManager::total__withdraw = 0.0f;

namespace {
constexpr double kGarbageCollectDelay = 0.5;
constexpr double kLocationStartDelay = 3.0;
constexpr double kLocationWaitStep = 1.0;
constexpr float kLocationAccuracyMetres = 500;
constexpr const char* kCoarseLocation = "android.permission.ACCESS_COARSE_LOCATION";

// to_chars gives the shortest text that reads back as the same float, with a point as decimal sign
// in every locale: 12.5f becomes "12.5". The buffer is ample for a float; an error would give "0".
std::string shortestText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}
constexpr const char* kBuiltInUserPicture = "user_icon/user";
}  // namespace

GlobalGameManager::GlobalGameManager(platform::Scene& scene, platform::KeyValueStore& store,
                                     ControllerHooks hooks)
    : scene_(scene), store_(store), hooks_(std::move(hooks)) {
    instance = this;
    // These statics outlive any one controller, so a new one resets them rather than inherit
    // values from an earlier run in the same process.
    isPreviousMatchTableFound = false;
    userProfileSprite = {};
    total_referal_count = 0;
    total_ref_earning = total__earning = total__deposit = total__withdraw = 0.0f;
    // The store is selected before loadRecords, since the PlayerPrefsData calls that save records
    // take no store argument.
    PlayerPrefsData::useStore(&store_);
    if (auto* loop = platform::MainLoop::currentOrNull())
        loop->start(locationFetch(), life_.watch());
    if (hooks_.fetchSocialLinks) hooks_.fetchSocialLinks();
    loadRecords();
    isLoadingFirstTime = true;
}

GlobalGameManager::~GlobalGameManager() {
    // The scene goes first, while `instance` and the store are still set, so objects torn down
    // with it can still reach both.
    if (previousScene) scene_.root().detach(*previousScene);
    PlayerPrefsData::useStore(nullptr);
    if (instance == this) instance = nullptr;
}

void GlobalGameManager::loadRecords() {
    // The wipe comes before the load, so records it removes are not read back into memory.
    runStartupWipe(store_);
    StartupRecords records = loadStartupRecords();
    playerPersonalDetails = std::move(records.playerPersonalDetails);
    playerProgressData = std::move(records.playerProgressData);
    settingsData = std::move(records.settingsData);
    matchDetails = std::move(records.matchDetails);
}

platform::Routine GlobalGameManager::locationFetch() {
    // The hooks are read only after this wait, so location and permissions set through hooks() in
    // the meantime still count.
    co_await platform::wait(kLocationStartDelay);
    platform::Permissions* permissions = hooks_.permissions;
    if (permissions && !permissions->isGranted(kCoarseLocation))
        permissions->request(kCoarseLocation);
    platform::LocationService* location = hooks_.location;
    if (!location || !location->isEnabledByUser()) {
        log::info("Android and Location not enabled");
        co_return;
    }
    location->start(kLocationAccuracyMetres, kLocationAccuracyMetres);
    if (location->status() == platform::LocationService::Status::Initializing) {
        // The allowance is a single step: after it the fetch gives up whatever the state.
        co_await platform::waitRealtime(kLocationWaitStep);
        log::info("Timed out");
        co_return;
    }
    if (location->status() == platform::LocationService::Status::Running) {
        const auto position = location->lastPosition();
        // Latitude 12.5 and longitude 77.25 give "12.5_77.25". On every other path the text keeps
        // its earlier value, initially "not_found".
        location_data = shortestText(position.latitude) + "_" + shortestText(position.longitude);
        location->stop();
    } else {
        log::info("Unable to determine device location. Failed with status " +
                  platform::statusName(location->status()));
    }
}

void GlobalGameManager::Start() {
    if (hooks_.fetchPaymentGateways) hooks_.fetchPaymentGateways();
    LoadScene(GameScenes::MainMenu);
    inGameSceneIndex = store_.getInt(StoreKeys::tokenNumber).value_or(0);
    // A stored index may not fit the list: with the single default entry, a stored 3 falls back to
    // 0. The size is cast to int so that a negative index is not compared as unsigned.
    if (inGameSceneIndex < 0 || inGameSceneIndex >= static_cast<int>(ingameScensPrefabs.size())) {
        inGameSceneIndex = 0;
    }
    // LoadScene looks the name up at each call, so this replacement applies from the next match
    // scene on.
    gameScensPrefabs[static_cast<int>(GameScenes::InGame)] = ingameScensPrefabs[inGameSceneIndex];
}

void GlobalGameManager::destroyLiveScene() {
    if (!previousScene) return;
    if (std::shared_ptr<platform::SceneObject> owned = scene_.root().detach(*previousScene)) {
        // Detached now so the new scene never sees the old one; freed at the end of the
        // frame (or with the loop) so that a caller inside the old scene returns safely.
        owned->destroy();
        // The empty callback exists to hold `owned` until the frame ends. Without a loop, this
        // block's own reference is dropped on leaving it.
        if (auto* loop = platform::MainLoop::currentOrNull()) loop->atEndOfFrame([owned] {});
    }
    previousScene = nullptr;
}

// `action` is only stored here, after the new scene has been instantiated, and replaces any
// earlier one; leaving it out clears OnSceneLoaded.
void GlobalGameManager::LoadScene(GameScenes gameScene, std::function<void()> action) {
    if (previousScene) {
        destroyLiveScene();
        // The platform reclaims memory by itself; the pause keeps the rule's rhythm.
        platform::MainLoop::current().after(
            kGarbageCollectDelay, [] {}, life_.watch());
    }
    const std::string& templateName = gameScensPrefabs[static_cast<int>(gameScene)];
    platform::SceneObject* created =
        platform::TemplateRegistry::instance().instantiate(templateName, scene_.root());
    if (!created) {
        log::error("Scene template missing = " + templateName);
        // An empty object stands in for the missing template, so previousScene is still set and
        // the next load can remove it in the usual way.
        created = &scene_.root().addChild(templateName);
    }
    currentScene = gameScene;
    previousScene = created;
    OnSceneLoaded = std::move(action);
}

bool GlobalGameManager::CheckUserVerification() {
    if (!playerPersonalDetails.userId.empty()) return true;
    // The pop-up belongs to the menu; during a match the check just returns false.
    if (currentScene == GameScenes::MainMenu && hooks_.showLoginPopup) hooks_.showLoginPopup();
    return false;
}

void GlobalGameManager::SetPlayerPersonalDetails(PlayerPersonalDetails playerDetails) {
    playerPersonalDetails = std::move(playerDetails);
    PlayerPrefsData::SaveData(PrefsKey::PlayerPersonalDetails, toStoredText(playerPersonalDetails));
    if (hooks_.downloadProfilePicture) hooks_.downloadProfilePicture();
}

void GlobalGameManager::SetMatchDetails(MatchDetails matchDetailsToAssign) {
    matchDetails = std::move(matchDetailsToAssign);
    PlayerPrefsData::SaveData(PrefsKey::MatchDetails, toStoredText(matchDetails));
}

// Edits made through the returned reference stay in memory until SetPlayerProgressData saves them.
PlayerProgressData& GlobalGameManager::GetPlayerProgressData() {
    if (hooks_.fetchProgressTotals) hooks_.fetchProgressTotals();
    return playerProgressData;
}

void GlobalGameManager::SetPlayerProgressData(std::optional<PlayerProgressData> dataToAssign,
                                              bool isReflectToServer) {
    if (hooks_.fetchProgressTotals) hooks_.fetchProgressTotals();
    // Passing nullopt keeps the current record, which saves, and optionally uploads, changes made
    // in place.
    if (dataToAssign) playerProgressData = std::move(*dataToAssign);
    const std::string text = toStoredText(playerProgressData);
    if (isReflectToServer && hooks_.uploadPlayerProgress) {
        nlohmann::ordered_json body;
        body["userId"] = playerPersonalDetails.userId;
        // The progress goes in as a JSON string holding the stored text, not as a nested object,
        // so the upload and the store carry the same text.
        body["playerProgress"] = text;
        hooks_.uploadPlayerProgress(body.dump());
    }
    PlayerPrefsData::SaveData(PrefsKey::PlayerProgressData, text);
}

void GlobalGameManager::SetSettingsData(SettingsData dataToAssign) {
    settingsData = std::move(dataToAssign);
    PlayerPrefsData::SaveData(PrefsKey::SettingsData, toStoredText(settingsData));
}

void GlobalGameManager::OpenWalletDirectlyOn(bool isAddMoney) {
    isopenaddmoney = isAddMoney;
    Direct_wallet = true;
}

// Changes memory only. Settings and match details are kept, and the header is redrawn last so that
// it shows the guest values.
void GlobalGameManager::LogOut() {
    PlayerPersonalDetails& p = playerPersonalDetails;
    p.userId.clear();
    p.emailId.clear();
    p.mobileNo.clear();
    p.password.clear();
    p.referralCode.clear();
    p.socialId.clear();
    p.userName = "Guest";
    p.coins = p.bonus = p.winWallet = p.mainWallet = "000";
    p.isKycApproved = false;
    playerProgressData = PlayerProgressData{};
    userProfileSprite = platform::SpriteRef{kBuiltInUserPicture, nullptr};
    if (hooks_.refreshMenuHeader) hooks_.refreshMenuHeader();
}

void GlobalGameManager::LogOutAndEraseStore() {
    LogOut();
    store_.eraseAll();
}

float GlobalGameManager::AdjustCameraSize(float designSize, float screenWidth, float screenHeight) {
    // A width of zero or less would make the ratio meaningless, so the design size is returned.
    // Otherwise a 2:3 portrait screen keeps the design size and taller ones enlarge it: size 6
    // gives 6 at 1000x1500 and 6 / 1.5 * 2 = 8 at 1000x2000.
    if (screenWidth <= 0) return designSize;
    return (designSize / 1.5f) * (screenHeight / screenWidth);
}

void GlobalGameManager::OnApplicationPause(bool paused) {
    log::info("OnApplicationPause.......");
    if (paused) return;
    // An empty socketClientExists hook counts as having no client, whereas an empty
    // inMatchBlocksResume hook below does not block the resume.
    if (!isNetworked(matchDetails.gameMode) || !hooks_.socketClientExists ||
        !hooks_.socketClientExists())
        return;
    if (hooks_.inMatchBlocksResume && hooks_.inMatchBlocksResume()) return;
    if (hooks_.resumeSocket) hooks_.resumeSocket();
}

void GlobalGameManager::OnApplicationQuit() {
    // The match stops before the flush, so anything stopping it writes to the store is flushed
    // too.
    if (hooks_.stopMatch) hooks_.stopMatch();
    store_.flush();
}

}  // namespace ludo::app
