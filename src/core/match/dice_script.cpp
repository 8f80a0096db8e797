/*
 * Runs one seat's dice, from the permission to throw, through the rolling animation, to the
 * callback that reports the number. ToggleDice() opens or closes the throw through
 * isDiceRollAvailable; OnClickOnDice() and onclickdicehack() settle the value and give it to
 * Throw(), which starts the RollDice() routine. In Moves36, showing the user's own dice with the
 * throw open also throws it. Init() has to come first, since toggling and throwing use the seat it
 * stores.
 */
#include "core/match/dice_script.h"

#include "app/records/game_constant.h"
#include "core/match/in_game_manager.h"
#include "core/match/player_script.h"
#include "core/sprite_names.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"

namespace ludo::core {

void DiceScript::Init(PlayerScript& seat,
                      std::function<void(rules::DiceNumber, bool)> onAnimationEnd,
                      app::BoardColors colorName) {
    playerScript = &seat;
    onDiceAnimationEnd = std::move(onAnimationEnd);
    dice = &object();
    DiceGlowEffect = object().child("DiceGlowEffect");
    // Both picture lists are cleared before filling, so a repeated Init() does not append to the
    // earlier pictures.
    diceNumberSprites.clear();
    for (int face = 1; face <= 6; ++face) diceNumberSprites.push_back(sprites::DiceFace(face));
    diceAnimationSprites.clear();
    for (int frame = 0; frame < sprites::kDiceAnimationFrames; ++frame) {
        diceAnimationSprites.push_back(sprites::DiceAnimationFrame(colorName, frame));
    }
    if (!dice->picture) dice->picture.emplace();
    dice->picture->sprite = diceNumberSprites.front();
    object().button.emplace();
    object().button->action = "dice";
    // The ONE is not what gets thrown: for a tap OnClickOnDice() replaces it with the seat's
    // GetDiceNumber().
    object().button->onClick = [this] {
        OnClickOnDice(false, false, rules::DiceNumber::ONE, false);
    };
}

bool DiceScript::IsDiceShown() const {
    return dice && dice->activeInHierarchy();
}

void DiceScript::ToggleDice(bool isShowDice, bool canRollDice) {
    log::info(std::string(" My Dice Values   ToggleDice Calling   = ") +
              (canRollDice ? "True" : "False"));
    if (DiceGlowEffect) DiceGlowEffect->setActive(canRollDice);
    if (dice) dice->setActive(isShowDice);
    // Must be set before the automatic throw below, which OnClickOnDice() refuses without it. The
    // same check ends the recursion: Throw() calls back with canRollDice false, so the nested
    // OnClickOnDice() returns early.
    isDiceRollAvailable = canRollDice;
    InGameManager& manager = playerScript->manager();
    if (manager.gametype() != app::Gametype::Moves36 || !isShowDice || !playerScript->IsMe())
        return;
    // Moves36 throws by itself with the next value of the server's list.
    const std::optional<rules::DiceNumber> next =
        playerScript->dicemoves.empty()
            ? std::nullopt
            : rules::DiceNumberFromFace(playerScript->dicemoves.front());
    if (next) {
        OnClickOnDice(false, false, *next, true);
    } else {
        // Reached when the list is empty or its front is not a dice face; without the automatic
        // flag the value comes from GetDiceNumber().
        OnClickOnDice(false, false, rules::DiceNumber::ONE, false);
    }
}

void DiceScript::OnClickOnDice(bool isRollThroughScript, bool isRollForOpponent,
                               rules::DiceNumber diceNumberToGenerate, bool is_automove) {
    ismoveautodice = false;
    InGameManager& manager = playerScript->manager();
    if (manager.hooks().showBoardDiceGlow) manager.hooks().showBoardDiceGlow(false);
    if (DiceGlowEffect) DiceGlowEffect->setActive(false);
    log::info("dicegloweffect setactive false  = ");

    rules::DiceNumber value = diceNumberToGenerate;
    // An opponent's throw shows the given number as it is: it needs no permission, uses up no list
    // entry and leaves p_diceNumber alone.
    if (!isRollForOpponent) {
        // A throw by script passes without permission; a tap counts only on the user's own seat
        // while the throw is open. The glow is already off by now, even when the call is refused.
        if (!isRollThroughScript && !(playerScript->IsMe() && isDiceRollAvailable)) return;
        if (manager.gametype() == app::Gametype::Moves36) {
            // An automatic throw already carries the front entry, read by ToggleDice(). The entry
            // is removed in both cases so that it is not used twice: with 4, 2 in the list, an
            // automatic throw gives 4 and removes it.
            if (!is_automove) value = playerScript->GetDiceNumber();
            if (!playerScript->dicemoves.empty()) {
                playerScript->dicemoves.erase(playerScript->dicemoves.begin());
                playerScript->update_dicemoves();
            }
        } else {
            value = playerScript->GetDiceNumber();
        }
        p_diceNumber = value;
    }
    Throw(value);
}

// Throws the given face without asking GetDiceNumber() and without touching the Moves36 list. A
// number that is no dice face, another player's seat or a closed throw makes the call do nothing.
void DiceScript::onclickdicehack(int face) {
    const std::optional<rules::DiceNumber> value = rules::DiceNumberFromFace(face);
    if (!value || !playerScript->IsMe() || !isDiceRollAvailable) return;
    ismoveautodice = false;
    if (DiceGlowEffect) DiceGlowEffect->setActive(false);
    p_diceNumber = *value;
    Throw(*value);
}

void DiceScript::Throw(rules::DiceNumber value) {
    // Permission goes first, so that a second tap during the animation is refused and the
    // ToggleDice() call below cannot start another throw.
    isDiceRollAvailable = false;
    if (!isDiceAnimationRunning) {
        playerScript->manager().sounds().PlaySound(Sounds::Dice);
        object().startRoutine(RollDice(value));
    }
    ToggleDice(true, false);
}

platform::Routine DiceScript::RollDice(rules::DiceNumber value) {
    isDiceAnimationRunning = true;
    InGameManager& manager = playerScript->manager();
    // The user's own throw is sent before the first frame, so the message does not wait for the
    // animation.
    if (manager.isOnlineGame() && playerScript->IsMe() && manager.connection()) {
        manager.connection()->SendDiceRoll(rules::FaceValue(value), false);
    }
    for (const std::string& frame : diceAnimationSprites) {
        // While the dice is hidden its frames are skipped together with their delay, so the
        // routine still reaches the callback, only sooner.
        if (!IsDiceShown()) continue;
        dice->picture->sprite = frame;
        co_await platform::wait(app::GameConstant::DICE_ANIMATION_DELAY);
    }
    // Entry 0 holds face 1, so this index relies on DiceNumber counting from 0 at ONE; the number
    // sent to the server goes through FaceValue() instead.
    dice->picture->sprite = diceNumberSprites[static_cast<std::size_t>(value)];
    if (onDiceAnimationEnd) onDiceAnimationEnd(value, false);
    isDiceAnimationRunning = false;
}

}  // namespace ludo::core
