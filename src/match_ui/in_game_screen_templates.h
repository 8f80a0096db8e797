#pragma once

#include "match_ui/winner_screen_form.h"

namespace ludo::match_ui {

// Registers the templates of the screens over the board, each under
// `InGameUiManager::TemplateName`. Screens whose content other parts build (search,
// private room, waiting tables, chat, gifts) get a plain laid-out screen that opens and
// closes, unless a template of that name is registered already.
class InGameScreenTemplates {
  public:
    InGameScreenTemplates() = delete;
    static void Register(WinnerScreenForm winnerScreenForm = WinnerScreenForm::RankedList);
};

}  // namespace ludo::match_ui
