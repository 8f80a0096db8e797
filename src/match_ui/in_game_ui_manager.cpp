/*
 * Runs the screens and controls that lie over the match board. The constructor builds the canvas,
 * top bar, small pop-ups and cover, and a zero-delay timer then lets Start fill the texts and open
 * the first screen. Button taps and the back key pass the button lock before they act. Screens
 * open through showScreen, which picks a layer, closes what is in it and then opens the new one.
 * Closing and lookup use the same layer mapping, so a screen type has to stay in one layer.
 * Callbacks left for later carry the scene's life watch, because they capture this object.
 */
#include "match_ui/in_game_ui_manager.h"

#include <charconv>
#include <cstdlib>

#include "app/controller/global_game_manager.h"
#include "app/records/settings_data.h"
#include "app/screens/back_button_handller.h"
#include "app/screens/message_script.h"
#include "app/screens/run_screen_context.h"
#include "app/screens/screen_back_action.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"
#include "core/match/in_game_manager.h"
#include "match_ui/match_control.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"
#include "platform/scene/scene_tweens.h"

namespace ludo::match_ui {

using app::InGameScreens;
using app::ScreenLayers;
using app::ScreenLayout;
using app::UiStyle;
namespace sprites = platform::media::sprites;

// Points to the manager built last, and is null again once that one is destroyed.
InGameUiManager* InGameUiManager::instance = nullptr;

namespace {
// Stages of a small pop-up in seconds. Together they keep it active for 0.4 + 3.0 + 0.5 + 0.6 =
// 4.5 s, the last 0.6 s at zero size.
constexpr double kPopUpGrow = 0.4;
constexpr double kPopUpStay = 3.0;
constexpr double kPopUpShrink = 0.5;
constexpr double kPopUpHideDelay = 0.6;
// Centre of the bar: half a button height plus the margin below the top edge, as y = 0 is the
// middle of the canvas.
constexpr float kTopBarY = UiStyle::canvasHeight / 2 - UiStyle::margin - UiStyle::tapHeight / 2;
// The variant and prize lines sit in the free band under the lower seat panels.
constexpr float kInfoLineY = -UiStyle::canvasHeight / 2 + UiStyle::margin + 106;
// Fixed width of one icon. The balance box gets whatever the row of icons leaves over.
constexpr float kTopIconWidth = 112;

// Classic breaks out to the final return, so a value outside the enum also reads as Classic.
std::string variantLabel(app::Gametype gametype) {
    switch (gametype) {
        case app::Gametype::LudoEkGoti:
            return "Game Mode : Ek Goti";
        case app::Gametype::Timer:
            return "Game Mode : Timer";
        case app::Gametype::Moves36:
            return "Game Mode : Move36";
        case app::Gametype::Classic:
            break;
    }
    return "Game Mode : Classic";
}

// The shortest text that reads back to the same 32-bit float ("40", "7.5").
std::string realText(float value) {
    // to_chars writes no terminating zero, so the string is cut at result.ptr. 32 bytes hold the
    // shortest form of any float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Reads the number at the start of the text and ignores what follows, so "40 coins" gives 40.
// Empty text, text that starts with something else and a value out of range give 0.
float parseAmount(const std::string& text) {
    float value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc{} ? value : 0.0f;
}

// Runs inside the constructor's initializer list, so it may use only its arguments and no member
// of the manager.
platform::SceneObject& makeCanvas(platform::SceneObject& matchScene, int order) {
    platform::SceneObject& canvas = matchScene.addChild("InGameCanvas");
    canvas.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    canvas.setOrder(order);
    return canvas;
}

// A gift in flight shares its layer with real screens. The missing ScreenScript is what tells it
// apart from a screen that has the same name.
bool isFlyingGift(const platform::SceneObject& object) {
    return object.name() == "Gift" && app::ScreenScript::Of(object) == nullptr;
}
}  // namespace

// Members are initialized in the order of their declaration. `canvas` has to stay declared before
// `layers_`, which is built from the dereferenced pointer.
InGameUiManager::InGameUiManager(platform::SceneObject& matchScene)
    : canvas(&makeCanvas(matchScene, kCanvasOrder)),
      life_(matchScene.life()),
      layers_(*canvas, app::ScreenCategory::InGame, kCanvasOrder),
      lock_(matchScene.life()) {
    instance = this;
    buildTopBar();

    diceGlowEffect =
        &ScreenLayout::Image(*canvas, "DiceGlowEffect", sprites::kDiceGlow, {0, 0}, {1000, 1000});
    // 1000 - 1 = 999 puts the glow one step behind the canvas and its buttons.
    diceGlowEffect->setOrder(kCanvasOrder - 1);

    leaveRoomButton = &ScreenLayout::Button(
        *canvas, "LeaveRoomButton", "Leave Room",
        {0, -UiStyle::canvasHeight / 2 + UiStyle::margin + 250}, {480, UiStyle::tapHeight},
        ScreenLayout::ButtonKind::Secondary, [this] { OnClickOnButton("leaveRoom"); });

    trophyPopUp = &buildSmallPopUp("TrophyPopUp");
    infoPopup = &buildSmallPopUp("InfoPopUp");

    gameHidePanel = &canvas->addChild("GameHidePanel");
    ScreenLayout::FullScreen(*gameHidePanel);
    ScreenLayout::TurningDice(*gameHidePanel, {0, 0});
    // Half a layer step above the canvas: the cover hides the top bar without taking the order of
    // a whole layer step.
    gameHidePanel->setOrder(kCanvasOrder + app::ScreenLayerSet::kLayerOrderStep / 2);
    gameHidePanel->setActive(false);

    // The hook is static and can outlive this object, so it checks the captured life before it
    // touches `this`.
    app::BackButtonHandller::inGameBackKey = [this, life = life_] {
        if (life.alive()) OnBackKey();
    };
    // Unity-style start: once every object of the match scene exists.
    platform::MainLoop::current().after(
        0, [this] { Start(); }, life_);
}

// A subscription id of 0 means that Start never subscribed, for example because there was no
// controller.
InGameUiManager::~InGameUiManager() {
    if (balanceSubscription_ != 0)
        core::InGameManager::UpdateBalanceEvent.unsubscribe(balanceSubscription_);
    // Clears the shared pointers only while they are still this object's. If a newer manager has
    // already taken over, its instance and back key hook must survive this destructor.
    if (instance == this) {
        instance = nullptr;
        app::BackButtonHandller::inGameBackKey = nullptr;
    }
}

// showScreen opens screens by this name, so a template has to be registered under exactly the same
// text to be found.
std::string InGameUiManager::TemplateName(InGameScreens screen) {
    return "InGame." + std::string(app::InGameScreensName(screen));
}

// Lays the row out from left to right: six icons of fixed width, then the balance box in the
// remaining space. The variant and prize lines are built here too, with empty labels that Start
// fills.
void InGameUiManager::buildTopBar() {
    platform::SceneObject& bar = canvas->addChild("TopBar");
    bar.position = {0, kTopBarY};
    bar.size = {UiStyle::canvasWidth, UiStyle::tapHeight};
    struct Entry {
        const char* event;
        std::string_view sprite;
    };
    // The event text has two uses: it names the button object and it is what OnClickOnButton
    // compares. Renaming one means changing both places, and for "chat" and "emoji" also the
    // lookups after the loop.
    const Entry entries[] = {{"back", sprites::kIconBack},    {"info", sprites::kIconInfo},
                             {"trophy", sprites::kIconPrize}, {"chat", sprites::kIconChat},
                             {"emoji", sprites::kIconEmoji},  {"settings", sprites::kIconSettings}};
    // Left edge of the next item. Each icon moves it by 112 plus the gap, so after the loop it is
    // the left edge of the balance box.
    float left = -UiStyle::canvasWidth / 2 + UiStyle::margin;
    for (const Entry& entry : entries) {
        // The click handler outlives the loop, so it captures its own copy of the text.
        std::string event = entry.event;
        platform::SceneObject& button =
            ScreenLayout::IconButton(bar, event, entry.sprite, {left + kTopIconWidth / 2, 0},
                                     [this, event] { OnClickOnButton(event); });
        button.size.x = kTopIconWidth;
        button.picture->preserveAspect = true;
        left += kTopIconWidth + UiStyle::gap;
    }
    // The cooldown dereferences both pointers without a check, so the two entries must stay in the
    // table above.
    chatbutton = bar.child("chat");
    Emoji_button = bar.child("emoji");

    // The balance box is the add-cash button.
    const float boxWidth = UiStyle::canvasWidth / 2 - UiStyle::margin - left;
    platform::SceneObject& addCash = ScreenLayout::Button(
        bar, "addcash", "", {left + boxWidth / 2, 0}, {boxWidth, UiStyle::tapHeight},
        ScreenLayout::ButtonKind::Secondary, [this] { OnClickOnButton("addcash"); });
    // The button's own caption is empty here. The Balance label takes its place, so that the coin
    // text can have its own position and size.
    addCash.child("Text")->destroy();
    ScreenLayout::Image(addCash, "Plus", sprites::kIconAddCash,
                        {boxWidth / 2 - 20, UiStyle::tapHeight / 2 - 20}, {52, 52});
    Balance = &ScreenLayout::Label(addCash, "Balance", "", {0, -8}, {boxWidth - UiStyle::gap, 80},
                                   UiStyle::small);
    Balance->text->bold = true;

    // The variant and the prize, at the bottom left.
    const float lineLeft = -UiStyle::canvasWidth / 2 + UiStyle::margin;
    // The lines fill the left half of the canvas: lineLeft + lineWidth = 0, the middle.
    const float lineWidth = UiStyle::canvasWidth / 2 - UiStyle::margin;
    Gamemode_classic = &ScreenLayout::Label(*canvas, "Gamemode_classic", "",
                                            {lineLeft + lineWidth / 2, kInfoLineY}, {lineWidth, 60},
                                            UiStyle::caption);
    Gamemode_classic->text->align = platform::TextAlign::Left;
    Gamemode_classic->text->color = UiStyle::secondaryText;
    platform::SceneObject& prize = canvas->addChild("PrizeBox");
    prize.position = {lineLeft + lineWidth / 2, kInfoLineY - 64};
    prize.size = {lineWidth, 60};
    ScreenLayout::Image(prize, "Icon", sprites::kIconPrize, {-lineWidth / 2 + 26, 0}, {52, 52});
    // The icon covers the first 52 units of the box. A centre of 36 and a width of lineWidth - 72
    // start the text 72 units in, which leaves 20 between them.
    winner_text = &ScreenLayout::Label(prize, "winner_text", "", {36, 0}, {lineWidth - 72, 60},
                                       UiStyle::small);
    winner_text->text->align = platform::TextAlign::Left;
    winner_text->text->color = UiStyle::primaryButton;
}

// Both small pop-ups use the same place on the canvas. They start inactive, and popUpRoutine
// switches them on and off.
platform::SceneObject& InGameUiManager::buildSmallPopUp(std::string name) {
    platform::SceneObject& popUp =
        ScreenLayout::Panel(*canvas, std::move(name), {0, kInfoLineY - 180}, {640, 160});
    popUp.picture->sprite = sprites::kPopup;
    // ShowPopUp writes to the first child, so a child added before this label would receive the
    // text instead.
    ScreenLayout::Label(popUp, "Text", "", {0, 0}, {600, 140}, UiStyle::body);
    popUp.setOrder(kCanvasOrder + app::ScreenLayerSet::kLayerOrderStep / 2);
    popUp.setActive(false);
    return popUp;
}

// Without a controller nothing below runs: the texts stay empty, the balance is not followed and
// no opening screen appears.
void InGameUiManager::Start() {
    app::GlobalGameManager* controller = app::GlobalGameManager::instance;
    if (!controller) return;
    Gamemode_classic->setLabel(variantLabel(controller->_gametype_play));
    // Points into the controller's own record and owns nothing. It is null until this line, which
    // is why the button handler checks it.
    matchDetails = &controller->GetMatchDetails();
    winner_text->setLabel(matchDetails->winnigAmount);
    OnBalanceUpdated(controller->GetPlayerPersonalDetails().coins);
    // Keeps a second call of Start from subscribing twice.
    if (balanceSubscription_ == 0) {
        balanceSubscription_ = core::InGameManager::UpdateBalanceEvent.subscribe(
            [this, life = life_](const std::string& coins) {
                if (life.alive()) OnBalanceUpdated(coins);
            });
    }
    app::UiSounds::UpdateSounds(false);
    ShowBoardDiceGlow(false);
    const app::GameMode mode = matchDetails->gameMode;
    if (mode != app::GameMode::PlAY_WITH_FRIENDS) showGameHidePanel();
    // When a previous match table was found, no opening screen is shown. Otherwise the mode
    // decides, and modes not named here open none.
    if (!app::GlobalGameManager::isPreviousMatchTableFound) {
        if (mode == app::GameMode::ONLINE || mode == app::GameMode::TOURNAMENT) {
            ShowScreen(InGameScreens::SearchingScreen);
        } else if (mode == app::GameMode::PlAY_WITH_FRIENDS) {
            ShowScreen(InGameScreens::LoadingScreen);
            // Both screens can be open together because LoadingScreen is in Layer4 and
            // PlayWithFriends in Layer1. In one layer the second would close the first.
            if (!controller->Request_show_window) ShowScreen(InGameScreens::PlayWithFriends);
        }
    }
    ToggleLeaveRoomButton(false);
}

// Screens of one layer replace each other, while those of different layers stack. Chat and Gift
// share Layer1, so opening one closes the other, but a Message in Layer3 leaves Chat open beneath
// it. No screen is assigned to Layer2.
app::ScreenLayers InGameUiManager::GetScreenLayer(InGameScreens screenName) {
    switch (screenName) {
        case InGameScreens::LoadingScreen:
            return ScreenLayers::Layer4;
        case InGameScreens::JoinRequest_msg:
        case InGameScreens::Message:
        case InGameScreens::pending:
            return ScreenLayers::Layer3;
        case InGameScreens::SocketMessage:
        case InGameScreens::SearchingScreen:
        case InGameScreens::WinnerScreen:
        case InGameScreens::Gift:
        case InGameScreens::Chat:
        case InGameScreens::PlayWithFriends:
        case InGameScreens::Settings:
            return ScreenLayers::Layer1;
    }
    return ScreenLayers::Layer1;
}

// Closes every screen in the target layer, then opens the new one. A screen of another type opens
// in the same call. If the same type was open, the whole call is repeated 0.2 s later, so that the
// old one is not taken for the new one.
void InGameUiManager::showScreen(InGameScreens screenName, app::ScreenHandOver handOver) {
    log::info("screen load game des =" + std::string(app::InGameScreensName(screenName)));
    // Refuses further taps while screens change. This method does not release the lock itself.
    ToggleButtonLock(true);
    const ScreenLayers layer = GetScreenLayer(screenName);
    bool sameWasOpen = false;
    for (app::ScreenScript* screen : layers_.screensIn(layer)) {
        if (screen->GetScreenType() == static_cast<int>(screenName)) {
            sameWasOpen = true;
            // The connection notice being replaced shows the new text until it is gone.
            if (screenName == InGameScreens::SocketMessage && handOver) handOver(screen->object());
        }
        screen->ToggleScreen(false);
    }
    // Lookup and closing go by layer and type, so two screens of one type in a layer could not be
    // told apart. The hand-over moves into the delayed call, which checks the layer afresh.
    if (sameWasOpen) {
        app::ScreenLayerSet::showLater(
            [this, screenName, handOver = std::move(handOver)] {
                showScreen(screenName, handOver);
            },
            kNextScreenDelay, life_);
        return;
    }
    layers_.open(
        layer, TemplateName(screenName), app::InGameScreensName(screenName),
        static_cast<int>(screenName),
        [this, screenName](platform::SceneObject& plain) {
            ScreenLayout::PlainScreen(plain, std::string(app::InGameScreensName(screenName)),
                                      [this, screenName] { DestroyOldScreen(screenName); });
        },
        handOver);
}

// Looks only in the screen's own layer, and other screens stay as they are.
void InGameUiManager::DestroyOldScreen(InGameScreens screenName) {
    log::info("destroy in game secene =  " + std::string(app::InGameScreensName(screenName)));
    layers_.closeNamed(GetScreenLayer(screenName), static_cast<int>(screenName));
}

platform::SceneObject* InGameUiManager::GetScreen(InGameScreens screenName) const {
    app::ScreenScript* screen =
        layers_.find(GetScreenLayer(screenName), static_cast<int>(screenName));
    return screen ? &screen->object() : nullptr;
}

bool InGameUiManager::IsScreenActive(InGameScreens screenName) const {
    return GetScreen(screenName) != nullptr;
}

// LoadingScreen can mean an open loading screen or nothing at all. Use GetScreen to tell them
// apart, as it returns null when nothing is open.
InGameScreens InGameUiManager::GetDestroyableScreen() const {
    app::ScreenScript* top = layers_.top();
    return top ? static_cast<InGameScreens>(top->GetScreenType()) : InGameScreens::LoadingScreen;
}

void InGameUiManager::ShowMessage(std::string text, app::ScreenAction action,
                                  std::string okButtonText) {
    ShowScreen(InGameScreens::Message,
               app::MessageOpening::OneButton(std::move(text), std::move(action),
                                              std::move(okButtonText)));
}

void InGameUiManager::ShowMessage(std::string text, app::ScreenAction onClickOnYes,
                                  app::ScreenAction onClickOnNo, std::string yesButtonText,
                                  std::string noButtontext) {
    ShowScreen(InGameScreens::Message,
               app::MessageOpening::TwoButtons(std::move(text), std::move(onClickOnYes),
                                               std::move(onClickOnNo), std::move(yesButtonText),
                                               std::move(noButtontext)));
}

// Same two-button opening as ShowMessage but under its own type, so the back key can treat it
// differently. Both types are in Layer3, so one replaces the other.
void InGameUiManager::Show_JoinRequest_Message(std::string text, app::ScreenAction onClickOnYes,
                                               app::ScreenAction onClickOnNo,
                                               std::string yesButtonText,
                                               std::string noButtontext) {
    ShowScreen(InGameScreens::JoinRequest_msg,
               app::MessageOpening::TwoButtons(std::move(text), std::move(onClickOnYes),
                                               std::move(onClickOnNo), std::move(yesButtonText),
                                               std::move(noButtontext)));
}

void InGameUiManager::ToggleLeaveRoomButton(bool isShow) {
    leaveRoomButton->setActive(isShow);
}

// Only deactivates the cover, so showGameHidePanel can bring it back.
void InGameUiManager::DestroyGameHidePanel() {
    gameHidePanel->setActive(false);
}

void InGameUiManager::WaitAndDestroyGameHidePanel(float seconds) {
    platform::MainLoop::current().after(
        seconds, [this] { DestroyGameHidePanel(); }, life_);
}

void InGameUiManager::showGameHidePanel() {
    gameHidePanel->setActive(true);
}

void InGameUiManager::ShowBoardDiceGlow(bool isShow) {
    diceGlowEffect->setActive(isShow);
}

// Looks at the first live object of each of the three layers. With Settings in Layer1 and a
// Message in Layer3, Layer1 is passed over, the empty Layer2 too, and Layer3 gives false. Layer4
// is not consulted.
bool InGameUiManager::CanClickOnToken() const {
    for (ScreenLayers layer : {ScreenLayers::Layer1, ScreenLayers::Layer2, ScreenLayers::Layer3}) {
        const platform::SceneObject* first = nullptr;
        for (const auto& child : layers_.layer(layer).children()) {
            // Objects already marked destroyed can still be in the child list and must not block
            // the board.
            if (!child->destroyed()) {
                first = child.get();
                break;
            }
        }
        if (!first) continue;
        if (isFlyingGift(*first)) return true;
        const app::ScreenScript* screen = app::ScreenScript::Of(*first);
        if (screen && screen->GetScreenType() == static_cast<int>(InGameScreens::Settings))
            continue;
        return false;
    }
    return true;
}

void InGameUiManager::OnBalanceUpdated(const std::string& coins) {
    Balance->setLabel(coins);
}

// Does nothing while no match control is installed.
void InGameUiManager::leaveFor(app::MainMenuScreens screen) const {
    if (MatchControl* match = MatchControl::current()) match->LoadMainMenu(screen);
}

// Single entry for the top bar and the leave-room button. Whatever leaves the table asks first and
// acts only from the Yes action; the No action is empty.
void InGameUiManager::OnClickOnButton(const std::string& eventName) {
    if (!lock_.TakeTap(kTapClick)) return;
    if (eventName == "info") {
        const bool quick = matchDetails && matchDetails->isQuickMode;
        ShowPopUp(*infoPopup, std::string("variation: ") + (quick ? "Quick" : "Classic"));
    } else if (eventName == "trophy") {
        // Total stake of the table: an entry of "2.5" with 4 players gives 10, shown as "bet:10".
        const float bet =
            matchDetails ? parseAmount(matchDetails->entryAmount) * matchDetails->numberOfPlayers
                         : 0;
        const std::string prize = matchDetails ? matchDetails->winnigAmount : "";
        ShowPopUp(*trophyPopUp, "bet:" + realText(bet) + " prize:" + prize);
    } else if (eventName == "emoji" || eventName == "chat") {
        // Chat and emoji share one cooldown, so using either blocks both.
        if (!cansendemoji) return;
        startChatCooldown();
        ShowScreen(eventName == "emoji" ? InGameScreens::Gift : InGameScreens::Chat);
    } else if (eventName == "settings") {
        ShowScreen(InGameScreens::Settings);
    } else if (eventName == "back") {
        ShowMessage(
            "Are you sure you wants to exit?", [this] { leaveFor(app::MainMenuScreens::LudoMenu); },
            {}, "Yes", "No");
    } else if (eventName == "leaveRoom") {
        ShowMessage(
            "Do you want to leave this game ?",
            [] {
                // Looks the match up when Yes is tapped, as it may have gone since the question
                // was opened.
                if (MatchControl* match = MatchControl::current()) match->ShowWinnerScreen();
            },
            {}, "Yes", "No");
    } else if (eventName == "addcash") {
        ShowMessage(
            "Are you sure you wants to leave game and add cash?",
            [this] { leaveFor(app::MainMenuScreens::PayoutManagement); }, {}, "Yes", "No");
    } else {
        log::info("UnHandlled Event found in InGameUiManager = " + eventName);
    }
}

// Both buttons go dead for 30 ticks of one second. A timer still running is cancelled first, since
// two timers would count the same number down twice as fast.
void InGameUiManager::startChatCooldown() {
    cansendemoji = false;
    time_emoji = kChatCooldownSeconds;
    chatbutton->button->interactable = false;
    Emoji_button->button->interactable = false;
    if (cooldown_ != 0) platform::MainLoop::current().cancel(cooldown_);
    cooldown_ = platform::MainLoop::current().every(
        1.0, [this] { onChatCooldownTick(); }, life_);
}

void InGameUiManager::onChatCooldownTick() {
    // Starting from 30, the first tick leaves 29 and the thirtieth reaches 0 and goes on to the
    // lines below.
    if (--time_emoji > 0) return;
    platform::MainLoop::current().cancel(cooldown_);
    // 0 marks that no timer is running, which startChatCooldown relies on.
    cooldown_ = 0;
    cansendemoji = true;
    Emoji_button->button->interactable = true;
    const app::GlobalGameManager* controller = app::GlobalGameManager::instance;
    // The emoji button always comes back, but chat only if the player's setting allows it. The
    // setting is read now, so a change made during the cooldown counts.
    chatbutton->button->interactable = controller && controller->settingsData.gameChat;
}

// Showing a pop-up again restarts it. The old routine has to stop first, or it would shrink and
// hide the pop-up in the middle of its new run.
void InGameUiManager::ShowPopUp(platform::SceneObject& popUp, std::string text) {
    for (auto& [object, routine] : popUpRoutines_) {
        if (object == &popUp && routine != 0) platform::MainLoop::current().stop(routine);
    }
    // Leaves at most one entry for each pop-up before the new routine is added.
    std::erase_if(popUpRoutines_, [&popUp](const auto& entry) { return entry.first == &popUp; });
    if (!popUp.children().empty()) popUp.children().front()->setLabel(std::move(text));
    popUpRoutines_.emplace_back(&popUp, popUp.startRoutine(popUpRoutine(popUp)));
}

platform::Routine InGameUiManager::popUpRoutine(platform::SceneObject& popUp) {
    const platform::Vec2 size{1, 1};
    // Set before activation, so the pop-up does not flash at full size.
    popUp.scale = {0, 0};
    popUp.setActive(true);
    platform::Routine grow = platform::scaleTo(popUp, size, kPopUpGrow);
    co_await grow;
    co_await platform::wait(kPopUpStay);
    platform::Routine shrink = platform::scaleTo(popUp, {0, 0}, kPopUpShrink);
    co_await shrink;
    co_await platform::wait(kPopUpHideDelay);
    popUp.setActive(false);
    // Back to full size while hidden, so the object is not left at zero scale.
    popUp.scale = size;
}

app::ScreenContext<InGameUiManager> InGameUiManager::screenContext() {
    return app::RunScreenContext(*this);
}

// Offers the key to the top screen's own action first and applies the rules by type only if that
// action is missing or returns false. With nothing open, `top` is LoadingScreen and the key is
// just logged.
void InGameUiManager::OnBackKey() {
    if (!lock_.TakeTap()) return;
    const InGameScreens top = GetDestroyableScreen();
    // A screen with a back action of its own answers first; the rules below are for
    // the screens without one, and for what happens when it has nothing to do.
    platform::SceneObject* screen = GetScreen(top);
    auto* action = screen ? screen->getBehaviour<app::ScreenBackAction>() : nullptr;
    if (action && action->OnBackAction()) return;
    switch (top) {
        case InGameScreens::JoinRequest_msg:
        case InGameScreens::Gift:
        case InGameScreens::Chat:
            DestroyOldScreen(top);
            break;
        case InGameScreens::Message:
            if (platform::SceneObject* popUp = GetScreen(top)) {
                // A message is not simply closed: its default method decides what the back key
                // means for it.
                if (auto* message = popUp->getBehaviour<app::MessageScript>())
                    message->ExecuteDefaultMethod();
            }
            break;
        case InGameScreens::PlayWithFriends:
            // Leaves for the menu at once, without the question that the "back" button asks.
            leaveFor(app::MainMenuScreens::LudoMenu);
            break;
        // Screens whose back key is theirs alone (Settings, WinnerScreen) or has no rule.
        case InGameScreens::WinnerScreen:
        case InGameScreens::SocketMessage:
        case InGameScreens::SearchingScreen:
        case InGameScreens::LoadingScreen:
        case InGameScreens::pending:
        case InGameScreens::Settings:
            log::info("cannot use backKey here inGameScreenName " +
                      std::string(app::InGameScreensName(top)));
            break;
    }
}

}  // namespace ludo::match_ui
