#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/records/board_colors.h"
#include "core/rules/dice_number.h"
#include "platform/loop/routine.h"
#include "platform/scene/behaviour.h"

namespace ludo::platform {
class SceneObject;
}

namespace ludo::core {

class PlayerScript;

// The dice on a seat panel: shown or hidden, throwable or not, and the rolling
// animation that ends in the seat's handler.
class DiceScript : public platform::Behaviour {
  public:
    PlayerScript* playerScript = nullptr;
    // The dice picture; "shown" means it is enabled.
    platform::SceneObject* dice = nullptr;
    std::vector<std::string> diceNumberSprites;
    std::vector<std::string> diceAnimationSprites;
    std::function<void(rules::DiceNumber, bool)> onDiceAnimationEnd;
    bool isDiceRollAvailable = false;
    bool isDiceAnimationRunning = false;
    platform::SceneObject* DiceGlowEffect = nullptr;
    bool ismoveautodice = false;
    rules::DiceNumber p_diceNumber = rules::DiceNumber::ONE;

    void Init(PlayerScript& seat, std::function<void(rules::DiceNumber, bool)> onAnimationEnd,
              app::BoardColors colorName);

    void ToggleDice(bool isShowDice, bool canRollDice);
    void OnClickOnDice(bool isRollThroughScript, bool isRollForOpponent,
                       rules::DiceNumber diceNumberToGenerate, bool is_automove);
    // Dice control: a throw of the chosen face 1 ... 6.
    void onclickdicehack(int face);

  private:
    bool IsDiceShown() const;
    void Throw(rules::DiceNumber value);
    platform::Routine RollDice(rules::DiceNumber value);
};

}  // namespace ludo::core
