#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/records/event.h"
#include "app/records/game_mode.h"
#include "app/records/gametype.h"
#include "app/records/match_details.h"
#include "core/match/match_services.h"
#include "core/match/token_pos.h"
#include "core/match/way_point.h"
#include "core/rules/board_state.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/behaviour.h"

namespace ludo::app {
class GlobalGameManager;
}

namespace ludo::platform {
class SceneObject;
}

namespace ludo::core {

class PlayerScript;
class TokenScript;

// The match controller of the match scene: builds the board from the match record,
// runs the turn order, lays out tokens that share cells, collects the finishing
// order and ends the match.
class InGameManager : public platform::Behaviour {
  public:
    static InGameManager* instance;
    static PlayerScript* targetPlayerForGift;
    // Carries the coin balance after the account refresh.
    static inline app::Event<std::string> UpdateBalanceEvent;

    // Objects of the board that the match logic shows and hides.
    struct BoardParts {
        platform::SceneObject* boardImage = nullptr;
        platform::SceneObject* background = nullptr;
        platform::SceneObject* diceListPanel = nullptr;
        platform::SceneObject* moveCountBox = nullptr;
        platform::SceneObject* matchClockBox = nullptr;
        platform::SceneObject* tokenHomeEffect = nullptr;
        platform::SceneObject* homeParticle = nullptr;
        platform::SceneObject* plusFiftySix = nullptr;
        std::array<platform::SceneObject*, 4> seatObjects{};
        std::array<platform::SceneObject*, 4> seatPanels{};
        std::array<platform::SceneObject*, 4> scoreTexts{};
        // Step markers of the main-track cells (global cell g at g - 1) and of the
        // home columns (quarter, point).
        std::array<platform::SceneObject*, 52> trackMarkers{};
        std::array<std::array<platform::SceneObject*, 6>, 4> homeMarkers{};
    };

    InGameManager(app::GlobalGameManager& gameManager, MatchServices services, BoardParts parts);
    ~InGameManager() override;

    std::array<PlayerScript*, 4> playersScript{};
    PlayerScript* currentPlayer = nullptr;
    TokenPos tokenPos;
    bool isGameEnded = false;
    bool isBoardInitialised = false;
    bool isfirstgame = false;

    // Scene creation: the variant's boxes, the players of offline and local games.
    void Start();
    void Init(app::MatchDetails& matchDetails);
    void InitializeBoard(app::MatchDetails& matchDetails);
    std::vector<WayPoint> GetWayPoint(int seat) const;
    std::vector<WayPoint> GetWayPointForQuickMode(int seat) const;
    void SyncTokenPos();
    void FetchUserData();
    PlayerScript* GetPlayerObject(std::string_view id) const;

    // Turns.
    void SwitchTurn(bool isPlayAgain, std::string userIdWhosTurn);
    PlayerScript* GetNextTurn();
    void ResetAllPlayersTurn();
    // Only the seat whose turn it is shows tokens marked as movable: marks of the other
    // seats go in the next frame.
    void ClearMarksOfWaitingSeatsSoon();

    // Tokens on one cell.
    std::vector<TokenScript*> GetTokensAtPos(int globalPos) const;
    void ValidateTokensOnSamePos();
    void ManagePlayersOnSamePos();

    // Finishing and the end of the match.
    void OnPlayerWin(const std::string& playerId);
    void ShowWinnerScreen();
    void StopGame();
    // The token-home effect; in Timer and Moves36 also the "+56" bonus.
    void ShowTokenHomeEffect();
    // Offline and local games end once all but one player have finished.
    bool IsFinishingOrderComplete() const;

    // Match context.
    app::MatchDetails& matchDetails() const;
    app::GameMode gameMode() const;
    app::Gametype gametype() const;
    bool isOnlineGame() const;
    const std::string& signedInUserId() const;
    app::GlobalGameManager& gameManager() const { return gameManager_; }
    MatchSounds& sounds() const { return *sounds_; }
    MatchAnalytics& analytics() const { return *analytics_; }
    MatchConnection* connection() const { return services_.connection; }
    rules::RandomSource& random() const { return *random_; }
    const MatchHooks& hooks() const { return services_.hooks; }
    const BoardParts& parts() const { return parts_; }
    int tokenDesign() const;
    int themeNumber() const;
    rules::BoardState BoardSnapshot() const;

  private:
    void ShowVariantBoxes();
    void CreateOfflinePlayers(bool isLocal);
    void RemoveSeat(int seat);
    void FitBackground();
    void OnAccountRefresh(const std::string& answer, const std::string& error);
    platform::Routine SwitchTurnRoutine(bool isPlayAgain, std::string userIdWhosTurn);
    platform::Routine WaitAndValidateTokens();
    platform::Routine WaitAndShowWinnerScreen();
    platform::Routine ShowHomeEffects();

    app::GlobalGameManager& gameManager_;
    MatchServices services_;
    BoardParts parts_;
    std::unique_ptr<MatchSounds> ownSounds_;
    std::unique_ptr<MatchAnalytics> ownAnalytics_;
    std::unique_ptr<rules::RandomSource> ownRandom_;
    MatchSounds* sounds_ = nullptr;
    MatchAnalytics* analytics_ = nullptr;
    rules::RandomSource* random_ = nullptr;
    bool winnerScreenRequested_ = false;
    platform::RoutineId homeEffect_ = 0;
    platform::Vec2 plusFiftySixRest_;
};

}  // namespace ludo::core
