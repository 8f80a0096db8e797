/*
 * Fills the template registry with a builder for each in-game screen, under the name
 * InGameUiManager gives it. The builders run later, on the scene object of the screen being made.
 * Screens with behaviour of their own come first, and plain ones with a title and one line then
 * fill the names still free. Close actions go through closeScreen to the live InGameUiManager.
 */
#include "match_ui/in_game_screen_templates.h"

#include <string>

#include "app/screens/message_script.h"
#include "app/screens/screen_base.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "match_ui/in_game_ui_manager.h"
#include "match_ui/setings_in_game.h"
#include "match_ui/winning_screen_manager.h"
#include "match_ui/zendari/winner_screen_manager.h"
#include "platform/media/ui_sprites.h"
#include "platform/scene/template_registry.h"

namespace ludo::match_ui {

using app::InGameScreens;
using app::ScreenLayout;
using app::UiStyle;

namespace {
// Looks the manager up when the screen closes, not when its template was registered, and does
// nothing if there is none by then.
void closeScreen(InGameScreens screen) {
    if (InGameUiManager::instance) InGameUiManager::instance->DestroyOldScreen(screen);
}

// The connection notice: its text is the one it was opened with.
class SocketMessageScript : public platform::Behaviour,
                            public app::OpenedWith<app::SocketMessageOpening> {
  public:
    // The label must live as long as this behaviour; it is a child of the same screen.
    explicit SocketMessageScript(platform::SceneObject& text) : text_(text) {}
    void OnOpening(const app::SocketMessageOpening& opening) override {
        text_.setLabel(opening.text);
    }

  private:
    platform::SceneObject& text_;
};

void buildSocketMessage(platform::SceneObject& screen) {
    screen.position = {0, 200};
    screen.size = {UiStyle::cardWidth, 240};
    screen.picture.emplace();
    screen.picture->sprite = platform::media::sprites::kPopup;
    // Built empty, because the text is known only when OnOpening runs.
    platform::SceneObject& text = ScreenLayout::Label(
        screen, "Text", "", {0, 0}, {UiStyle::cardWidth - 2 * UiStyle::margin, 200}, UiStyle::body);
    screen.addBehaviour<SocketMessageScript>(text);
}

// One plain screen; the strings are literals, so copies of a row can keep the pointers.
struct Placeholder {
    InGameScreens screen;
    const char* title;
    const char* line;
};

const Placeholder kPlaceholders[] = {
    {InGameScreens::SearchingScreen, "Searching", "Searching for players..."},
    {InGameScreens::Gift, "Gifts", "Choose a gift to send"},
    {InGameScreens::Chat, "Chat", "Type a message to send"},
    {InGameScreens::pending, "Waiting Tables", "Private tables waiting for players"},
    {InGameScreens::PlayWithFriends, "Play With Friends", "Create or join a private room"},
};
}  // namespace

void InGameScreenTemplates::Register(WinnerScreenForm winnerScreenForm) {
    auto& registry = platform::TemplateRegistry::instance();
    registry.add(InGameUiManager::TemplateName(InGameScreens::SocketMessage), buildSocketMessage);
    registry.add(InGameUiManager::TemplateName(InGameScreens::LoadingScreen),
                 ScreenLayout::WaitingScreen);
    for (InGameScreens popUp : {InGameScreens::Message, InGameScreens::JoinRequest_msg}) {
        // The loop variable is captured by value, since the builder runs after the loop has ended.
        registry.add(InGameUiManager::TemplateName(popUp), [popUp](platform::SceneObject& screen) {
            app::MessageScript::Build(screen, [popUp] { closeScreen(popUp); });
        });
    }
    registry.add(InGameUiManager::TemplateName(InGameScreens::Settings),
                 app::ScreenTemplate<InGameUiManager, SetingsInGame>());
    // Both forms register under the same name, so whoever opens WinnerScreen need not know which
    // was chosen.
    if (winnerScreenForm == WinnerScreenForm::Summary) {
        registry.add(InGameUiManager::TemplateName(InGameScreens::WinnerScreen),
                     app::ScreenTemplate<InGameUiManager, WinningScreenManager>());
    } else {
        registry.add(InGameUiManager::TemplateName(InGameScreens::WinnerScreen),
                     app::ScreenTemplate<InGameUiManager, zendari::WinnerScreenManager>());
    }
    for (const Placeholder& placeholder : kPlaceholders) {
        const std::string name = InGameUiManager::TemplateName(placeholder.screen);
        // A template already registered under this name wins, so a fuller version of one of these
        // screens has to be added before Register is called.
        if (registry.has(name)) continue;
        registry.add(name, [placeholder](platform::SceneObject& screen) {
            ScreenLayout::PlainScreen(screen, placeholder.title,
                                      [screen = placeholder.screen] { closeScreen(screen); });
            ScreenLayout::Label(screen, "Line", placeholder.line, {0, 0},
                                {UiStyle::contentWidth, 200}, UiStyle::body);
        });
    }
}

}  // namespace ludo::match_ui
