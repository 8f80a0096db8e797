/*
 * Opens, swaps and closes the menu's screens, sorting each into one of four layers that hold a
 * single screen at a time. Showing a screen locks the buttons and closes the others in its layer;
 * if there were some, it tries again after a short delay, otherwise the layer set opens the
 * screen. Messages and registration sub-screens take the same path with an opening handed over.
 * Leaving for a match waits for the end of the frame, where the loading screen is shown before the
 * scene is loaded.
 */
#include "app/screens/main_menu_controller.h"

#include <cctype>

#include "app/controller/global_game_manager.h"
#include "app/screens/message_script.h"
#include "app/screens/run_screen_context.h"
#include "app/screens/screen_layout.h"
#include "platform/loop/main_loop.h"

namespace ludo::app {

MainMenuController* MainMenuController::instance = nullptr;

namespace {
constexpr int kMenuBaseOrder = 0;

// "TransactionHistory" → "Transaction History".
std::string titleOf(std::string_view name) {
    std::string title;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A space goes in only where a capital follows a small letter, so "KYC" stays whole. The
        // unsigned char keeps std::isupper defined for negative char values.
        if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])))
            title += ' ';
        title += static_cast<char>(c);
    }
    return title;
}
}  // namespace

MainMenuController::MainMenuController(platform::SceneObject& menuScene)
    : canvas(menuScene.addChild("Canvas")),
      life_(menuScene.life()),
      layers_(canvas, ScreenCategory::MainMenu, kMenuBaseOrder),
      lock_(menuScene.life()) {
    canvas.size = {platform::kCanvasWidth, platform::kCanvasHeight};
    for (int i = 0; i < mainMenuScreensCount; ++i)
        screens[i] = std::string(mainMenuScreensNames[i]);
    // The games menu, where a match returns to, is the main menu's own list of games.
    screens[static_cast<int>(MainMenuScreens::LudoMenu)] =
        screens[static_cast<int>(MainMenuScreens::MainMenu)];
    instance = this;
}

MainMenuController::~MainMenuController() {
    if (instance == this) instance = nullptr;
}

ScreenLayers MainMenuController::GetScreenLayer(MainMenuScreens screenName) {
    // The switch has no default, so a compiler can warn when a new screen is given no layer; the
    // return after it covers values outside the enum.
    switch (screenName) {
        case MainMenuScreens::ColorSelection:
        case MainMenuScreens::FetchingData:
            return ScreenLayers::Layer2;
        case MainMenuScreens::Message:
            return ScreenLayers::Layer3;
        case MainMenuScreens::LoadingScreen:
            return ScreenLayers::Layer4;
        case MainMenuScreens::Splash:
        case MainMenuScreens::MainMenu:
        case MainMenuScreens::Profile:
        case MainMenuScreens::Registration:
        case MainMenuScreens::Support:
        case MainMenuScreens::PlayerProfileMenu:
        case MainMenuScreens::Wallet:
        case MainMenuScreens::Tournament:
        case MainMenuScreens::Settings:
        case MainMenuScreens::PayoutManagement:
        case MainMenuScreens::KYC:
        case MainMenuScreens::HowToPlay:
        case MainMenuScreens::TransactionHistory:
        case MainMenuScreens::LeaderBoard:
        case MainMenuScreens::OfflineColorSelection:
        case MainMenuScreens::SpinWheel:
        case MainMenuScreens::RefferRecord:
        case MainMenuScreens::LudoMenu:
        case MainMenuScreens::Notifications:
        case MainMenuScreens::History:
        case MainMenuScreens::Privacy:
        case MainMenuScreens::AssetStore:
        case MainMenuScreens::BuddyScreen:
        case MainMenuScreens::LocalPlayerSelection:
            return ScreenLayers::Layer1;
    }
    return ScreenLayers::Layer1;
}

void MainMenuController::showScreen(MainMenuScreens screenName, ScreenHandOver handOver) {
    // The repeated call after the delay locks again, so after a swap the buttons come back about
    // 0.2 + 0.5 = 0.7 seconds after the first call.
    ToggleButtonLock(true);
    const ScreenLayers layer = GetScreenLayer(screenName);
    bool closedOthers = false;
    bool alreadyOpen = false;
    for (ScreenScript* screen : layers_.screensIn(layer)) {
        if (screen->GetScreenType() == static_cast<int>(screenName)) {
            alreadyOpen = true;
        } else {
            screen->ToggleScreen(false);
            closedOthers = true;
        }
    }
    // A screen that is already open stays as it is; the new `handOver` is not passed to it.
    if (alreadyOpen) return;
    if (closedOthers) {
        // Gives the closed screens time to go before the new one opens. The repeated call checks
        // the layer afresh, so another screen opened meanwhile is closed too, and `life_` ties the
        // wait to the menu scene.
        ScreenLayerSet::showLater(
            [this, screenName, handOver = std::move(handOver)] {
                showScreen(screenName, handOver);
            },
            kNextScreenDelay, life_);
        return;
    }
    // Reached only when the loop found no screen in the layer. LudoMenu opens from the MainMenu
    // template here but keeps its own name and number.
    layers_.open(
        layer, screens[static_cast<int>(screenName)], MainMenuScreensName(screenName),
        static_cast<int>(screenName),
        [this, screenName](platform::SceneObject& plain) { buildPlainScreen(plain, screenName); },
        handOver);
}

void MainMenuController::DestroyScreen(MainMenuScreens screenName) {
    GlobalGameManager* controller = GlobalGameManager::instance;
    if (controller && controller->joinrequiestfromsearch) {
        // The search screen's join request turns this close into the private-room flow.
        MatchDetails& match = controller->GetMatchDetails();
        match.gameMode = GameMode::PlAY_WITH_FRIENDS;
        if (controller->CheckUserVerification()) {
            match.isQuickMode = false;
            ShowScreen(MainMenuScreens::ColorSelection);
        }
        // Cleared so that the next call closes a layer again; this one returns before closeAll.
        controller->joinrequiestfromsearch = false;
        controller->Request_show_window = true;
        match.isRoomCreator = false;
        LoadInGameScene();
        return;
    }
    layers_.closeAll(GetScreenLayer(screenName));
}

platform::SceneObject* MainMenuController::GetScreen(MainMenuScreens screenName) const {
    ScreenScript* screen = layers_.find(GetScreenLayer(screenName), static_cast<int>(screenName));
    return screen ? &screen->object() : nullptr;
}

MainMenuScreens MainMenuController::GetDestroyableScreen() const {
    ScreenScript* top = layers_.top();
    return top ? static_cast<MainMenuScreens>(top->GetScreenType()) : MainMenuScreens::MainMenu;
}

void MainMenuController::ShowMessage(std::string messageToShow, ScreenAction callBackMethod,
                                     std::string okButtonText) {
    ShowScreen(MainMenuScreens::Message,
               MessageOpening::OneButton(std::move(messageToShow), std::move(callBackMethod),
                                         std::move(okButtonText)));
}

void MainMenuController::ShowMessage(std::string messageToShow, ScreenAction onClickOnYes,
                                     ScreenAction onClickOnNo, std::string yesButtonText,
                                     std::string noButtontext) {
    ShowScreen(MainMenuScreens::Message,
               MessageOpening::TwoButtons(std::move(messageToShow), std::move(onClickOnYes),
                                          std::move(onClickOnNo), std::move(yesButtonText),
                                          std::move(noButtontext)));
}

void MainMenuController::ShowRegistrionSubScreen(RegistrationScreens registrationScreen) {
    ShowScreen(MainMenuScreens::Registration, RegistrationOpening{registrationScreen});
}

ScreenContext<MainMenuController> MainMenuController::screenContext() {
    return RunScreenContext(*this);
}

void MainMenuController::LoadInGameScene() {
    // Put off to the end of the frame, so the caller finishes first. The copied `life` is checked
    // before `this` is used, as the menu can be gone by then.
    platform::MainLoop::current().atEndOfFrame([this, life = life_] {
        if (!life.alive()) return;
        // LoadingScreen is alone in Layer4, so it opens at once, without the delay of a swap.
        ShowScreen(MainMenuScreens::LoadingScreen);
        if (GlobalGameManager::instance) GlobalGameManager::instance->LoadScene(GameScenes::InGame);
    });
}

void MainMenuController::buildPlainScreen(platform::SceneObject& screen,
                                          MainMenuScreens screenName) {
    ScreenLayout::PlainScreen(screen, titleOf(MainMenuScreensName(screenName)),
                              [this, screenName] { onPlainScreenBack(screenName); });
}

void MainMenuController::onPlainScreenBack(MainMenuScreens screenName) {
    // The first tap takes the lock; a second one within the half second ends here.
    if (!lock_.TakeTap()) return;
    // Going back from a Layer1 screen means swapping it for MainMenu; from MainMenu itself no
    // screen changes, as it is already open. Screens of higher layers are closed and uncover what
    // lies below.
    if (GetScreenLayer(screenName) == ScreenLayers::Layer1) {
        ShowScreen(MainMenuScreens::MainMenu);
    } else {
        DestroyScreen(screenName);
    }
}

}  // namespace ludo::app
