#pragma once

namespace ludo::platform {

// Whether the device has any network at all. Requests check it before they start.
class Reachability {
  public:
    virtual ~Reachability() = default;
    virtual bool isInternetAvailable() const = 0;
};

}  // namespace ludo::platform
