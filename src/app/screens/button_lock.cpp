/*
 * Accepts one tap, then refuses others until a timer on the main loop reopens the lock.
 */
#include "app/screens/button_lock.h"

#include "app/screens/ui_sounds.h"

namespace ludo::app {

ButtonLock::~ButtonLock() {
    cancelPending();
}

void ButtonLock::cancelPending() {
    if (pendingUnlock_ == 0) return;
    // Also reached from the destructor, when the loop may no longer exist.
    if (auto* loop = platform::MainLoop::currentOrNull()) loop->cancel(pendingUnlock_);
    pendingUnlock_ = 0;
}

void ButtonLock::Toggle(bool isLockButtons) {
    // Cancelled first, so an older timer cannot end a newer lock early.
    cancelPending();
    isButtonLock_ = isLockButtons;
    if (!isLockButtons) return;
    pendingUnlock_ = platform::MainLoop::current().after(
        kUnlockDelay,
        [this] {
            pendingUnlock_ = 0;
            isButtonLock_ = false;
        },
        owner_);
}

bool ButtonLock::TakeTap(TapClick click) {
    if (click == TapClick::Always) UiSounds::PlayClick();
    if (isButtonLock_) return false;
    // WhenActing sounds only for an accepted tap; Always has sounded already, even for a refused
    // one.
    if (click == TapClick::WhenActing) UiSounds::PlayClick();
    Toggle(true);
    return true;
}

}  // namespace ludo::app
