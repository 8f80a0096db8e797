/*
 * Passes the screens' sound requests on to the shared sound manager, testing its instance pointer
 * on each call because the manager may not exist at that moment.
 */
#include "app/screens/ui_sounds.h"

#include "platform/media/sound_manager.h"

namespace ludo::app {

using platform::media::SoundManager;

void UiSounds::PlayClick() {
    if (SoundManager::instance) SoundManager::instance->PlaySound(platform::media::Sounds::Click);
}

void UiSounds::UpdateSounds(bool ingame) {
    if (SoundManager::instance) SoundManager::instance->UpdateSounds(ingame);
}

void UiSounds::SetVibrate(bool isVibrate) {
    if (SoundManager::instance) SoundManager::instance->SetVibrate(isVibrate);
}

}  // namespace ludo::app
