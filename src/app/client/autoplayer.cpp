/*
 * Presses at most one object per timer tick, through the scene, so a throw and the move after it
 * fall on separate ticks. Each tick reads the match state afresh and does nothing when there is no
 * running offline match, it is another seat's turn or a token is still moving.
 */
#include "app/client/autoplayer.h"

#include "core/match/ai_manager.h"
#include "core/match/dice_script.h"
#include "core/match/in_game_manager.h"
#include "core/match/player_script.h"
#include "core/match/token_script.h"
#include "platform/loop/main_loop.h"

namespace ludo::app::client {

Autoplayer::Autoplayer(platform::Scene& scene) : scene_(scene) {
    platform::MainLoop::current().every(
        kThinkSeconds, [this] { act(); }, life_.watch());
}

void Autoplayer::act() {
    core::InGameManager* match = core::InGameManager::instance;
    if (!match || match->isGameEnded || match->isOnlineGame()) return;
    core::PlayerScript* seat = match->currentPlayer;
    if (!seat || !seat->IsMe() || seat->AnyTokenMoving()) return;
    if (seat->dice && seat->dice->isDiceRollAvailable && seat->dice->object().activeInHierarchy()) {
        scene_.press(seat->dice->object());
        return;
    }
    bool anyMarked = false;
    for (core::TokenScript* token : seat->tokens)
        anyMarked = anyMarked || (token && token->canMoveThisToken);
    if (!anyMarked) return;
    core::TokenScript* chosen = nullptr;
    if (auto* ai = core::AIManager::instance) {
        chosen = ai->GetBestTokenToMove(ai->GetTokenStats(*seat, seat->diceResult), *seat,
                                        seat->diceResult);
    }
    // Falls back to the last marked token when the computer names none or one that may not move:
    // with tokens 0 and 2 marked, 2 is pressed.
    if (!chosen || !chosen->canMoveThisToken) {
        for (core::TokenScript* token : seat->tokens) {
            if (token && token->canMoveThisToken) chosen = token;
        }
    }
    if (chosen) scene_.press(chosen->object());
}

}  // namespace ludo::app::client
