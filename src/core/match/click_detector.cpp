/*
 * Passes a tap on a tagged token to its TokenScript, provided that the board and an InGameManager
 * exist and the screens allow it.
 */
#include "core/match/click_detector.h"

#include "core/match/in_game_manager.h"
#include "core/match/token_script.h"
#include "platform/scene/scene.h"

namespace ludo::core {

void ClickDetector::Install(platform::Scene& scene) {
    // The handler holds a life watch instead of `this`, because it stays in the scene after this
    // object is gone.
    const platform::LifeWatch life = object().life();
    scene.setTagHandler(TokenScript::kTag, [life](platform::SceneObject& tapped) {
        if (life.alive()) OnTokenTapped(tapped);
    });
}

void ClickDetector::OnTokenTapped(platform::SceneObject& tapped) {
    TokenScript* token = tapped.getBehaviour<TokenScript>();
    if (!token || !InGameManager::instance) return;
    const auto& canClick = InGameManager::instance->hooks().canClickOnToken;
    // A hook that is not set allows the tap.
    if (canClick && !canClick()) return;
    token->OnClickOnToken(false, false);
}

}  // namespace ludo::core
