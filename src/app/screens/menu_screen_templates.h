#pragma once

namespace ludo::app {

// Registers the menu screens this folder builds: the pop-up ("Message") and the two
// waiting screens ("LoadingScreen", "FetchingData").
class MenuScreenTemplates {
  public:
    MenuScreenTemplates() = delete;
    static void Register();
};

}  // namespace ludo::app
