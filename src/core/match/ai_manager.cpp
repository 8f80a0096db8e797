/*
 * Connects the match scene to the token rules: it takes a snapshot of the board, hands it to the
 * functions in rules and turns the chosen token number back into a TokenScript. Start() loads the
 * weight table into actionParameters, which GetBestTokenToMove() reads; until then the built-in
 * default applies. The categories from GetTokenStats() have the form that GetBestTokenToMove()
 * takes, so both calls should see the same board and seat.
 */
#include "core/match/ai_manager.h"

#include "app/records/player_prefs_data.h"
#include "core/ai_table/action_parameters_text.h"
#include "core/match/in_game_manager.h"
#include "core/match/player_script.h"
#include "core/match/token_script.h"
#include "core/rules/computer_choice.h"
#include "platform/log/log.h"

namespace ludo::core {

AIManager* AIManager::instance = nullptr;

AIManager::AIManager() {
    instance = this;
}

AIManager::~AIManager() {
    // A manager created before this one is destroyed has already taken over the pointer, and
    // clearing it then would lose the newer one.
    if (instance == this) instance = nullptr;
}

void AIManager::Start() {
    actionParameters = GetActionParamters();
}

rules::MovableTokensData AIManager::GetTokenStats(const PlayerScript& player,
                                                  rules::DiceNumber diceResult) const {
    return rules::GetTokenStats(player.manager().BoardSnapshot(), player.seatIndex, diceResult);
}

TokenScript* AIManager::GetBestTokenToMove(const rules::MovableTokensData& data,
                                           const PlayerScript& player, rules::DiceNumber) const {
    InGameManager& manager = player.manager();
    const std::optional<int> chosen = rules::GetBestTokenToMove(
        data, manager.BoardSnapshot(), player.seatIndex, actionParameters, manager.random());
    // The rules may choose no token, so callers have to expect null.
    if (!chosen) return nullptr;
    return player.tokens[static_cast<std::size_t>(*chosen)];
}

int AIManager::GetTokenDistance(const TokenScript& from, const TokenScript& to) const {
    // The snapshot comes from the match of `from` alone, so both tokens must belong to the same
    // match.
    const rules::BoardState board = from.parentPlayerScript->manager().BoardSnapshot();
    return rules::GetTokenDistance(board, {from.parentPlayerScript->seatIndex, from.tokenId},
                                   {to.parentPlayerScript->seatIndex, to.tokenId});
}

rules::ActionParameters AIManager::GetActionParamters() const {
    if (app::PlayerPrefsData::HasKey(app::PrefsKey::AI_Data)) {
        const std::string text = app::PlayerPrefsData::GetString(app::PrefsKey::AI_Data, "");
        if (const std::optional<rules::ActionParameters> stored = ReadActionParameters(text))
            return *stored;
        log::error("Unreadable computer table, default stored = " + std::to_string(text.size()));
    }
    const rules::ActionParameters table = rules::ActionParameters::Default();
    app::PlayerPrefsData::SaveData(app::PrefsKey::AI_Data, WriteActionParameters(table));
    return table;
}

// Stores the table as it stands in memory; a change to actionParameters that is not stored is lost
// when a later Start() reads the table again.
void AIManager::WriteActionParametrs() const {
    app::PlayerPrefsData::SaveData(app::PrefsKey::AI_Data, WriteActionParameters(actionParameters));
}

}  // namespace ludo::core
