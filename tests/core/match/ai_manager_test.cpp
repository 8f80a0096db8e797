/*
 * Checks how the AI manager loads and stores its action table, and which token it picks for the
 * computer. The table lives in the fixture's store under "AI_Data" and is read while Build starts
 * the scene, so a test that wants its own table must store it before calling Build.
 */
#include "core/match/ai_manager.h"

#include "core/ai_table/action_parameters_text.h"
#include "match_scene_fixture.h"

namespace ludo::core::test {
namespace {

using rules::ActionParameters;
using rules::ActionStates;

TEST_F(MatchSceneTest, AMissingTableIsCreatedAndStoredWhenTheSceneStarts) {
    Build({app::GameMode::OFFLINE, 2});
    ASSERT_NE(AIManager::instance, nullptr);
    EXPECT_EQ(AIManager::instance->actionParameters, ActionParameters::Default());
    EXPECT_EQ(store.getString("AI_Data"), WriteActionParameters(ActionParameters::Default()));
}

TEST_F(MatchSceneTest, AStoredTableIsReadAndWrittenBackUnchanged) {
    ActionParameters stored = ActionParameters::Default();
    // No row of the default table reads {2, 10}, so falling back to the default would be noticed.
    stored.actions[static_cast<std::size_t>(ActionStates::Chase)] = {2, 10};
    store.setString("AI_Data", WriteActionParameters(stored));
    Build({app::GameMode::OFFLINE, 2});
    EXPECT_EQ(AIManager::instance->actionParameters, stored);
    // Clearing the entry first proves that the text checked below is written from the manager's
    // table and is not left over from before.
    store.setString("AI_Data", "");
    AIManager::instance->WriteActionParametrs();
    EXPECT_EQ(store.getString("AI_Data"), WriteActionParameters(stored));
}

TEST_F(MatchSceneTest, AnUnreadableTableIsReplacedByTheDefault) {
    store.setString("AI_Data", R"({"actions":[1,2,3]})");
    Build({app::GameMode::OFFLINE, 2});
    EXPECT_EQ(AIManager::instance->actionParameters, ActionParameters::Default());
    EXPECT_EQ(store.getString("AI_Data"), WriteActionParameters(ActionParameters::Default()));
}

TEST_F(MatchSceneTest, TheComputerBringsOutAYardTokenOnASixEvenWhenItCouldCapture) {
    InGameManager& manager = Build({app::GameMode::OFFLINE, 2});
    PlayerScript& computer = *manager.playersScript[2];
    PlayerScript& user = *manager.playersScript[0];
    // The computer in seat 2 is 26 cells round from the user, so its position 20 is global cell
    // 46. The user's second token is on cell 50, exactly four ahead, which makes a four a capture.
    computer.tokens[0]->ValidatePos(20);  // global 46
    user.tokens[0]->ValidatePos(52);      // home column: no global cell
    user.tokens[1]->ValidatePos(50);      // global 50: four ahead of the computer's token
    const rules::MovableTokensData stats =
        AIManager::instance->GetTokenStats(computer, rules::DiceNumber::FOUR);
    EXPECT_EQ(stats.List(ActionStates::Kill), (std::vector<int>{0}));
    EXPECT_EQ(AIManager::instance->GetTokenDistance(*computer.tokens[0], *user.tokens[1]), 4);
    // -1 means that no distance exists, here because the user's token in the home column has no
    // global cell.
    EXPECT_EQ(AIManager::instance->GetTokenDistance(*computer.tokens[0], *user.tokens[0]), -1);

    const rules::MovableTokensData six =
        AIManager::instance->GetTokenStats(computer, rules::DiceNumber::SIX);
    const TokenScript* chosen =
        AIManager::instance->GetBestTokenToMove(six, computer, rules::DiceNumber::SIX);
    ASSERT_NE(chosen, nullptr);
    // The computer's token 0 was placed at 20, so position 0 can only belong to one of the tokens
    // that were left alone.
    EXPECT_EQ(chosen->currentPos, 0);
}

}  // namespace
}  // namespace ludo::core::test
