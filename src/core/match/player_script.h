#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/records/board_colors.h"
#include "app/records/player_details.h"
#include "core/match/way_point.h"
#include "core/rules/dice_bag.h"
#include "core/rules/dice_number.h"
#include "core/rules/seat_state.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/behaviour.h"

namespace ludo::platform {
class SceneObject;
}

namespace ludo::core {

class DiceScript;
class InGameManager;
class TokenScript;

// One seat of the board: its player, four tokens, path, dice and panel, and its part
// of the turn cycle.
class PlayerScript : public platform::Behaviour {
  public:
    // The parts of the seat panel the match logic uses.
    struct Panel {
        platform::SceneObject* root = nullptr;
        platform::SceneObject* userName = nullptr;
        platform::SceneObject* mobile = nullptr;
        platform::SceneObject* photo = nullptr;
        platform::SceneObject* timerBar = nullptr;
        platform::SceneObject* turnGlowEffect = nullptr;
        platform::SceneObject* leftImage = nullptr;
        platform::SceneObject* scoreImage = nullptr;
        platform::SceneObject* message = nullptr;
        platform::SceneObject* gate = nullptr;
        platform::SceneObject* diceControl = nullptr;
        platform::SceneObject* boosters = nullptr;
        platform::SceneObject* lifeContainer = nullptr;
        platform::SceneObject* chatButton = nullptr;
        platform::SceneObject* giftButton = nullptr;
        platform::SceneObject* winEffect = nullptr;
    };

    ~PlayerScript() override;

    app::PlayerDetails playerDetails;
    std::array<TokenScript*, 4> tokens{};
    std::vector<WayPoint> wayPoints;
    std::vector<WayPoint> quickModeWayPoints;
    DiceScript* dice = nullptr;
    bool isPass = false;
    bool isLeft = false;
    rules::DiceNumber diceResult = rules::DiceNumber::ONE;
    int totalDice_count = 0;
    int globalValue = 0;
    int turnRemainingTime = 0;
    std::vector<int> dicemoves;
    rules::DiceBag dices_arrray;
    bool isQick = false;
    bool isOneTokenKilled = false;
    float _remainigTime_ = -1;

    // Slot 0 ... 3 of the board and the seat's colour.
    int seatIndex = 0;
    app::BoardColors boardColor = app::BoardColors::BLUE;
    Panel panel;
    platform::SceneObject* scoreText = nullptr;
    std::vector<platform::SceneObject*> lifeImages;

    void Init(InGameManager& manager, int seat, const app::PlayerDetails& player,
              const std::string& tokenSprite, int startOffset, std::vector<WayPoint> path,
              app::BoardColors color, platform::SceneObject& seatPanel,
              const std::string& leftImageSprite, const std::string& scoreImageSprite,
              platform::SceneObject* scoreTextObject);
    void SetQiuckModeWayPoint(std::vector<WayPoint> loop);

    bool IsMe() const;
    bool IsAvailable() const { return !isPass && !isLeft; }
    bool IsOfflineSeat() const;

    // Turn cycle.
    void OnTurnStarted();
    rules::DiceNumber GetDiceNumber();
    void OnDiceNumberFound(rules::DiceNumber value, bool isAuto);
    // Marks (or unmarks) the movable tokens; returns how many are marked.
    int ToggleMovableToken(bool isShow, rules::DiceNumber value = rules::DiceNumber::ONE);
    void OnTurnCompleted(bool isKilledAnyToken, bool isTokenPass, bool isTokenNotAvailableToMove);
    void ResetTurn();
    void ShowRemainingTime(float t);
    TokenScript* GetDefaultTokenToMove() const;
    TokenScript* GetDefaultTokenToMove_auto() const;
    bool AnyTokenMoving() const;

    // Quick-mode gate and current path.
    void OpenGate();
    void CloseGate();
    void SetIsOneKill(bool isKilled);
    bool IsStillOnQuickModePath() const;
    const std::vector<WayPoint>& GetWayPoint() const;
    // The point of position `pos` (1 ... 57) on the current path; the seat path when
    // the loop has no such point. None for positions off the path.
    const WayPoint* PointAt(int pos) const;

    // Finishing, lives, Moves36 list, leaving.
    void CheckIfWin();
    void OnPlayerWin();
    void UpdateLife(int lives);
    void update_dicemoves();
    void OnPlayerLeft();

    // Relayed online throws and moves.
    void OnDiceRollEventFound(rules::DiceNumber value);
    void OnTokenMoveEventFound(int tokenIndex, rules::DiceNumber value);

    rules::SeatState State() const;
    InGameManager& manager() const { return *manager_; }

  private:
    void FindPanelParts(platform::SceneObject& seatPanel);
    void SetUpButtons();
    void ShowMobileNumber();
    void ShowProfilePicture();
    platform::Routine ChooseAfterThrow(rules::DiceNumber value, bool isAuto);
    platform::Routine ComputerThrow();

    InGameManager* manager_ = nullptr;
    platform::RoutineId computerThrow_ = 0;
    std::uint64_t chatSubscription_ = 0;
};

}  // namespace ludo::core
