/*
 * Runs one seat through a match: it binds the seat's tokens, dice and panel, then carries a throw
 * to a token move and on to the next turn. The dice report a value through OnDiceNumberFound, and
 * ChooseAfterThrow marks the movable tokens and either clicks one or leaves the choice to a tap.
 * OnTurnCompleted then asks the manager to switch turns, except in online games. These steps share
 * diceResult and the tokens' canMoveThisToken marks. Init must run first, because the turn methods
 * use the manager pointer it stores.
 */
#include "core/match/player_script.h"

#include <nlohmann/json.hpp>

#include "app/controller/global_game_manager.h"
#include "app/records/game_constant.h"
#include "app/records/settings_data.h"
#include "core/match/ai_manager.h"
#include "core/match/dice_script.h"
#include "core/match/in_game_manager.h"
#include "core/match/mobile_mask.h"
#include "core/match/token_script.h"
#include "core/rules/turn_order.h"
#include "core/sprite_names.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace ludo::core {

namespace {

using platform::SceneObject;

// The bar is full at 15 shown seconds, which is t = 16, because ShowRemainingTime takes one second
// off.
constexpr float kTimerBarSeconds = 15;
// Compared for equality with the shown time, so the tick starts at t = 4.
constexpr int kWarningTickSecond = 3;

void SetActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

// Accepts null, so Init can pass panel parts that a template lacks, and creates the picture on
// first use.
void SetSprite(SceneObject* object, const std::string& sprite) {
    if (!object) return;
    if (!object->picture) object->picture.emplace();
    object->picture->sprite = sprite;
}

}  // namespace

// The chat handler captures this seat, so it must be gone before the seat is. An id of 0 means
// Init did not subscribe.
PlayerScript::~PlayerScript() {
    if (chatSubscription_) app::SettingsData::OnChatOnEvent.unsubscribe(chatSubscription_);
}

void PlayerScript::Init(InGameManager& manager, int seat, const app::PlayerDetails& player,
                        const std::string& tokenSprite, int startOffset, std::vector<WayPoint> path,
                        app::BoardColors color, SceneObject& seatPanel,
                        const std::string& leftImageSprite, const std::string& scoreImageSprite,
                        SceneObject* scoreTextObject) {
    // Stored before anything else because IsMe, IsOfflineSeat and the Show helpers called below
    // dereference it.
    manager_ = &manager;
    seatIndex = seat;
    wayPoints = std::move(path);
    scoreText = scoreTextObject;
    globalValue = startOffset;
    playerDetails = player;
    boardColor = color;
    FindPanelParts(seatPanel);
    // IsMe is asked when the event arrives, so the handler follows the player details held at that
    // moment.
    chatSubscription_ = app::SettingsData::OnChatOnEvent.subscribe([this](bool isChatOn) {
        if (IsMe() && panel.chatButton && panel.chatButton->button)
            panel.chatButton->button->interactable = isChatOn;
    });

    const app::Gametype type = manager.gametype();
    if (type == app::Gametype::Classic || type == app::Gametype::LudoEkGoti) {
        SetActive(scoreText, false);
        SetActive(panel.scoreImage, false);
    }
    // Token objects are the children named "0" to "3". A missing child leaves a null slot, which
    // is why the loops over tokens test each pointer.
    for (int t = 0; t < static_cast<int>(tokens.size()); ++t) {
        SceneObject* tokenObject = object().child(std::to_string(t));
        if (!tokenObject) continue;
        TokenScript* token = tokenObject->getBehaviour<TokenScript>();
        if (!token) token = &tokenObject->addBehaviour<TokenScript>();
        tokens[static_cast<std::size_t>(t)] = token;
        token->Init(*this, tokenSprite, t, color);
    }
    SetSprite(panel.root, sprites::NamePlate(manager.themeNumber()));

    // The control picks the user's own throws, so only the user's own panel shows it.
    const bool diceControl = manager.gameManager().canmanagedice &&
                             manager.gameMode() == app::GameMode::ONLINE && IsMe();
    SetActive(panel.diceControl, diceControl);
    if (IsOfflineSeat()) SetActive(panel.mobile, false);
    if (SceneObject* diceObject = seatPanel.child("dice")) {
        dice = diceObject->getBehaviour<DiceScript>();
        if (!dice) dice = &diceObject->addBehaviour<DiceScript>();
        // The callback hands a finished throw back to this seat and starts the second half of the
        // turn. It captures this, so the dice must not report after the seat is destroyed.
        dice->Init(
            *this,
            [this](rules::DiceNumber value, bool isAuto) { OnDiceNumberFound(value, isAuto); },
            color);
    }
    ShowMobileNumber();

    SetActive(panel.boosters, false);
    // The number of life images comes from the panel's children, so the template alone decides how
    // many lives can be shown.
    lifeImages.clear();
    if (panel.lifeContainer) {
        for (const auto& life : panel.lifeContainer->children()) lifeImages.push_back(life.get());
    }
    if (IsOfflineSeat()) {
        SetActive(panel.lifeContainer, false);
        UpdateLife(static_cast<int>(lifeImages.size()));
    } else {
        UpdateLife(playerDetails.playerLife);
    }
    SetSprite(panel.leftImage, leftImageSprite);
    SetSprite(panel.scoreImage, scoreImageSprite);
    // The coloured frame is the photo's parent object, not a panel part of its own.
    SetSprite(panel.photo ? panel.photo->parent() : nullptr, sprites::ProfileFrame(color));
    SetUpButtons();

    if (scoreText) scoreText->setLabel(playerDetails.Score);
    if (panel.userName) panel.userName->setLabel(playerDetails.userName);
    // If the seat was marked as left beforehand, the leaving is applied again now that the tokens
    // and the panel are bound.
    if (isLeft) OnPlayerLeft();
    ShowProfilePicture();
    manager.gameManager().settingsData.CallChatEVent();
}

// Looks the parts up by the names BuildSeatPanel gives them, so a rename there must be repeated
// here. A part that is not found stays null and its users skip it.
void PlayerScript::FindPanelParts(SceneObject& seatPanel) {
    panel.root = &seatPanel;
    panel.userName = seatPanel.find("UserName");
    panel.mobile = seatPanel.find("mobile");
    panel.photo = seatPanel.find("PhotoBG/Photo");
    panel.timerBar = seatPanel.find("Timer/Bar");
    panel.turnGlowEffect = seatPanel.find("TurnGlowEffect");
    panel.leftImage = seatPanel.find("Left_Image");
    panel.scoreImage = seatPanel.find("scoreimg");
    panel.message = seatPanel.find("Message");
    panel.gate = seatPanel.find("Gate");
    panel.diceControl = seatPanel.find("DiceControl");
    panel.boosters = seatPanel.find("Boosters");
    panel.lifeContainer = seatPanel.find("Life_Container");
    panel.chatButton = seatPanel.find("Chat");
    panel.giftButton = seatPanel.find("Gift");
    panel.winEffect = seatPanel.find("WinEffect");
    if (panel.diceControl) {
        for (const auto& choice : panel.diceControl->children()) {
            // The child's name is the face it throws: "4" gives 4. Children whose name yields no
            // dice number get no handler.
            const std::optional<rules::DiceNumber> value =
                rules::DiceNumberFromFace(std::atoi(choice->name().c_str()));
            if (!value || !choice->button) continue;
            // The dice pointer is read at tap time, because Init fills it only after this handler
            // is installed.
            choice->button->onClick = [this, value] {
                if (dice) dice->onclickdicehack(rules::FaceValue(*value));
            };
        }
    }
}

// Ownership is tested by user id rather than IsMe, which is true for every seat of a local game.
// Offline and local seats lose the gift button, and the signed-in user's seat loses chat too. In
// online games only the user's own panel keeps the gift button and gets handlers for both.
void PlayerScript::SetUpButtons() {
    const bool own = playerDetails.userId == manager().signedInUserId();
    if (IsOfflineSeat()) {
        if (own) SetActive(panel.chatButton, false);
        SetActive(panel.giftButton, false);
        if (!own && panel.chatButton && panel.chatButton->button)
            panel.chatButton->button->onClick = nullptr;
        return;
    }
    if (!own) {
        SetActive(panel.giftButton, false);
        return;
    }
    if (panel.chatButton && panel.chatButton->button) {
        panel.chatButton->button->onClick = [this] {
            if (manager().hooks().openChat) manager().hooks().openChat();
        };
    }
    if (panel.giftButton && panel.giftButton->button) {
        panel.giftButton->button->onClick = [this] {
            // Set before the hook runs, so the gift screen can already read the target while it
            // opens.
            InGameManager::targetPlayerForGift = this;
            if (manager().hooks().openGift) manager().hooks().openGift(*this);
        };
    }
}

// The user's own number comes from the personal details, the others' from the seat's player
// record. Both pass through the mask, so even the user's own panel shows a shortened number.
void PlayerScript::ShowMobileNumber() {
    if (!panel.mobile) return;
    const bool own = playerDetails.userId == manager().signedInUserId();
    const std::string& number =
        own ? manager().gameManager().playerPersonalDetails.mobileNo : playerDetails.mobile1;
    panel.mobile->setLabel(MaskedMobileText(number, manager().random()));
}

// Offline and local seats get the default picture. The signed-in user's seat uses the picture
// already held by the game manager, and other seats request a download. Where no picture is
// available, the photo keeps the sprite it had.
void PlayerScript::ShowProfilePicture() {
    if (!panel.photo || IsOfflineSeat()) {
        SetSprite(panel.photo, std::string(sprites::kDefaultProfile));
        return;
    }
    if (playerDetails.userId == manager().signedInUserId()) {
        if (!app::GlobalGameManager::userProfileSprite.empty()) {
            if (!panel.photo->picture) panel.photo->picture.emplace();
            panel.photo->picture->show(app::GlobalGameManager::userProfileSprite);
        }
        return;
    }
    if (playerDetails.profileUrl.empty() || !manager().hooks().downloadPicture) return;
    // The download may answer after the panel is gone. The callback therefore holds a life watch
    // and the photo pointer instead of this, and touches the photo only after the watch says it is
    // alive.
    const platform::LifeWatch life = panel.photo->life();
    SceneObject* photo = panel.photo;
    manager().hooks().downloadPicture(playerDetails.profileUrl,
                                      [life, photo](platform::SpriteRef picture) {
                                          if (!life.alive() || picture.empty()) return;
                                          if (!photo->picture) photo->picture.emplace();
                                          photo->picture->show(picture);
                                      });
}

// Puts the seat on the loop: GetWayPoint returns these points until isOneTokenKilled is set, and
// the closed gate shows that state.
void PlayerScript::SetQiuckModeWayPoint(std::vector<WayPoint> loop) {
    quickModeWayPoints = std::move(loop);
    isQick = true;
    CloseGate();
    log::info("setting quick mode true");
}

// In a local game every seat counts as the user's, so each one plays the turn sound and none is
// driven by the computer.
bool PlayerScript::IsMe() const {
    return manager().gameMode() == app::GameMode::LOCAL_PLAYER ||
           playerDetails.userId == manager().signedInUserId();
}

bool PlayerScript::IsOfflineSeat() const {
    const app::GameMode mode = manager().gameMode();
    return mode == app::GameMode::OFFLINE || mode == app::GameMode::LOCAL_PLAYER;
}

// Only offline games schedule a computer throw. Its routine id is kept so that ResetTurn can
// cancel it if the turn ends first.
void PlayerScript::OnTurnStarted() {
    if (manager().isGameEnded) return;
    if (IsMe()) manager().sounds().PlaySound(Sounds::Turn);
    SetActive(panel.turnGlowEffect, true);
    turnRemainingTime = app::GameConstant::USER_TURN_TIME;
    if (dice) dice->ToggleDice(true, true);
    if (manager().gameMode() == app::GameMode::OFFLINE && !IsMe())
        computerThrow_ = object().startRoutine(ComputerThrow());
}

platform::Routine PlayerScript::ComputerThrow() {
    co_await platform::wait(manager().random().Uniform(1.0, 2.0));
    // Cleared before the throw, so a ResetTurn that follows from it finds no id and does not stop
    // the routine that is still running.
    computerThrow_ = 0;
    if (dice) dice->OnClickOnDice(true, false, rules::DiceNumber::ONE, false);
}

// Draws from this seat's own bag with the match's random source, then logs what the bag holds
// afterwards.
rules::DiceNumber PlayerScript::GetDiceNumber() {
    const rules::DiceNumber value = dices_arrray.GetDiceNumber(manager().random());
    log::info("left array for dice numbers = " +
              nlohmann::json(dices_arrray.dices_arrray()).dump());
    return value;
}

// Runs as a routine because the choice may have to wait several frames for walking tokens.
void PlayerScript::OnDiceNumberFound(rules::DiceNumber value, bool isAuto) {
    object().startRoutine(ChooseAfterThrow(value, isAuto));
}

// Decides who picks the token. In online games another seat is only marked, since its move arrives
// through OnTokenMoveEventFound. The user's own seat takes the first marked token on an automatic
// throw, otherwise a token only if it is the sole choice. Offline, the computer's seats ask
// AIManager. When nothing is chosen, the marks stay and a tap decides.
platform::Routine PlayerScript::ChooseAfterThrow(rules::DiceNumber value, bool isAuto) {
    diceResult = value;
    // Waits for this seat's own tokens only; walks of other seats do not hold the choice back.
    auto walksEnded = platform::until([this] { return !AnyTokenMoving(); });
    co_await walksEnded;
    // Marks left from an earlier throw would otherwise count as candidates in the default-token
    // searches.
    ToggleMovableToken(false);
    if (dice) dice->ToggleDice(true, false);
    // Zero means ToggleMovableToken has already completed the turn, so going on here would act on
    // a turn that is over.
    if (ToggleMovableToken(true, value) == 0) co_return;

    TokenScript* chosen = nullptr;
    bool byScript = false;
    if (manager().isOnlineGame()) {
        if (!IsMe()) co_return;
        log::info("remianng Time = " + std::to_string(_remainigTime_));
        if (isAuto) {
            chosen = GetDefaultTokenToMove_auto();
        } else {
            log::info("here default token found here ");
            chosen = GetDefaultTokenToMove();
            if (chosen) log::info("default tokem here = " + chosen->object().name());
        }
    } else if (IsMe()) {
        chosen = GetDefaultTokenToMove();
    } else if (AIManager::instance) {
        chosen = AIManager::instance->GetBestTokenToMove(
            AIManager::instance->GetTokenStats(*this, value), *this, value);
        byScript = true;
    }
    if (chosen) chosen->OnClickOnToken(byScript, isAuto);
}

// Showing marks can end the turn: if no token can move, it calls OnTurnCompleted itself.
// diceResult must therefore be set before the call. Unmarking has no such effect and returns 0.
int PlayerScript::ToggleMovableToken(bool isShow, rules::DiceNumber value) {
    int marked = 0;
    for (TokenScript* token : tokens) {
        if (!token) continue;
        if (!isShow) {
            token->ToggleMovableToken(false);
        } else if (token->CheckMovableToken(value)) {
            ++marked;
        }
    }
    if (isShow && marked == 0) OnTurnCompleted(false, false, true);
    // The turn may have passed on while ChooseAfterThrow waited for a walk, so marks on a seat
    // that is not current are handed to the manager for clearing.
    if (isShow && marked > 0 && manager().currentPlayer != this)
        manager().ClearMarksOfWaitingSeatsSoon();
    return marked;
}

// Settles shared squares and the win check first, because both the finishing order and the
// decision to play again depend on their outcome.
void PlayerScript::OnTurnCompleted(bool isKilledAnyToken, bool isTokenPass,
                                   bool isTokenNotAvailableToMove) {
    manager().ValidateTokensOnSamePos();
    // CheckIfWin may set isPass. Comparing with the earlier value tells a seat that finished in
    // this very move from one that had finished before.
    const bool wasPass = isPass;
    CheckIfWin();
    const bool seatFinished = isPass && !wasPass;
    // Online games stop here, so this seat does not switch the turn itself. A match that has
    // ended, or whose finishing order is complete, has no next turn.
    if (manager().isOnlineGame() || manager().isGameEnded || manager().IsFinishingOrderComplete())
        return;
    const bool playAgain = rules::PlaysAgain(diceResult, isKilledAnyToken, isTokenPass,
                                             isTokenNotAvailableToMove, seatFinished);
    // The branches differ only in their log text; playAgain alone goes into SwitchTurn.
    if (isTokenNotAvailableToMove || seatFinished) {
        log::info("playing dice swutch turn from onturn complete 1 ");
    } else if (playAgain) {
        log::info("playing dice swutch turn from onturn complete 2 ");
    } else {
        log::info("playing dice swutch turn from onturn complete 3 ");
    }
    manager().SwitchTurn(playAgain, "");
}

void PlayerScript::ResetTurn() {
    if (panel.timerBar && panel.timerBar->picture) panel.timerBar->picture->fill = 0;
    manager().sounds().StopWarningTick(seatIndex);
    // A throw still waiting in ComputerThrow would otherwise fire after this seat's turn has
    // ended.
    if (computerThrow_) {
        platform::MainLoop::current().stop(computerThrow_);
        computerThrow_ = 0;
    }
    if (dice) dice->ToggleDice(false, false);
    ToggleMovableToken(false);
    SetActive(panel.turnGlowEffect, false);
}

// Shows one second less than t. At t = 10 it shows 9 and fills the bar to 0.6; at t = 4 it shows 3
// and starts the warning tick. From t = 2 down the dice are switched off and _remainigTime_
// becomes -1, although at t = 2 the bar still shows 1.
void PlayerScript::ShowRemainingTime(float t) {
    _remainigTime_ = t;
    float shown = 0;
    if (t < 1) {
        _remainigTime_ = -1;
        if (dice) dice->ToggleDice(false, false);
    } else {
        shown = t - 1;
        if (shown <= 1) {
            _remainigTime_ = -1;
            if (dice) dice->ToggleDice(false, false);
        }
    }
    turnRemainingTime = static_cast<int>(shown);
    if (panel.timerBar) {
        if (!panel.timerBar->picture) panel.timerBar->picture.emplace();
        panel.timerBar->picture->fill = shown / kTimerBarSeconds;
    }
    // The playing check keeps a repeated call with the same t from starting a second tick.
    if (shown == static_cast<float>(kWarningTickSecond) &&
        !manager().sounds().IsWarningTickPlaying(seatIndex)) {
        manager().sounds().StartWarningTick(seatIndex);
    }
}

// Returns a token only when exactly one is marked. With tokens 0 and 2 marked it returns null,
// which leaves the choice to the player.
TokenScript* PlayerScript::GetDefaultTokenToMove() const {
    TokenScript* only = nullptr;
    for (TokenScript* token : tokens) {
        if (!token || !token->canMoveThisToken) continue;
        if (only) return nullptr;
        only = token;
    }
    return only;
}

// Takes the marked token with the lowest index, so an automatic move does not stall on several
// candidates.
TokenScript* PlayerScript::GetDefaultTokenToMove_auto() const {
    for (TokenScript* token : tokens) {
        if (token && token->canMoveThisToken) return token;
    }
    return nullptr;
}

bool PlayerScript::AnyTokenMoving() const {
    for (const TokenScript* token : tokens) {
        if (token && token->IsTokenMoving()) return true;
    }
    return false;
}

void PlayerScript::OpenGate() {
    SetActive(panel.gate, false);
}

void PlayerScript::CloseGate() {
    SetActive(panel.gate, true);
}

// The flag is stored in every mode, but the gate moves only in quick mode. Setting it also
// switches GetWayPoint from the loop to the full seat path.
void PlayerScript::SetIsOneKill(bool isKilled) {
    isOneTokenKilled = isKilled;
    if (!isQick) return;
    if (isKilled) {
        OpenGate();
    } else {
        CloseGate();
    }
}

bool PlayerScript::IsStillOnQuickModePath() const {
    const bool still = State().IsStillOnQuickModePath();
    log::info(std::string("quickModeisStillOn : ") + (still ? "True" : "False") +
              " , isQuickMode " + (isQick ? "True" : "False") + " , isOneToeknKilled " +
              (isOneTokenKilled ? "True" : "False"));
    return still;
}

// The loop applies only in quick mode, before the first kill, and when it has points; otherwise
// the seat path is used. The reference is to a member, so it must not be kept across a change of
// either path.
const std::vector<WayPoint>& PlayerScript::GetWayPoint() const {
    return isQick && !isOneTokenKilled && !quickModeWayPoints.empty() ? quickModeWayPoints
                                                                      : wayPoints;
}

// Positions count from 1, so pos 1 is element 0 and pos 0 gives null. With a loop of 52 points,
// pos 55 falls through to element 54 of the seat path.
const WayPoint* PlayerScript::PointAt(int pos) const {
    const std::vector<WayPoint>& path = GetWayPoint();
    if (pos >= 1 && pos <= static_cast<int>(path.size()))
        return &path[static_cast<std::size_t>(pos - 1)];
    if (pos >= 1 && pos <= static_cast<int>(wayPoints.size()))
        return &wayPoints[static_cast<std::size_t>(pos - 1)];
    return nullptr;
}

// The isPass test makes a seat win once, however often a completed turn checks it again.
void PlayerScript::CheckIfWin() {
    if (!isPass && State().AllTokensHome()) OnPlayerWin();
}

void PlayerScript::OnPlayerWin() {
    SetActive(panel.winEffect, true);
    // Set before the manager is told, so that IsAvailable is already false for whatever the
    // manager does next.
    isPass = true;
    manager().OnPlayerWin(playerDetails.userId);
}

// With 3 images and 2 lives, images 0 and 1 are filled and 2 is empty. Zero or less empties every
// image, and a count above the number of images fills them all.
void PlayerScript::UpdateLife(int lives) {
    for (std::size_t i = 0; i < lifeImages.size(); ++i) {
        SetSprite(lifeImages[i], std::string(static_cast<int>(i) < lives ? sprites::kFilledLife
                                                                         : sprites::kEmptyLife));
    }
}

void PlayerScript::update_dicemoves() {
    SceneObject* list = manager().parts().diceListPanel;
    if (list) {
        for (const auto& entry : list->children()) entry->destroy();
        const float spacing = 70;
        // Centres the row on 0: three entries start at -70 and stand at -70, 0 and 70.
        const float start = -spacing * (static_cast<float>(dicemoves.size()) - 1.0f) / 2.0f;
        for (std::size_t i = 0; i < dicemoves.size(); ++i) {
            const int face = dicemoves[i];
            // A value that is no dice face is skipped but keeps its place, since positions follow
            // the index i.
            if (face < 1 || face > 6) continue;
            SceneObject& entry = list->addChild(std::to_string(i));
            entry.size = {60, 60};
            entry.position = {start + spacing * static_cast<float>(i), 0};
            SetSprite(&entry, sprites::DiceFace(face));
        }
    }
    log::info("My Dice Values  " + nlohmann::json(dicemoves).dump());
    if (manager().gametype() == app::Gametype::Moves36 && manager().parts().moveCountBox) {
        manager().parts().moveCountBox->setActive(true);
        manager().parts().moveCountBox->setLabel(std::to_string(totalDice_count));
    }
}

// Also called from Init for a seat that had already left, so it must stand being repeated.
void PlayerScript::OnPlayerLeft() {
    isLeft = true;
    for (TokenScript* token : tokens) {
        if (token) token->OnPlayerLeft();
    }
    SetActive(panel.leftImage, true);
}

// Takes the same dice entry as ComputerThrow, but hands over the received value.
void PlayerScript::OnDiceRollEventFound(rules::DiceNumber value) {
    if (dice) dice->OnClickOnDice(true, true, value, false);
}

void PlayerScript::OnTokenMoveEventFound(int tokenIndex, rules::DiceNumber value) {
    // Stored first, because the completed move reads diceResult to decide whether the seat plays
    // again.
    diceResult = value;
    if (tokenIndex < 0 || tokenIndex >= static_cast<int>(tokens.size())) return;
    if (TokenScript* token = tokens[static_cast<std::size_t>(tokenIndex)])
        token->OnClickOnToken(true, false);
}

// Builds a copy for the rules code, so changing it does not touch the seat. Slots without a token
// keep the default token state.
rules::SeatState PlayerScript::State() const {
    rules::SeatState state;
    state.exists = true;
    state.globalValue = globalValue;
    for (std::size_t t = 0; t < tokens.size(); ++t) {
        if (tokens[t]) state.tokens[t] = tokens[t]->State();
    }
    state.isPass = isPass;
    state.isLeft = isLeft;
    state.isQick = isQick;
    state.isOneTokenKilled = isOneTokenKilled;
    return state;
}

}  // namespace ludo::core
