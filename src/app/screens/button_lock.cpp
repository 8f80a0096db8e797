#include "app/screens/button_lock.h"

namespace ludo::app {

ButtonLock::~ButtonLock() {
    cancelPending();
}

void ButtonLock::cancelPending() {
    if (pendingUnlock_ == 0) return;
    if (auto* loop = platform::MainLoop::currentOrNull()) loop->cancel(pendingUnlock_);
    pendingUnlock_ = 0;
}

void ButtonLock::Toggle(bool isLockButtons) {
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

}  // namespace ludo::app
