/*
 * Adds two entries to the shared template registry, each tying a screen's name to a ScreenTemplate
 * of its controller type and its script type.
 */
#include "online/rooms/room_screen_templates.h"

#include <string>

#include "app/screens/in_game_screens.h"
#include "app/screens/main_menu_screens.h"
#include "match_ui/in_game_ui_manager.h"
#include "online/rooms/player_selection_script.h"
#include "online/rooms/searching_screen_manager.h"
#include "platform/scene/template_registry.h"

namespace ludo::online {

void RoomScreenTemplates::Register() {
    auto& registry = platform::TemplateRegistry::instance();
    // Both keys come from the name helpers of the screen enums, not from literals, so a name
    // changed there carries over here.
    registry.add(std::string(app::MainMenuScreensName(app::MainMenuScreens::ColorSelection)),
                 app::ScreenTemplate<app::MainMenuController, PlayerSelectionScript>());
    registry.add(match_ui::InGameUiManager::TemplateName(app::InGameScreens::SearchingScreen),
                 app::ScreenTemplate<match_ui::InGameUiManager, SearchingScreenManager>());
}

}  // namespace ludo::online
