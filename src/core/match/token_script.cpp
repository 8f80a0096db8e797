/*
 * Drives one token through a turn: CheckMovableToken marks it for the throw, a tap or a scripted
 * call starts Walk, and OnStopMoving resolves the landing, reports the turn to the seat and sends
 * captured tokens into WalkBack. Both walks are routines that update currentPos step by step;
 * isMovingToken and isMovingTokenToHome say which one runs, and StopGame ends them by clearing
 * these flags. Init has to come first, because the manager is reached through the seat it stores.
 * SetPos gives way to the walk home, and ValidatePos to both walks.
 */
#include "core/match/token_script.h"

#include <algorithm>
#include <string>

#include "app/records/game_constant.h"
#include "core/match/in_game_manager.h"
#include "core/match/player_script.h"
#include "core/rules/board_geometry.h"
#include "core/rules/landing.h"
#include "core/rules/movability.h"
#include "core/sprite_names.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scene_tweens.h"

namespace ludo::core {

namespace {

using platform::Ease;
using platform::Vec2;

constexpr double kStepMove = 0.176;
// Growing and resting together last exactly one move, 0.112 + 0.064 = 0.176, so the waits of a
// step end with its position tween. Change the three values together.
constexpr double kStepGrow = 0.112;
constexpr double kStepShrink = 0.176;
constexpr double kStepRest = 0.064;
constexpr float kStepGrowScale = 1.15f;
constexpr float kStepShrinkScale = 0.9f;
constexpr double kQuickStep = 0.08;
constexpr double kLandingPause = 0.1;
constexpr double kBackStepPause = 0.03;
constexpr double kBackHomePause = 0.02;
// Way point layers have to stay less than this above the default layer, since ToggleMovableToken
// takes a layer at or over default + 100 for a raised one and lowers it.
constexpr int kMarkedLayerRaise = 100;
constexpr int kHighlightInnerDesign = 2;

// Step marker tint per colour.
platform::Color MarkerColor(const std::optional<app::BoardColors>& color) {
    if (color == app::BoardColors::BLUE) return {40, 175, 255, 255};
    if (color == app::BoardColors::RED) return {235, 50, 56, 255};
    if (color == app::BoardColors::GREEN) return {138, 189, 69, 255};
    return {255, 241, 18, 255};
}

bool CapturedTokensStayOnStartCell(app::Gametype type) {
    return type == app::Gametype::Timer || type == app::Gametype::Moves36;
}

std::string FlagText(bool flag) {
    return flag ? "True" : "False";
}

}  // namespace

InGameManager& TokenScript::manager() const {
    return parentPlayerScript->manager();
}

void TokenScript::Init(PlayerScript& seat, const std::string& tokenSprite, int id,
                       app::BoardColors color) {
    tokenId = id;
    tokenColor_static = color;
    parentPlayerScript = &seat;
    image_ = object().child("Token");
    highlight_ = object().child("ActiveTokenEffect");
    highlightInner_ = highlight_ ? highlight_->child("Inner") : nullptr;
    if (image_) {
        animatorInitialPos = image_->position;
        animatorInitialScale = image_->scale;
        if (!image_->picture) image_->picture.emplace();
        image_->picture->sprite = tokenSprite;
    }
    object().tag = kTag;
    // Read before the token may be moved to its start cell below: IsOnYardPlace and the walk home
    // both measure against this place.
    initialPos = object().worldPosition();
    SetLayer(app::GameConstant::TOKEN_DEFAULT_LAYER_INDEX);
    canMoveThisToken = false;
    if (highlight_) highlight_->setActive(false);
    if (CapturedTokensStayOnStartCell(manager().gametype()) && !seat.wayPoints.empty()) {
        object().setWorldPosition(seat.wayPoints.front().pos);
    }
    object().setActive(true);
}

bool TokenScript::IsOnYardPlace() const {
    const Vec2 offset = object().worldPosition() - initialPos;
    // This is a squared distance, so the token counts as in the yard within 0.00001 units of its
    // place; a tween stopped short of that would not do.
    return offset.x * offset.x + offset.y * offset.y < 1e-10f;
}

rules::TokenState TokenScript::State() const {
    return {currentPos, IsOnYardPlace(), _isTokenOnQuickModePath};
}

bool TokenScript::CheckMovableToken(rules::DiceNumber value) {
    const bool movable = rules::CheckMovableToken(State(), parentPlayerScript->State(), value);
    ToggleMovableToken(movable);
    return movable;
}

int TokenScript::Layer() const {
    return object().ownOrder().value_or(app::GameConstant::TOKEN_DEFAULT_LAYER_INDEX);
}

void TokenScript::ToggleMovableToken(bool isShow) {
    if (isShow) {
        if (!canMoveThisToken) SetLayer(Layer() + kMarkedLayerRaise);
        if (highlight_) highlight_->setActive(true);
        TweenScale({1, 1}, app::GameConstant::TOKEN_SCALE_SPEED, Ease::OutBack);
    } else {
        // SetLayer may have replaced the raised layer since the mark, and then nothing is taken
        // off. With a default of D, a layer of D + 103 goes back to D + 3, while D + 3 stays.
        if (Layer() >= app::GameConstant::TOKEN_DEFAULT_LAYER_INDEX + kMarkedLayerRaise) {
            SetLayer(Layer() - kMarkedLayerRaise);
        }
        if (highlight_) highlight_->setActive(false);
    }
    canMoveThisToken = isShow;
}

void TokenScript::OnClickOnToken(bool isMoveThroughScript, bool is_automove) {
    log::info("move Token calling = " + FlagText(is_automove));
    // A tap counts only for a marked token of the player's own seat; a scripted move skips both
    // checks.
    if (!isMoveThroughScript && !(canMoveThisToken && parentPlayerScript->IsMe())) return;
    StartMoving();
    parentPlayerScript->ToggleMovableToken(false);
    if (manager().isOnlineGame() && parentPlayerScript->IsMe() && manager().connection()) {
        manager().connection()->SendMoveToken(tokenId, is_automove);
    }
}

void TokenScript::StartMoving() {
    if (isMovingToken) return;
    app::GameConstant::POS_VALIDATE_DELAY = 0.9f;
    log::info("currunt pos is = " + std::to_string(currentPos));
    const rules::WalkPlan plan =
        rules::PlanWalk(State(), parentPlayerScript->State(), parentPlayerScript->diceResult);
    // Walk tests this flag before its first step, so it has to be set before the routine starts.
    isMovingToken = true;
    object().startRoutine(Walk(plan));
}

platform::Routine TokenScript::Walk(rules::WalkPlan plan) {
    PlayerScript& seat = *parentPlayerScript;
    // Held by reference across the waits, so the seat's way point lists must not be rebuilt while
    // a token walks.
    const std::vector<WayPoint>& points =
        plan.path == rules::PathKind::QuickLoop ? seat.quickModeWayPoints : seat.wayPoints;
    const Sounds stepSound = plan.leavesYard ? Sounds::tokenfromhome : Sounds::TokenMove;
    for (int step = 0; step < plan.steps && isMovingToken; ++step) {
        // The step is worked out on a copy. currentPos takes the new value only after the step's
        // waits, so until then the rest of the game still sees the cell being left.
        rules::TokenState next = State();
        const bool moved = rules::StepForward(next, plan.path, seat.State()) &&
                           next.currentPos <= static_cast<int>(points.size());
        // A quick step is one short move without a marker. A step that cannot be made costs no
        // time and the loop goes on, whereas the normal walk below ends there.
        if (seat.isQick) {
            if (moved) {
                manager().sounds().PlaySound(stepSound);
                // Positions on the path count from 1: position 5 is points[4], and position 0 has
                // no point.
                TweenPosition(points[static_cast<std::size_t>(next.currentPos - 1)].pos,
                              kQuickStep);
                object().scale = {kStepShrinkScale, kStepShrinkScale};
                co_await platform::wait(kQuickStep);
            }
            currentPos = next.currentPos;
            _isTokenOnQuickModePath = next.onQuickModePath;
            continue;
        }
        if (!moved) break;
        const WayPoint& target = points[static_cast<std::size_t>(next.currentPos - 1)];
        SwitchOnStepMarker(target.splash_dot);
        log::info("token from homr is calling = " + FlagText(plan.leavesYard));
        manager().sounds().PlaySound(stepSound);
        object().scale = {1, 1};
        TweenPosition(target.pos, kStepMove);
        TweenScale({kStepGrowScale, kStepGrowScale}, kStepGrow);
        co_await platform::wait(kStepGrow);
        // This shrink outlasts the rest by 0.112 s; the next step cuts it off by setting the scale
        // and starting a new tween.
        TweenScale({kStepShrinkScale, kStepShrinkScale}, kStepShrink);
        co_await platform::wait(kStepRest);
        currentPos = next.currentPos;
    }
    // After StopGame the token keeps the position it reached, but takes no layer and resolves no
    // landing.
    if (!isMovingToken) co_return;
    if (currentPos >= 1 && currentPos <= static_cast<int>(points.size())) {
        SetLayer(points[static_cast<std::size_t>(currentPos - 1)].layer);
    }
    co_await platform::wait(kLandingPause);
    // A match stopped meanwhile leaves the target cell unresolved.
    if (isMovingToken) OnStopMoving();
    // Cleared after the landing, so ValidatePos ignores server positions until the turn has been
    // reported.
    isMovingToken = false;
}

void TokenScript::SwitchOnStepMarker(platform::SceneObject* marker) const {
    if (!marker) return;
    marker->setActive(true);
    if (!marker->picture) marker->picture.emplace();
    marker->picture->tint = MarkerColor(tokenColor_static);
}

void TokenScript::OnStopMoving() {
    PlayerScript& seat = *parentPlayerScript;
    const rules::LandingOutcome outcome =
        rules::ResolveLanding(manager().BoardSnapshot(), {seat.seatIndex, tokenId});
    switch (outcome.kind) {
        case rules::LandingKind::Home:
            seat.OnTurnCompleted(false, true, false);
            manager().sounds().PlaySound(Sounds::TokenPass);
            manager().ShowTokenHomeEffect();
            return;
        case rules::LandingKind::Safe:
            log::info("currunt pos = " + std::to_string(currentPos));
            manager().sounds().PlaySound(currentPos == 1 ? Sounds::tokenfromhome
                                                         : Sounds::TokenSafeArea);
            seat.OnTurnCompleted(false, false, false);
            return;
        case rules::LandingKind::HomeColumn:
            seat.OnTurnCompleted(false, false, false);
            return;
        case rules::LandingKind::Capture:
        case rules::LandingKind::Blocked:
        case rules::LandingKind::Plain:
            break;
    }
    log::info("token for killed script = " + std::to_string(outcome.opponents.size()));
    log::info("killed token count = " + std::to_string(outcome.captured.size()));
    log::info("TAOKEAN COUNTa = " + std::to_string(outcome.opponents.size()));
    if (outcome.captured.empty()) {
        seat.OnTurnCompleted(false, false, false);
        return;
    }
    // The captured tokens are looked up before the turn is reported and sent home after it, so
    // OnTurnCompleted is called while they still hold their old positions.
    std::vector<TokenScript*> captured;
    for (const rules::TokenRef& ref : outcome.captured) {
        PlayerScript* owner = manager().playersScript[static_cast<std::size_t>(ref.seat)];
        if (owner && owner->tokens[static_cast<std::size_t>(ref.token)]) {
            captured.push_back(owner->tokens[static_cast<std::size_t>(ref.token)]);
        }
    }
    seat.OnTurnCompleted(true, false, false);
    for (TokenScript* token : captured) token->OnGotKilled();
}

void TokenScript::OnGotKilled() {
    // A token already on its way home ignores a second capture, which would start another WalkBack
    // on it.
    if (isMovingTokenToHome) return;
    isMovingTokenToHome = true;
    log::info("moving back posWhereTokenOut = " +
              std::to_string(platform::MainLoop::current().time()));
    manager().sounds().PlaySound(Sounds::TokenKill);
    object().startRoutine(WalkBack());
}

platform::Routine TokenScript::WalkBack() {
    const std::vector<WayPoint>& path = parentPlayerScript->GetWayPoint();
    // Goes back one cell every 0.03 s. From position 5, i runs from 4 to 0 and the targets are
    // path[4] to path[0]: the first target is the cell of position 5 itself, the last is the start
    // cell.
    for (int i = currentPos - 1; i >= 0 && isMovingTokenToHome; --i) {
        currentPos = i;
        if (i < static_cast<int>(path.size())) {
            TweenPosition(path[static_cast<std::size_t>(i)].pos,
                          app::GameConstant::TOKEN_BACKWARD_SPEED);
        }
        co_await platform::wait(kBackStepPause);
    }
    if (!isMovingTokenToHome) co_return;
    log::info("moving back Home = " + std::to_string(platform::MainLoop::current().time()));
    SetLayer(app::GameConstant::TOKEN_DEFAULT_LAYER_INDEX);
    currentPos = 0;
    const bool toYard = !CapturedTokensStayOnStartCell(manager().gametype());
    if (toYard) TweenPosition(initialPos, app::GameConstant::TOKEN_BACKWARD_SPEED);
    co_await platform::wait(kBackHomePause);
    // The pause may end before the tween does. The tween is stopped first, as it would otherwise
    // go on moving the token after it was placed.
    if (toYard) {
        // Exactly on the yard place: a token there needs a six to come out again.
        StopPositionTween();
        object().setWorldPosition(initialPos);
    }
    TweenScale({1, 1}, app::GameConstant::TOKEN_SCALE_SPEED);
    isMovingTokenToHome = false;
}

int TokenScript::GetGlobalPos() const {
    return rules::GlobalPos(currentPos, parentPlayerScript->globalValue);
}

bool TokenScript::IsOnStopPoint(int pos) const {
    return rules::IsOnStopPoint(pos);
}

bool TokenScript::IsInHomeLane() const {
    return currentPos > rules::kLastTrackPos && currentPos < END_POS;
}

void TokenScript::SetPos(Vec2 pos) {
    // A layout move would replace the tween of the walk home and pull the token aside.
    if (isMovingTokenToHome) return;
    TweenPosition(pos, app::GameConstant::TOKEN_FORWARD_SPEED);
}

void TokenScript::SetScale(Vec2 scale) {
    TweenScale(scale, app::GameConstant::TOKEN_SCALE_SPEED, Ease::OutBack);
}

void TokenScript::SetLayer(int layer) {
    object().setOrder(layer);
    if (highlight_) highlight_->setOrder(layer - 1);
    if (highlightInner_) {
        highlightInner_->setOrder(manager().tokenDesign() == kHighlightInnerDesign ? layer + 1
                                                                                   : layer - 1);
    }
}

void TokenScript::ResetScale() {
    if (image_) {
        image_->position = animatorInitialPos;
        image_->scale = animatorInitialScale;
    }
}

void TokenScript::TweenPosition(Vec2 target, double duration, Ease ease) {
    StopPositionTween();
    positionTween_ = object().startRoutine(platform::moveToWorld(object(), target, duration, ease));
}

void TokenScript::StopPositionTween() {
    if (positionTween_) platform::MainLoop::current().stop(positionTween_);
    positionTween_ = 0;
}

void TokenScript::TweenScale(Vec2 target, double duration, Ease ease) {
    if (scaleTween_) platform::MainLoop::current().stop(scaleTween_);
    scaleTween_ = object().startRoutine(platform::scaleTo(object(), target, duration, ease));
}

void TokenScript::StopGame() {
    // The routines are not stopped here; they notice the cleared flags at their next check, after
    // the wait they are in.
    isMovingToken = false;
    isMovingTokenToHome = false;
}

void TokenScript::OnPlayerLeft() {
    StopPositionTween();
    object().setWorldPosition({1000, 1000});
    currentPos = 0;
}

void TokenScript::ValidatePos(int p) {
    // An equal position is skipped, so a token the layout shifted aside on a shared cell is not
    // pulled back to the cell's centre.
    if (IsTokenMoving() || p == currentPos) return;
    if (p > END_POS) {
        log::error("token position out of range = " + std::to_string(p));
        return;
    }
    // A negative position counts as 0, the yard; one above END_POS was refused above and changes
    // nothing.
    currentPos = std::max(p, 0);
    StopPositionTween();
    if (currentPos == 0) {
        object().setWorldPosition(initialPos);
        TweenScale({1, 1}, app::GameConstant::TOKEN_SCALE_SPEED);
        return;
    }
    if (const WayPoint* point = parentPlayerScript->PointAt(currentPos)) {
        object().setWorldPosition(point->pos);
        SetLayer(point->layer);
    }
}

}  // namespace ludo::core
