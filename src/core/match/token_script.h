#pragma once

#include <optional>
#include <string>

#include "app/records/board_colors.h"
#include "core/rules/dice_number.h"
#include "core/rules/movement.h"
#include "core/rules/token_state.h"
#include "platform/loop/main_loop.h"
#include "platform/loop/tween.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/geometry.h"

namespace ludo::platform {
class SceneObject;
}

namespace ludo::core {

class InGameManager;
class PlayerScript;

// One token on the board: its position on its seat's path, its mark for the current
// throw, and the walks forward, back home after a capture, and the layout moves.
class TokenScript : public platform::Behaviour {
  public:
    static constexpr int END_POS = 57;
    // The tag of token objects, for taps.
    static constexpr const char* kTag = "Tokens";

    int tokenId = 0;
    int currentPos = 0;
    PlayerScript* parentPlayerScript = nullptr;
    platform::Vec2 initialPos;
    std::optional<app::BoardColors> tokenColor_static;
    bool canMoveThisToken = false;
    bool isMovingToken = false;
    bool isMovingTokenToHome = false;
    bool _isTokenOnQuickModePath = false;
    platform::Vec2 animatorInitialPos;
    platform::Vec2 animatorInitialScale{1, 1};

    void Init(PlayerScript& seat, const std::string& tokenSprite, int id, app::BoardColors color);

    // Marks or unmarks the token for the thrown value; returns the mark.
    bool CheckMovableToken(rules::DiceNumber value);
    void ToggleMovableToken(bool isShow);
    void OnClickOnToken(bool isMoveThroughScript, bool is_automove);
    void StartMoving();
    void OnStopMoving();
    void OnGotKilled();

    int GetGlobalPos() const;
    bool IsOnStopPoint(int pos) const;
    bool IsInHomeLane() const;
    bool IsTokenMoving() const { return isMovingToken || isMovingTokenToHome; }
    // The token stands on its place in the yard.
    bool IsOnYardPlace() const;
    rules::TokenState State() const;

    // Layout: tween to a position and a scale, set the drawing order.
    void SetPos(platform::Vec2 pos);
    void SetScale(platform::Vec2 scale);
    void SetLayer(int layer);
    void ResetScale();
    int Layer() const;

    void StopGame();
    void OnPlayerLeft();
    // Applies a position the server reported (not while walking).
    void ValidatePos(int p);

  private:
    InGameManager& manager() const;
    platform::Routine Walk(rules::WalkPlan plan);
    platform::Routine WalkBack();
    // One tween per property: a new one replaces the running one.
    void TweenPosition(platform::Vec2 target, double duration,
                       platform::Ease ease = platform::Ease::Linear);
    void TweenScale(platform::Vec2 target, double duration,
                    platform::Ease ease = platform::Ease::Linear);
    void StopPositionTween();
    void SwitchOnStepMarker(platform::SceneObject* marker) const;

    platform::SceneObject* image_ = nullptr;
    platform::SceneObject* highlight_ = nullptr;
    platform::SceneObject* highlightInner_ = nullptr;
    platform::RoutineId positionTween_ = 0;
    platform::RoutineId scaleTween_ = 0;
};

}  // namespace ludo::core
