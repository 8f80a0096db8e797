#pragma once

#include "platform/media/pcm_clip.h"
#include "platform/media/sounds.h"

namespace ludo::platform::media {

// The app's sounds, made in code: one short clip per effect and a gentle background loop
// that joins end to start without a seam.
class SoundSynth {
  public:
    static PcmClip effect(Sounds sound);
    // The length of `effect(sound)`, known without making it.
    static double effectSeconds(Sounds sound);
    static PcmClip musicLoop();
};

}  // namespace ludo::platform::media
