#pragma once

#include "platform/loop/life_token.h"
#include "platform/loop/main_loop.h"

namespace ludo::app {

// The lock a screen manager puts on its buttons when one acts: set, it unlocks by itself
// after half a second, so two taps within that time run one action.
class ButtonLock {
  public:
    static constexpr double kUnlockDelay = 0.5;

    // The pending unlock ends with `owner`.
    explicit ButtonLock(platform::LifeWatch owner) : owner_(std::move(owner)) {}
    ~ButtonLock();
    ButtonLock(const ButtonLock&) = delete;
    ButtonLock& operator=(const ButtonLock&) = delete;

    // Cancels a pending unlock; locking schedules a new one.
    void Toggle(bool isLockButtons);
    void Unlock() { Toggle(false); }
    bool IsLocked() const { return isButtonLock_; }
    // When a tap clicks: only when it acts (the menu, every back key), or also while
    // the buttons are locked (the match's buttons).
    enum class TapClick { WhenActing, Always };

    // The start of every button action and back key: false while locked; otherwise
    // locks and answers true. The click plays as `click` says.
    bool TakeTap(TapClick click = TapClick::WhenActing);

  private:
    void cancelPending();

    platform::LifeWatch owner_;
    bool isButtonLock_ = false;
    platform::TimerId pendingUnlock_ = 0;
};

}  // namespace ludo::app
