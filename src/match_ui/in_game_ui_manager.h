#pragma once

#include <string>

#include "app/records/event.h"
#include "app/records/match_details.h"
#include "app/screens/button_lock.h"
#include "app/screens/in_game_screens.h"
#include "app/screens/screen_context.h"
#include "app/screens/screen_layer_set.h"
#include "app/screens/screen_layers.h"
#include "app/screens/screen_opening.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace ludo::match_ui {

// The match scene's screen controller: the screens over the board in four layers, the
// match's pop-ups, the top bar with its small pop-ups and the chat cooldown, the
// balance, the variant and prize texts, the cover shown while the board is prepared,
// the leave-room button, and the back key of the match.
class InGameUiManager : public platform::Behaviour {
  public:
    static InGameUiManager* instance;
    static constexpr double kNextScreenDelay = 0.2;
    // The match's buttons click on every tap, also while they are locked.
    static constexpr app::ButtonLock::TapClick kTapClick = app::ButtonLock::TapClick::Always;
    static constexpr int kChatCooldownSeconds = 30;
    static constexpr int kCanvasOrder = 1000;

    // Builds the match's screen canvas ("InGameCanvas") in `matchScene`.
    explicit InGameUiManager(platform::SceneObject& matchScene);
    ~InGameUiManager() override;
    InGameUiManager(const InGameUiManager&) = delete;
    InGameUiManager& operator=(const InGameUiManager&) = delete;

    // The template name of each screen, indexed by `InGameScreens`.
    static std::string TemplateName(app::InGameScreens screen);

    // The start of the match scene (run in the frame after creation): texts, the balance
    // subscription, the music, the cover and the opening screen.
    void Start();

    void ShowScreen(app::InGameScreens screenName) { showScreen(screenName, {}); }
    // Opens a screen that takes an opening (`MessageOpening`, `SocketMessageOpening`).
    template <typename Opening>
    void ShowScreen(app::InGameScreens screenName, Opening opening) {
        showScreen(screenName, app::HandOver(std::move(opening)));
    }
    void DestroyOldScreen(app::InGameScreens screenName);
    bool IsScreenActive(app::InGameScreens screenName) const;
    platform::SceneObject* GetScreen(app::InGameScreens screenName) const;
    // The topmost open screen; LoadingScreen when nothing is open.
    app::InGameScreens GetDestroyableScreen() const;
    static app::ScreenLayers GetScreenLayer(app::InGameScreens screenName);
    void ShowMessage(std::string text, app::ScreenAction action, std::string okButtonText);
    void ShowMessage(std::string text, app::ScreenAction onClickOnYes,
                     app::ScreenAction onClickOnNo, std::string yesButtonText,
                     std::string noButtontext);
    void Show_JoinRequest_Message(std::string text, app::ScreenAction onClickOnYes,
                                  app::ScreenAction onClickOnNo, std::string yesButtonText,
                                  std::string noButtontext);

    void ToggleButtonLock(bool isLock) { lock_.Toggle(isLock); }
    void UnlockButtonEvents() { lock_.Unlock(); }
    bool ISButtonLock() const { return lock_.IsLocked(); }
    app::ButtonLock& buttonLock() { return lock_; }

    // What the match's screens are built with.
    app::ScreenContext<InGameUiManager> screenContext();

    void ToggleLeaveRoomButton(bool isShow);
    void DestroyGameHidePanel();
    void WaitAndDestroyGameHidePanel(float seconds);
    void showGameHidePanel();
    // Token taps are allowed: nothing but the settings screen or a flying gift lies over
    // the board in the first three layers.
    bool CanClickOnToken() const;
    void ShowBoardDiceGlow(bool isShow);

    // The top bar: "info", "trophy", "emoji", "chat", "settings", "back", "leaveRoom",
    // "addcash".
    void OnClickOnButton(const std::string& eventName);
    // The device's back key while the match scene lives.
    void OnBackKey();
    // The balance notification of the match: the coin text.
    void OnBalanceUpdated(const std::string& coins);

    // Parts used by the logic.
    platform::SceneObject* canvas = nullptr;
    platform::SceneObject* gameHidePanel = nullptr;
    platform::SceneObject* leaveRoomButton = nullptr;
    platform::SceneObject* diceGlowEffect = nullptr;
    platform::SceneObject* Balance = nullptr;
    platform::SceneObject* chatbutton = nullptr;
    platform::SceneObject* Emoji_button = nullptr;
    platform::SceneObject* Gamemode_classic = nullptr;
    platform::SceneObject* winner_text = nullptr;
    platform::SceneObject* trophyPopUp = nullptr;
    platform::SceneObject* infoPopup = nullptr;
    app::MatchDetails* matchDetails = nullptr;
    bool cansendemoji = true;
    int time_emoji = 0;

  private:
    void showScreen(app::InGameScreens screenName, app::ScreenHandOver handOver);
    void buildTopBar();
    platform::SceneObject& buildSmallPopUp(std::string name);
    void ShowPopUp(platform::SceneObject& popUp, std::string text);
    platform::Routine popUpRoutine(platform::SceneObject& popUp);
    void startChatCooldown();
    void onChatCooldownTick();
    void leaveFor(app::MainMenuScreens screen) const;

    platform::LifeWatch life_;
    app::ScreenLayerSet layers_;
    app::ButtonLock lock_;
    platform::TimerId cooldown_ = 0;
    app::Event<std::string>::SubscriptionId balanceSubscription_ = 0;
    std::vector<std::pair<platform::SceneObject*, platform::RoutineId>> popUpRoutines_;
};

}  // namespace ludo::match_ui
