#pragma once

#include <string_view>

namespace ludo::platform {

// Run-time permissions of the device. A name the platform does not know is simply
// reported as not granted.
class Permissions {
  public:
    virtual ~Permissions() = default;
    virtual bool isGranted(std::string_view permission) const = 0;
    // Asks the user; the answer arrives later, when the application regains focus.
    virtual void request(std::string_view permission) = 0;
};

// The desktop has no permission dialogs: everything the client asks for is granted.
class DesktopPermissions final : public Permissions {
  public:
    bool isGranted(std::string_view) const override { return true; }
    void request(std::string_view) override {}
};

}  // namespace ludo::platform
