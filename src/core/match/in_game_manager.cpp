/*
 * Runs one match from board set-up to the winner screen. Start resets the match data and shows the
 * boxes of the variant; for offline and local games it also makes the player list and calls Init,
 * which builds the board once and asks for the first turn. Turn order and token stacking are
 * worked out by the rules functions on a BoardSnapshot, whose seat numbers are then mapped back
 * through playersScript. A null entry in playersScript means an empty seat, so loops over seats
 * have to test for it. Delayed steps, such as turn switches, stacking and the winner screen, run
 * as routines on the manager's own object.
 */
#include "core/match/in_game_manager.h"

#include <algorithm>
#include <random>

#include "app/controller/global_game_manager.h"
#include "app/records/game_constant.h"
#include "app/records/store_keys.h"
#include "core/match/account_refresh.h"
#include "core/match/board_layout.h"
#include "core/match/player_script.h"
#include "core/match/service_match_sounds.h"
#include "core/match/token_layout_template.h"
#include "core/match/token_script.h"
#include "core/rules/seeded_random.h"
#include "core/rules/stacking.h"
#include "core/rules/turn_order.h"
#include "core/sprite_names.h"
#include "platform/log/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/scene_tweens.h"

namespace ludo::core {

InGameManager* InGameManager::instance = nullptr;
PlayerScript* InGameManager::targetPlayerForGift = nullptr;

namespace {

using platform::SceneObject;

constexpr double kStackingDelay = 0.1;
constexpr double kWinnerScreenDelay = 2.0;
constexpr double kHidePanelDelay = 1.0;
constexpr double kHomeEffectSeconds = 2.0;
constexpr float kBackgroundEnlargement = 1.2f;
// Added to the layer of a token that can be moved, so it stays above its unmarked neighbours on
// the cell as long as their layers differ by less than 100.
constexpr int kMarkedLayerRaise = 100;

void SetActive(SceneObject* object, bool active) {
    if (object) object->setActive(active);
}

// Besides the bonus effect, this choice also decides in Start which position value the tokens
// begin with.
bool ScoresShown(app::Gametype type) {
    return type == app::Gametype::Timer || type == app::Gametype::Moves36;
}

}  // namespace

// Services are optional: where sounds, analytics or random is null, the manager creates and owns a
// fallback. That keeps sounds_, analytics_ and random_ non-null, which their accessors rely on
// when they dereference them. Services passed in are not owned here and have to outlive the
// manager. Use services_ in the body, because the parameter has been moved from.
InGameManager::InGameManager(app::GlobalGameManager& gameManager, MatchServices services,
                             BoardParts parts)
    : gameManager_(gameManager), services_(std::move(services)), parts_(parts) {
    instance = this;
    targetPlayerForGift = nullptr;
    if (!services_.sounds) ownSounds_ = std::make_unique<ServiceMatchSounds>();
    if (!services_.analytics) ownAnalytics_ = std::make_unique<NullMatchAnalytics>();
    if (!services_.random)
        ownRandom_ = std::make_unique<rules::SeededRandom>(std::random_device{}());
    sounds_ = services_.sounds ? services_.sounds : ownSounds_.get();
    analytics_ = services_.analytics ? services_.analytics : ownAnalytics_.get();
    random_ = services_.random ? services_.random : ownRandom_.get();
    // Taken before the effect ever moves the text. ShowHomeEffects works from this stored place,
    // so a rise cut short halfway doesn't shift the next one.
    if (parts_.plusFiftySix) plusFiftySixRest_ = parts_.plusFiftySix->position;
    // The seats are looked up once, so PlayerScript must already be attached to the seat objects
    // when the manager is constructed.
    for (std::size_t i = 0; i < playersScript.size(); ++i) {
        if (parts_.seatObjects[i])
            playersScript[i] = parts_.seatObjects[i]->getBehaviour<PlayerScript>();
    }
}

InGameManager::~InGameManager() {
    // A newer manager may have replaced this one already; its pointer must survive the destruction
    // of the older one.
    if (instance == this) instance = nullptr;
    targetPlayerForGift = nullptr;
}

app::MatchDetails& InGameManager::matchDetails() const {
    return gameManager_.matchDetails;
}

app::GameMode InGameManager::gameMode() const {
    return matchDetails().gameMode;
}

app::Gametype InGameManager::gametype() const {
    return gameManager_._gametype_play;
}

bool InGameManager::isOnlineGame() const {
    return app::isNetworked(gameMode());
}

const std::string& InGameManager::signedInUserId() const {
    return gameManager_.playerPersonalDetails.userId;
}

int InGameManager::tokenDesign() const {
    return gameManager_.store().getInt(app::StoreKeys::tokenNumber).value_or(0);
}

int InGameManager::themeNumber() const {
    return gameManager_.store().getInt(app::StoreKeys::themeNumber).value_or(0);
}

void InGameManager::Start() {
    ShowVariantBoxes();
    sounds_->StopbgSound();
    app::MatchDetails& details = matchDetails();
    details.winnersList.clear();

    const bool startOnStartCell = ScoresShown(gametype());
    // The count may not be settled yet, so it is clamped to a usable row count: a negative value
    // gives no rows instead of a huge size after the cast.
    const int rows = std::clamp(details.numberOfPlayers, 0, rules::kSeatCount);
    tokenPos.playerTokenPosData.assign(
        static_cast<std::size_t>(rows),
        PlayerTokenData{"", std::vector<TokenPosData>(4, {0, startOnStartCell ? 1 : 0})});

    gameManager_.ToggleFirstTimeLoadBool(false);
    FitBackground();
    switch (gameMode()) {
        case app::GameMode::OFFLINE:
            CreateOfflinePlayers(false);
            Init(details);
            analytics_->LogEvent("PracticeMode", "PlayPracticeMode");
            break;
        case app::GameMode::LOCAL_PLAYER:
            CreateOfflinePlayers(true);
            Init(details);
            break;
        // The networked modes only log an event here. Start doesn't call Init for them, so the
        // board stays unbuilt until Init is called with the room's match record.
        case app::GameMode::ONLINE:
            analytics_->LogEvent("Online_Multiplayer", "OnlineMultiplayer_Start");
            break;
        case app::GameMode::PlAY_WITH_FRIENDS:
        case app::GameMode::TOURNAMENT:
            analytics_->LogEvent("Play_With_Friends", "PlayWithFriends_Start");
            break;
    }
}

// Hides the optional boxes and effects first, then shows what the variant needs. The effects stay
// hidden until ShowHomeEffects turns them on.
void InGameManager::ShowVariantBoxes() {
    SetActive(parts_.diceListPanel, false);
    SetActive(parts_.moveCountBox, false);
    SetActive(parts_.tokenHomeEffect, false);
    SetActive(parts_.homeParticle, false);
    SetActive(parts_.plusFiftySix, false);
    switch (gametype()) {
        case app::Gametype::Classic:
        case app::Gametype::LudoEkGoti:
            SetActive(parts_.matchClockBox, false);
            break;
        case app::Gametype::Moves36:
            SetActive(parts_.diceListPanel, true);
            SetActive(parts_.matchClockBox, false);
            break;
        case app::Gametype::Timer:
            SetActive(parts_.matchClockBox, true);
            break;
    }
}

void InGameManager::FitBackground() {
    if (!parts_.background) return;
    parts_.background->size = {platform::kCanvasWidth, platform::kCanvasHeight};
    // At 1.2 the picture is 20 percent wider and taller than the canvas, which leaves an overhang
    // past its edges.
    parts_.background->scale = {kBackgroundEnlargement, kBackgroundEnlargement};
}

void InGameManager::CreateOfflinePlayers(bool isLocal) {
    app::MatchDetails& details = matchDetails();
    // The clamped count is written back to the record, because InitializeBoard and
    // IsFinishingOrderComplete read it from there: 1 becomes 2.
    details.numberOfPlayers = std::clamp(details.numberOfPlayers, 2, rules::kSeatCount);
    details.playerDetails.clear();
    const std::vector<std::string>& names = gameManager_.playersName;
    for (int i = 0; i < details.numberOfPlayers; ++i) {
        app::PlayerDetails player;
        // Player 0 is the signed-in user, which lets Init find that seat by id. The others get
        // negative ids: -99, -98 and -97 for players 1 to 3.
        player.userId = i == 0 ? signedInUserId() : std::to_string(i - 100);
        if (isLocal) {
            // The list of entered names may be shorter than the player count. With two names and
            // three players, the third is called "Player 3".
            player.userName = i < static_cast<int>(names.size())
                                  ? names[static_cast<std::size_t>(i)]
                                  : "Player " + std::to_string(i + 1);
        } else {
            player.userName = i == 0 ? "You" : "CPU_" + std::to_string(i);
        }
        details.playerDetails.push_back(std::move(player));
    }
}

void InGameManager::Init(app::MatchDetails& details) {
    // Init can be called again for the same match; the flag keeps the seats from being removed and
    // set up a second time.
    if (!isBoardInitialised) {
        isfirstgame = true;
        InitializeBoard(details);
    }
    if (!isOnlineGame()) {
        // GetNextTurn searches from currentPlayer, so it has to be set before SwitchTurn.
        // Networked games skip this and wait for a SwitchTurn call that names the player.
        currentPlayer = GetPlayerObject(signedInUserId());
        SwitchTurn(false, "");
    }
    if (services_.connection) services_.connection->SetGameRunning();
    FetchUserData();
}

void InGameManager::InitializeBoard(app::MatchDetails& details) {
    isBoardInitialised = true;
    if (parts_.boardImage) {
        if (!parts_.boardImage->picture) parts_.boardImage->picture.emplace();
        parts_.boardImage->picture->sprite = sprites::Board(details.userChoosenColor);
    }
    // c is the index in playerDetails of the player who takes the next occupied seat. In a
    // networked game it starts at the signed-in user, so that this user comes first and the others
    // follow in order: with four players and the user at index 2, the seats take players 2, 3, 0,
    // 1. Otherwise it starts at 0.
    int c = 0;
    if (isOnlineGame()) {
        for (std::size_t i = 0; i < details.playerDetails.size(); ++i) {
            if (details.playerDetails[i].userId == signedInUserId()) c = static_cast<int>(i);
        }
    }
    const std::array<bool, rules::kSeatCount> inPlay =
        rules::SeatsInPlay(details.numberOfPlayers, isOnlineGame() ? c : -1);
    // Unused seats go before the set-up loop, which then recognises them by their null script.
    for (int seat = 0; seat < rules::kSeatCount; ++seat) {
        if (!inPlay[static_cast<std::size_t>(seat)]) RemoveSeat(seat);
    }
    details.winnersList.clear();

    // Limited to the records that really exist, so c stays inside playerDetails. With no players
    // the loop below skips seating, which also avoids a modulo by zero.
    const int players =
        std::min(details.numberOfPlayers, static_cast<int>(details.playerDetails.size()));
    if (players <= 0)
        log::error("No players to seat = " + std::to_string(details.playerDetails.size()));
    int color = static_cast<int>(details.userChoosenColor);
    for (int seat = 0; seat < rules::kSeatCount; ++seat) {
        PlayerScript* script = playersScript[static_cast<std::size_t>(seat)];
        const auto j = static_cast<app::BoardColors>(color);
        if (script && players > 0) {
            app::PlayerDetails& player = details.playerDetails[static_cast<std::size_t>(c)];
            player.boardColor = j;
            script->Init(*this, seat, player, sprites::Token(tokenDesign(), j),
                         rules::StartOffsetOfSeat(seat), GetWayPoint(seat), j,
                         *parts_.seatPanels[static_cast<std::size_t>(seat)], sprites::LeftImage(j),
                         sprites::ScoreImage(j), parts_.scoreTexts[static_cast<std::size_t>(seat)]);
            // Comes after Init, which has just handed the seat its full path.
            if (details.isQuickMode) script->SetQiuckModeWayPoint(GetWayPointForQuickMode(seat));
            c = (c + 1) % players;
        }
        // The colour moves on for empty seats too, while c moves on only for occupied ones. A
        // seat's colour therefore depends on the chosen colour and the seat number alone, not on
        // how many people play.
        color = (color + 1) % app::boardColorsCount;
    }
    if (services_.hooks.destroyGameHidePanelAfter)
        services_.hooks.destroyGameHidePanelAfter(kHidePanelDelay);
    // The record now carries the board colours assigned above.
    gameManager_.SetMatchDetails(details);
}

void InGameManager::RemoveSeat(int seat) {
    const auto i = static_cast<std::size_t>(seat);
    // Pointers to the entries of parts_ are used so that the entries themselves become null, not
    // copies. The script belongs to the seat object destroyed here, so its playersScript entry
    // must be cleared as well.
    for (SceneObject** part :
         {&parts_.seatObjects[i], &parts_.seatPanels[i], &parts_.scoreTexts[i]}) {
        if (*part) (*part)->destroy();
        *part = nullptr;
    }
    playersScript[i] = nullptr;
}

// Builds the seat's path in walking order: first the main track as seen from the seat's quarter,
// then the home column. A point's index is thus its step along the path, and inserting or
// reordering points would shift the steps after it.
std::vector<WayPoint> InGameManager::GetWayPoint(int seat) const {
    const int k = rules::QuarterOfSeat(seat);
    log::info("color indexx   =  " + std::to_string(k));
    std::vector<WayPoint> points;
    const auto& track = BoardLayout::MainTrack();
    for (int step = 0; step < rules::kLastTrackPos; ++step) {
        // Turns the seat's own step into the shared track index. Track cells and step markers use
        // the same index, so both must be read with it.
        const auto index = static_cast<std::size_t>(rules::MainTrackIndex(k, step));
        points.push_back({track[index].pos, track[index].layer, parts_.trackMarkers[index], k});
    }
    const auto& column = BoardLayout::HomeColumn(k);
    for (std::size_t h = 0; h < column.size(); ++h) {
        points.push_back({column[h].pos, column[h].layer,
                          parts_.homeMarkers[static_cast<std::size_t>(k)][h], k});
    }
    return points;
}

// The quick path is a loop on the main track alone, without a home column. Its points carry no
// step marker, so users of a WayPoint must accept a null one.
std::vector<WayPoint> InGameManager::GetWayPointForQuickMode(int seat) const {
    const int k = rules::QuarterOfSeat(seat);
    std::vector<WayPoint> points;
    const auto& track = BoardLayout::MainTrack();
    for (int step = 0; step < rules::kQuickLoopLength; ++step) {
        const auto index = static_cast<std::size_t>(rules::MainTrackIndex(k, step));
        points.push_back({track[index].pos, track[index].layer, nullptr, k});
    }
    return points;
}

// Brings the tokens in line with the positions recorded in tokenPos. Rows whose user has no seat
// and entries with a token id outside the seat's tokens are skipped.
void InGameManager::SyncTokenPos() {
    for (const PlayerTokenData& row : tokenPos.playerTokenPosData) {
        PlayerScript* seat = GetPlayerObject(row.userId);
        if (!seat) continue;
        // For a player who has left, the recorded positions are ignored and the leaving is applied
        // instead, on each sync that finds the flag set.
        if (seat->isLeft) {
            seat->OnPlayerLeft();
            continue;
        }
        for (const TokenPosData& entry : row.tokenPos) {
            if (entry.tokenId < 0 || entry.tokenId >= static_cast<int>(seat->tokens.size()))
                continue;
            if (TokenScript* token = seat->tokens[static_cast<std::size_t>(entry.tokenId)])
                token->ValidatePos(entry.tokenPos);
        }
    }
}

void InGameManager::FetchUserData() {
    if (!services_.hooks.sendLogin) return;
    // The answer can arrive after the board is gone. The watch is captured by value and tested
    // before the callback touches this object.
    const platform::LifeWatch life = object().life();
    services_.hooks.sendLogin(AccountRefreshEmail(gameManager_.playerPersonalDetails), "phone",
                              [this, life](const std::string& answer, const std::string& error) {
                                  if (life.alive()) OnAccountRefresh(answer, error);
                              });
}

void InGameManager::OnAccountRefresh(const std::string& answer, const std::string& error) {
    if (!error.empty() || answer.empty()) return;
    // The answer is applied to a copy, which is stored only if a coin balance comes back. A failed
    // request or an answer without coins leaves the account details as they were.
    app::PlayerPersonalDetails details = gameManager_.playerPersonalDetails;
    const std::optional<std::string> coins = ApplyAccountRefresh(details, answer);
    if (!coins) return;
    gameManager_.SetPlayerPersonalDetails(std::move(details));
    UpdateBalanceEvent.raise(*coins);
}

// Returns null for an unknown id and for a player whose seat was removed, so callers have to
// check.
PlayerScript* InGameManager::GetPlayerObject(std::string_view id) const {
    for (PlayerScript* seat : playersScript) {
        if (seat && seat->playerDetails.userId == id) return seat;
    }
    return nullptr;
}

void InGameManager::SwitchTurn(bool isPlayAgain, std::string userIdWhosTurn) {
    log::info(std::string("switch tunr calling isPlayAgain = ") + (isPlayAgain ? "True" : "False"));
    log::info("  userIdWhosTurn  = " + userIdWhosTurn);
    object().startRoutine(SwitchTurnRoutine(isPlayAgain, std::move(userIdWhosTurn)));
}

// Both arguments are taken by value, since the routine goes on after the caller has returned.
platform::Routine InGameManager::SwitchTurnRoutine(bool isPlayAgain, std::string userIdWhosTurn) {
    co_await platform::nextFrame();
    // Every seat is reset before the new player starts; the other way round, the reset would undo
    // the turn just begun.
    ResetAllPlayersTurn();
    if (isOnlineGame()) {
        // In a networked game the given id alone decides, and isPlayAgain has no effect. An id
        // without a seat leaves currentPlayer null, and no turn starts. Offline, playing again
        // simply keeps currentPlayer.
        currentPlayer = GetPlayerObject(userIdWhosTurn);
    } else if (!isPlayAgain) {
        currentPlayer = GetNextTurn();
    }
    if (currentPlayer) currentPlayer->OnTurnStarted();
    if (!isOnlineGame()) co_return;
    co_await platform::wait(app::GameConstant::POS_VALIDATE_DELAY);
    SyncTokenPos();
}

PlayerScript* InGameManager::GetNextTurn() {
    // Stays empty if there is no current player or that player's seat is gone; the rules function
    // then chooses without a starting seat.
    std::optional<int> current;
    for (int seat = rules::kSeatCount - 1; seat >= 0; --seat) {
        const PlayerScript* script = playersScript[static_cast<std::size_t>(seat)];
        if (script && currentPlayer &&
            script->playerDetails.userId == currentPlayer->playerDetails.userId) {
            current = seat;
            break;
        }
    }
    log::info("get next player turn offline  " + std::to_string(current.value_or(-1)));
    log::info("player length = " + std::to_string(rules::kSeatCount));
    if (currentPlayer) log::info("    userid " + currentPlayer->playerDetails.userId);
    const std::optional<int> next = rules::GetNextTurn(BoardSnapshot(), current, isfirstgame);
    return next ? playersScript[static_cast<std::size_t>(*next)] : nullptr;
}

// currentPlayer is read when the deferred call runs, not when it is requested, so a turn switch in
// between is taken into account. The life of the object is passed along because the lambda uses
// this.
void InGameManager::ClearMarksOfWaitingSeatsSoon() {
    platform::MainLoop::current().after(
        0,
        [this] {
            for (PlayerScript* seat : playersScript) {
                if (seat && seat != currentPlayer) seat->ToggleMovableToken(false);
            }
        },
        object().life());
}

void InGameManager::ResetAllPlayersTurn() {
    for (PlayerScript* seat : playersScript) {
        if (seat) seat->ResetTurn();
    }
}

std::vector<TokenScript*> InGameManager::GetTokensAtPos(int globalPos) const {
    std::vector<TokenScript*> found;
    for (PlayerScript* seat : playersScript) {
        if (!seat) continue;
        for (TokenScript* token : seat->tokens) {
            if (token && token->GetGlobalPos() == globalPos) found.push_back(token);
        }
    }
    return found;
}

// Overlapping requests each lay out the tokens again. Places are computed from the cell and not
// from where the tokens stand, so repeated runs don't add up.
void InGameManager::ValidateTokensOnSamePos() {
    object().startRoutine(WaitAndValidateTokens());
}

platform::Routine InGameManager::WaitAndValidateTokens() {
    co_await platform::wait(kStackingDelay);
    ManagePlayersOnSamePos();
}

void InGameManager::ManagePlayersOnSamePos() {
    const std::vector<rules::PlayersOnSamePos> groups =
        rules::GroupTokensBySamePos(BoardSnapshot());
    log::info("Player on same possistion count = " + std::to_string(groups.size()));
    for (const rules::PlayersOnSamePos& group : groups) {
        // Doesn't check the seat: the references come from a snapshot in which only seats with a
        // script are filled in.
        auto tokenOf = [this](rules::TokenRef ref) {
            return playersScript[static_cast<std::size_t>(ref.seat)]
                ->tokens[static_cast<std::size_t>(ref.token)];
        };
        // All tokens of a group share one cell, so the first one's path point serves as the anchor
        // for the rest.
        const TokenScript* first = tokenOf(group.tokens.front());
        const WayPoint* cell =
            first ? first->parentPlayerScript->PointAt(first->currentPos) : nullptr;
        if (!cell) continue;
        const std::vector<TokenArrangementPoint> arrangement =
            TokenLayoutTemplate(group.isOnHorizontalLane)
                .Arrangement(static_cast<int>(group.tokens.size()));
        // Tokens beyond the end of the arrangement keep their place and scale.
        for (std::size_t i = 0; i < group.tokens.size() && i < arrangement.size(); ++i) {
            TokenScript* token = tokenOf(group.tokens[i]);
            // A moving token is left to its own animation but still uses up its slot, so the
            // others take the places they would have with it standing there.
            if (!token || token->isMovingToken) continue;
            const float scale = arrangement[i].scale;
            token->SetPos(cell->pos + arrangement[i].offset);
            token->SetScale({scale, scale});
            // For a cell on layer 10 and an order offset of 2, a token gets layer 12, or 112 while
            // it can be moved.
            token->SetLayer(cell->layer + arrangement[i].orderOffset +
                            (token->canMoveThisToken ? kMarkedLayerRaise : 0));
        }
    }
}

void InGameManager::OnPlayerWin(const std::string& playerId) {
    std::vector<std::string>& winners = matchDetails().winnersList;
    // The list order is the finishing order, so a player reported twice keeps the first place
    // gained.
    if (std::find(winners.begin(), winners.end(), playerId) == winners.end())
        winners.push_back(playerId);
    if (IsFinishingOrderComplete()) ShowWinnerScreen();
    // Applies to games against the computer only: the user has finished, although the other seats
    // may still be playing.
    if (playerId == signedInUserId() && gameMode() == app::GameMode::OFFLINE &&
        services_.hooks.toggleLeaveRoomButton) {
        services_.hooks.toggleLeaveRoomButton(true);
    }
}

bool InGameManager::IsFinishingOrderComplete() const {
    if (isOnlineGame()) return false;
    const app::MatchDetails& details = matchDetails();
    // With four players the third finisher completes the order, with two players the first.
    return static_cast<int>(details.winnersList.size()) >= details.numberOfPlayers - 1;
}

void InGameManager::ShowWinnerScreen() {
    // Later finishers pass through here again; the flag, which isn't reset, allows one request per
    // manager.
    if (winnerScreenRequested_) return;
    winnerScreenRequested_ = true;
    object().startRoutine(WaitAndShowWinnerScreen());
}

platform::Routine InGameManager::WaitAndShowWinnerScreen() {
    co_await platform::wait(kWinnerScreenDelay);
    // Tested after the wait, since the screen may have been opened by other means meanwhile. The
    // winners are also read only now, so players who finish during the delay are included.
    if (services_.hooks.isWinnerScreenOpen && services_.hooks.isWinnerScreenOpen()) co_return;
    if (services_.hooks.showWinnerScreen)
        services_.hooks.showWinnerScreen(matchDetails().winnersList);
}

void InGameManager::StopGame() {
    // Set before the calls below, so whatever they trigger already sees the match as ended.
    isGameEnded = true;
    if (services_.connection) services_.connection->ResetConnection();
    for (PlayerScript* seat : playersScript) {
        if (!seat) continue;
        for (TokenScript* token : seat->tokens) {
            if (token) token->StopGame();
        }
        seat->ResetTurn();
    }
}

void InGameManager::ShowTokenHomeEffect() {
    // A second token home within the effect's time shows it afresh.
    if (homeEffect_) platform::MainLoop::current().stop(homeEffect_);
    homeEffect_ = object().startRoutine(ShowHomeEffects());
}

// If a new effect stops this routine during the wait, the lines that hide the objects don't run;
// the new run shows the same objects and hides them at its own end.
platform::Routine InGameManager::ShowHomeEffects() {
    std::vector<SceneObject*> effects = {parts_.tokenHomeEffect};
    if (ScoresShown(gametype())) {
        effects.push_back(parts_.homeParticle);
        effects.push_back(parts_.plusFiftySix);
        if (parts_.plusFiftySix) {
            // The "+56" text rises into place while it shows ("animate").
            parts_.plusFiftySix->position = plusFiftySixRest_ - platform::Vec2{0, 40};
            // Runs beside the wait below and takes 0.5 of the 2 seconds, so the text rests in
            // place for the remainder.
            parts_.plusFiftySix->startRoutine(platform::moveTo(
                *parts_.plusFiftySix, plusFiftySixRest_, 0.5, platform::Ease::OutQuad));
        }
    }
    for (SceneObject* effect : effects) SetActive(effect, true);
    co_await platform::wait(kHomeEffectSeconds);
    for (SceneObject* effect : effects) SetActive(effect, false);
    // Marks the effect as finished, so ShowTokenHomeEffect doesn't try to stop a routine that has
    // already ended.
    homeEffect_ = 0;
}

rules::BoardState InGameManager::BoardSnapshot() const {
    rules::BoardState board;
    for (std::size_t i = 0; i < playersScript.size(); ++i) {
        // Seat indices match those of playersScript, which lets callers use the rules' answers
        // directly as indices. Removed seats keep the default state.
        if (playersScript[i]) board.seats[i] = playersScript[i]->State();
    }
    return board;
}

}  // namespace ludo::core
