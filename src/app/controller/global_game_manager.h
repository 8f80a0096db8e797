#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "api/social_link.h"
#include "app/controller/controller_hooks.h"
#include "app/controller/game_scenes.h"
#include "app/records/gametype.h"
#include "app/records/match_details.h"
#include "app/records/player_personal_details.h"
#include "app/records/player_progress_data.h"
#include "app/records/settings_data.h"
#include "platform/loop/life_token.h"
#include "platform/loop/routine.h"
#include "platform/scene/components.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"

namespace ludo::app {

// The one object that lives for the whole run: it owns the four shared records, switches
// between the menu scene and the match scene, signs the user out, reacts to the
// application going to the background and back, and holds the flags that parts which
// never see each other leave for one another.
class GlobalGameManager {
  public:
    static GlobalGameManager* instance;

    // Loads (or resets) the stored records at once; `Start` then opens the first scene.
    GlobalGameManager(platform::Scene& scene, platform::KeyValueStore& store,
                      ControllerHooks hooks = {});
    ~GlobalGameManager();
    GlobalGameManager(const GlobalGameManager&) = delete;
    GlobalGameManager& operator=(const GlobalGameManager&) = delete;

    ControllerHooks& hooks() { return hooks_; }

    // After every object of the first scene exists: the payment-gateway fetch, the
    // menu scene, and the match scene template of the chosen token design.
    void Start();

    // Scene templates are looked up by these names in the template registry.
    std::vector<std::string> gameScensPrefabs{"MainMenuScene", "InGameScene"};
    std::vector<std::string> ingameScensPrefabs{"InGameScene"};

    void LoadScene(GameScenes gameScene, std::function<void()> action = {});
    GameScenes GetSceneName() const { return currentScene; }
    platform::SceneObject* liveScene() const { return previousScene; }

    bool CheckUserVerification();
    void SetUserId(std::string idToSet) { playerPersonalDetails.userId = std::move(idToSet); }
    bool IsGameJustOpened() const { return isLoadingFirstTime; }
    void ToggleFirstTimeLoadBool(bool isShow) { isLoadingFirstTime = isShow; }

    void SetPlayerPersonalDetails(PlayerPersonalDetails playerDetails);
    PlayerPersonalDetails& GetPlayerPersonalDetails() { return playerPersonalDetails; }
    void SetMatchDetails(MatchDetails matchDetailsToAssign);
    MatchDetails& GetMatchDetails() { return matchDetails; }
    PlayerProgressData& GetPlayerProgressData();
    void SetPlayerProgressData(std::optional<PlayerProgressData> dataToAssign,
                               bool isReflectToServer);
    SettingsData& GetSettingsData() { return settingsData; }
    void SetSettingsData(SettingsData dataToAssign);

    // Hand-offs to screens that open next. The wallet opens straight on adding money
    // (true) or withdrawing (false); it clears `Direct_wallet` when it has done so.
    void OpenWalletDirectlyOn(bool isAddMoney);
    // The leaderboard opens on the referral board (true) or the winners board.
    void OpenLeaderboardOn(bool isReferralBoard) { is_referalleaderboard = isReferralBoard; }

    // Resets the in-memory user; the store keeps the old user unless the caller erases it.
    void LogOut();
    // The sign-out of the side menu and the settings screen: LogOut and erase the store.
    void LogOutAndEraseStore();

    // Orthographic size for a screen of the given pixel size, from the design size.
    static float AdjustCameraSize(float designSize, float screenWidth, float screenHeight);

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    platform::Scene& scene() { return scene_; }
    platform::KeyValueStore& store() { return store_; }

    // Owned records.
    PlayerPersonalDetails playerPersonalDetails;
    PlayerProgressData playerProgressData;
    SettingsData settingsData;
    MatchDetails matchDetails;

    // Scene state.
    platform::SceneObject* previousScene = nullptr;
    GameScenes currentScene = GameScenes::MainMenu;
    std::function<void()> OnSceneLoaded;
    int inGameSceneIndex = 0;
    float cameraSize = 0;

    // Flags and shared values of one run.
    bool isLoadingFirstTime = true;
    bool IsLoadLudo = false;
    static bool isPreviousMatchTableFound;
    int ONLINE_PLAYERS = 1;
    int PRIVATE_TABLE_ONLINE_PLAYERS = 1;
    bool Request_show_window = false;
    bool joinrequiestfromsearch = false;
    bool playwithfrindnotification = false;
    bool join_create_match_menu = false;
    bool rejoinroompending = false;
    std::string rejoinroomtable_id;
    std::string roomCode;
    bool from_FCM = false;
    std::string FCM_username;
    std::string FCM_table_id;
    std::string FCM_sendersocketid;
    Gametype _gametype_play = Gametype::Classic;
    bool noplayer = false;
    bool loginviaclick = false;
    std::optional<long long> lastSpinDatatime;
    std::optional<long long> currentSpinDatatime;
    bool spintimeset = false;
    int TotalSeconds = 0;
    bool canmanagedice = false;
    bool tokenmoving = false;
    double commisionFriend = 0;
    int selectId = 0;
    bool Direct_wallet = false;
    bool isopenaddmoney = false;
    bool is_referalleaderboard = false;
    std::string paymentgateway_url;
    std::string paymentgateway_menualupi;
    std::string paymentgateway_barcodeurl;
    platform::SpriteRef barcodeImageMenual;
    std::string selected_upiamount;
    std::string location_data = "not_found";
    api::social_link social_link_;
    std::vector<platform::SpriteRef> banner_imageList;
    std::vector<std::string> banner_URLList;
    std::string notice_text;
    platform::SpriteRef leaderboardsprite_banner;
    std::vector<std::string> playersName;
    std::vector<std::string> room_player_data_onbline_package_get;
    static platform::SpriteRef userProfileSprite;
    static int total_referal_count;
    static std::optional<float> total_ref_earning;
    static std::optional<float> total__earning;
    static std::optional<float> total__deposit;
    static std::optional<float> total__withdraw;

  private:
    void loadRecords();
    void destroyLiveScene();
    platform::Routine locationFetch();

    platform::Scene& scene_;
    platform::KeyValueStore& store_;
    ControllerHooks hooks_;
    platform::LifeToken life_;
};

}  // namespace ludo::app
