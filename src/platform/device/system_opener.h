#pragma once

#include <string_view>

namespace ludo::platform {

// Opens a web address outside the client (the desktop's default browser).
class SystemOpener {
  public:
    virtual ~SystemOpener() = default;
    // Only http and https addresses are opened; false when refused or it failed to start.
    virtual bool openUrl(std::string_view url) = 0;
};

// Runs the desktop's `xdg-open` with the address as its only argument (no shell).
class DesktopOpener final : public SystemOpener {
  public:
    bool openUrl(std::string_view url) override;
};

// Whether an address may be handed to a browser: http or https with a host, no control
// characters.
bool isOpenableUrl(std::string_view url);

}  // namespace ludo::platform
