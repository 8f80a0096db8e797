#pragma once

#include "core/rules/action_parameters.h"
#include "core/rules/dice_number.h"
#include "core/rules/movable_tokens_data.h"
#include "platform/scene/behaviour.h"

namespace ludo::core {

class PlayerScript;
class TokenScript;

// The computer opponent of offline games: sorts a seat's tokens into categories and
// picks one with the weight table kept in the store under "AI_Data".
class AIManager : public platform::Behaviour {
  public:
    static AIManager* instance;

    AIManager();
    ~AIManager() override;

    rules::ActionParameters actionParameters = rules::ActionParameters::Default();

    // Loads the table once when the match scene is created.
    void Start();
    rules::MovableTokensData GetTokenStats(const PlayerScript& player,
                                           rules::DiceNumber diceResult) const;
    TokenScript* GetBestTokenToMove(const rules::MovableTokensData& data,
                                    const PlayerScript& player, rules::DiceNumber diceResult) const;
    int GetTokenDistance(const TokenScript& from, const TokenScript& to) const;
    // The stored table; a missing or unreadable one is replaced by the default, stored at once.
    rules::ActionParameters GetActionParamters() const;
    void WriteActionParametrs() const;
};

}  // namespace ludo::core
