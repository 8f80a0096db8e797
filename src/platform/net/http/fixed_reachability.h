#pragma once

#include "platform/net/http/reachability.h"

namespace ludo::platform {

// Test double: the network is there or not, as the test says.
class FixedReachability final : public Reachability {
  public:
    explicit FixedReachability(bool available = true) : available_(available) {}
    void setAvailable(bool available) { available_ = available; }
    bool isInternetAvailable() const override { return available_; }

  private:
    bool available_;
};

}  // namespace ludo::platform
