#pragma once

#include "platform/media/sounds.h"

namespace ludo::platform::media {

// Where the sound service's clips and music go: the mixer, or a test's recorder.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // Seconds that the effect's clip lasts.
    virtual double clipLength(Sounds sound) const = 0;
    // Starts a copy of the effect; the copy's voice id, or -1 when nothing sounds.
    virtual int startEffect(Sounds sound) = 0;
    // Stops that copy if it still sounds.
    virtual void stopEffect(int voice) = 0;

    virtual bool isMusicPlaying() const = 0;
    // Plays the background loop from its beginning.
    virtual void playMusic() = 0;
    virtual void stopMusic() = 0;
};

}  // namespace ludo::platform::media
