/*
 * Builds the summary form of the result screen and fills it once the match is over. Build creates
 * a panel for each kind of match in the same place on the card, hands their pointers to the script
 * and then starts the screen. ShowPlayersDetails decides who won, counts the match, shows the
 * panel that fits the game mode, and finally reports and uploads the result. Labels are found
 * again by child name, so the names used in Build and in the show methods must stay equal.
 */
#include "match_ui/winning_screen_manager.h"

#include <string>

#include "app/controller/global_game_manager.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "match_ui/match_control.h"
#include "match_ui/match_result.h"
#include "match_ui/result_screen_layout.h"
#include "platform/media/ui_sprites.h"

namespace ludo::match_ui {

using app::GameMode;
using app::ScreenLayout;
using app::UiStyle;
namespace sprites = platform::media::sprites;

namespace {
constexpr float kHeadingY = ResultScreenLayout::kCardHeight / 2 - UiStyle::margin - 50;
constexpr float kPanelHeight = 960;
// The panel's top edge lies 200 below the heading's centre; half the height is taken off as well
// because a position is the centre of an object.
constexpr float kPanelY = kHeadingY - 200 - kPanelHeight / 2;
constexpr float kPanelWidth = UiStyle::cardWidth - 2 * UiStyle::margin;

// All the mode panels get this same rectangle and would overlap, which is why showOnly leaves just
// one of them active.
platform::SceneObject& modePanel(platform::SceneObject& card, std::string name) {
    platform::SceneObject& panel = card.addChild(std::move(name));
    panel.position = {0, kPanelY};
    panel.size = {kPanelWidth, kPanelHeight};
    return panel;
}

// The boxes are 320 wide, so centres at -190 and 190 leave a space of 60 between them, from -30 to
// 30.
void addCounters(platform::SceneObject& panel, float y) {
    ResultScreenLayout::Counter(panel, "Wins", "Wins", {-190, y});
    ResultScreenLayout::Counter(panel, "Lose", "Lose", {190, y});
}

// The panel must have been through addCounters, which creates the two paths looked up here.
void showCounters(platform::SceneObject& panel, int wins, int losses) {
    panel.find("Wins/Text")->setLabel(std::to_string(wins));
    panel.find("Lose/Text")->setLabel(std::to_string(losses));
}
}  // namespace

WinningScreenManager& WinningScreenManager::Build(platform::SceneObject& screen,
                                                  ResultScreen::Context context) {
    platform::SceneObject& card = ResultScreenLayout::Frame(screen, context);
    WinningScreenManager& script = screen.addBehaviour<WinningScreenManager>();
    script.headingText =
        &ScreenLayout::Label(card, "HeadingText", "", {0, kHeadingY}, {800, 100}, UiStyle::heading);
    script.messageText = &ScreenLayout::Label(card, "MessageText", "", {0, kHeadingY - 110},
                                              {800, 80}, UiStyle::title);

    platform::SceneObject& offline = modePanel(card, "OfflineModeScreen");
    for (int i = 0; i < 4; ++i) {
        // The centres run 380, 210, 40 and -130; with rows 146 high, a step of 170 leaves 24
        // between them.
        const float y = kPanelHeight / 2 - 100 - i * 170.0f;
        platform::SceneObject& row =
            ScreenLayout::Panel(offline, "Row" + std::to_string(i), {0, y}, {kPanelWidth, 146});
        // RankText counts places from zero, so row 0 reads "1st" and row 3 "4th". The rank is
        // fixed to its row; showOffline later sets only the name and the visibility.
        ScreenLayout::Label(row, "Rank", MatchResult::RankText(i), {-kPanelWidth / 2 + 90, 0},
                            {140, 120}, UiStyle::title)
            .text->color = UiStyle::primaryButton;
        ScreenLayout::Label(row, "Name", "", {60, 0}, {kPanelWidth - 260, 120}, UiStyle::body)
            .text->align = platform::TextAlign::Left;
        script.playersRecord[i] = &row;
    }

    platform::SceneObject& tournament = modePanel(card, "TournamentModeScreen");
    ScreenLayout::Label(tournament, "Message", "", {0, kPanelHeight / 2 - 150}, {kPanelWidth, 240},
                        UiStyle::body);
    addCounters(tournament, -40);

    platform::SceneObject& online = modePanel(card, "OnlineModeScreen");
    platform::SceneObject& profile = online.addChild("Profile");
    profile.position = {0, kPanelHeight / 2 - 260};
    profile.size = {kPanelWidth, 500};
    ScreenLayout::Image(profile, "Crwon", sprites::kIconPrize, {0, 200}, {120, 120});
    platform::SceneObject& mask =
        ScreenLayout::Image(profile, "Mask", sprites::kPanel, {0, 40}, {220, 220});
    ScreenLayout::Image(mask, "Photo", sprites::kDefaultAvatar, {0, 0}, {200, 200});
    ScreenLayout::Label(profile, "Name", "", {0, -120}, {kPanelWidth, 70}, UiStyle::title);
    ScreenLayout::Label(profile, "Coins", "", {0, -200}, {kPanelWidth, 70}, UiStyle::title)
        .text->color = UiStyle::primaryButton;
    addCounters(online, -300);

    script.offlineModeScreen = &offline;
    script.tournamentModeScreen = &tournament;
    script.onlineModeScreen = &online;
    // This has to come last: ShowPlayersDetails works through the label, row and panel pointers
    // set above, which are null until then. StartScreen fills the screen before it stops the
    // match.
    MatchResult::StartScreen([&script] { script.ShowPlayersDetails(); });
    return script;
}

// The comparison is by pointer, so the argument must be one of the three panels; null would hide
// them all.
void WinningScreenManager::showOnly(platform::SceneObject* panel) {
    for (platform::SceneObject* each :
         {onlineModeScreen, offlineModeScreen, tournamentModeScreen}) {
        each->setActive(each == panel);
    }
}

// Each call adds a win or a loss to the user's record, so it must run once per match. Without a
// global controller it returns before anything is counted or shown.
void WinningScreenManager::ShowPlayersDetails() {
    app::GlobalGameManager* controller = app::GlobalGameManager::instance;
    if (!controller) return;
    const app::MatchDetails& match = controller->GetMatchDetails();
    const bool won = MatchResult::IsWinner(match, controller->GetPlayerPersonalDetails().userId);
    // A reference, not a copy: the change has to land in the controller's own record, which Upload
    // sends at the end.
    app::PlayerProgressData& progress = controller->playerProgressData;
    // Counting comes before the two reads below, so the totals shown include this match: a user
    // with 4 wins who wins again sees 5.
    MatchResult::AddToCounters(progress, match.gameMode, match.isQuickMode, won);
    const int wins = MatchResult::Wins(progress, match.gameMode, match.isQuickMode);
    const int losses = MatchResult::Losses(progress, match.gameMode, match.isQuickMode);
    switch (match.gameMode) {
        case GameMode::OFFLINE:
        case GameMode::LOCAL_PLAYER:
            showOffline(won);
            break;
        case GameMode::TOURNAMENT:
            showTournament(won, wins, losses);
            break;
        case GameMode::ONLINE:
        case GameMode::PlAY_WITH_FRIENDS:
            showOnline(won, wins, losses);
            break;
    }
    MatchResult::LogAnalytics(match.gameMode, won);
    MatchResult::Upload(*controller);
}

// Relies on the caller's check that the global controller exists. Offline and local matches show
// no counters, though the match has been counted by then.
void WinningScreenManager::showOffline(bool won) {
    showOnly(offlineModeScreen);
    messageText->setLabel(won ? "You win" : "You Lose");
    headingText->setLabel(won ? "Congratulations" : "Better Luck");
    const auto& winners = app::GlobalGameManager::instance->GetMatchDetails().winnersList;
    const MatchControl* match = MatchControl::current();
    // Row i belongs to finisher i. A row is hidden when the list is shorter, when there is no
    // current match or when the player has no seat; with two seated finishers, rows 2 and 3
    // disappear. Finishers beyond the fourth are not listed.
    for (std::size_t i = 0; i < playersRecord.size(); ++i) {
        const auto seat =
            match && i < winners.size() ? match->GetPlayerObject(winners[i]) : std::nullopt;
        playersRecord[i]->setActive(seat.has_value());
        if (seat) playersRecord[i]->find("Name")->setLabel(seat->userName);
    }
}

void WinningScreenManager::showTournament(bool won, int wins, int losses) {
    showOnly(tournamentModeScreen);
    headingText->setLabel(won ? "Congratulations!" : "Better Luck!");
    messageText->setLabel(won ? "You win" : "You Lose");
    tournamentModeScreen->find("Message")->setLabel(
        won ? "You won this round. Go ahed in same contest and check status."
            : "You lost this round. Better luck in next tournament.");
    showCounters(*tournamentModeScreen, wins, losses);
}

void WinningScreenManager::showOnline(bool won, int wins, int losses) {
    showOnly(onlineModeScreen);
    const app::GlobalGameManager& controller = *app::GlobalGameManager::instance;
    const app::MatchDetails& match = controller.matchDetails;
    messageText->setLabel(won ? "You win" : "You Lose");
    headingText->setLabel(won ? "Congratulations" : "Better Luck");
    platform::SceneObject& profile = *onlineModeScreen->find("Profile");
    profile.find("Crwon")->setActive(won);
    // The amounts are joined as text, without arithmetic: a loser with an entry amount of "100"
    // sees "-100", a winner sees the prize after a plus sign.
    profile.find("Coins")->setLabel(won ? "+" + match.winnigAmount : "-" + match.entryAmount);
    // With no profile picture loaded, the default avatar placed by Build stays.
    if (!app::GlobalGameManager::userProfileSprite.empty()) {
        profile.find("Mask/Photo")->picture->show(app::GlobalGameManager::userProfileSprite);
    }
    profile.find("Name")->setLabel(controller.playerPersonalDetails.userName);
    showCounters(*onlineModeScreen, wins, losses);
}

}  // namespace ludo::match_ui
