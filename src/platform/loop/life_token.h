#pragma once

#include <memory>

namespace ludo::platform {

// Marks the lifetime of an owner (a scene object, a screen, a service). Timers, routines,
// tweens and network callbacks hold a `LifeWatch` and do nothing once the owner is gone.
class LifeWatch {
  public:
    // A watch of nothing: always alive (for work that has no owner).
    LifeWatch() = default;
    bool alive() const { return !bound_ || !alive_.expired(); }

  private:
    friend class LifeToken;
    explicit LifeWatch(std::weak_ptr<void> alive) : alive_(std::move(alive)), bound_(true) {}
    std::weak_ptr<void> alive_;
    bool bound_ = false;
};

class LifeToken {
  public:
    LifeToken() : alive_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    LifeWatch watch() const { return LifeWatch(alive_); }
    // Ends the lifetime early (before the owner's destructor runs).
    void end() { alive_.reset(); }

  private:
    std::shared_ptr<void> alive_;
};

}  // namespace ludo::platform
