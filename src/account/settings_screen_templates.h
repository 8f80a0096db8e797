#pragma once

#include <string>

namespace ludo::account {

// Registers the menu's "Settings" (theme settings, with the account settings panel) and
// "Support" screens.
class SettingsScreenTemplates {
  public:
    SettingsScreenTemplates() = delete;
    // `clientVersion` must outlive the registry's use of it.
    static void Register(const std::string& clientVersion);
};

}  // namespace ludo::account
