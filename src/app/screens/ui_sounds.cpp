#include "app/screens/ui_sounds.h"

namespace ludo::app {

void UiSounds::PlayClick() {
    if (service_.playClick) service_.playClick();
}

void UiSounds::UpdateSounds(bool ingame) {
    if (service_.updateSounds) service_.updateSounds(ingame);
}

void UiSounds::SetVibrate(bool isVibrate) {
    if (service_.setVibrate) service_.setVibrate(isVibrate);
}

}  // namespace ludo::app
