/*
 * Checks the synthesized sounds and the mixer that plays them. The synth tests work on the clips
 * alone, measuring length, loudness and, for the music, the join at the loop point and the bytes
 * of its WAV form. The mixer tests choose the audio driver through an environment variable, so it
 * has to be set before a mixer is built: once with a driver that opens, once with a name that does
 * not.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/log/log.h"
#include "platform/media/haptic_vibrator.h"
#include "platform/media/mixer_audio.h"
#include "platform/media/sound_synth.h"

namespace ludo::platform::media {
namespace {

// Widening to int before taking the absolute value matters for the lowest sample: -32768 becomes
// 32768, which does not fit in 16 bits.
int peak(const PcmClip& clip) {
    int best = 0;
    for (std::int16_t s : clip.samples) best = std::max(best, std::abs(static_cast<int>(s)));
    return best;
}

TEST(SoundSynth, EveryEffectIsAShortAudibleClip) {
    for (int i = 0; i < kSoundsCount; ++i) {
        const PcmClip clip = SoundSynth::effect(static_cast<Sounds>(i));
        EXPECT_GT(clip.seconds(), 0.04) << soundName(static_cast<Sounds>(i));
        EXPECT_LT(clip.seconds(), 1.5) << soundName(static_cast<Sounds>(i));
        EXPECT_GT(peak(clip), 4000) << soundName(static_cast<Sounds>(i));
        // Lengths are known before a clip is made, so nothing is synthesized at start-up.
        EXPECT_EQ(SoundSynth::effectSeconds(static_cast<Sounds>(i)), clip.seconds())
            << soundName(static_cast<Sounds>(i));
    }
    // The dice rattles longer than a click; the win chime is the longest.
    EXPECT_GT(SoundSynth::effect(Sounds::Dice).seconds(),
              SoundSynth::effect(Sounds::Click).seconds());
}

TEST(SoundSynth, TheMusicLoopJoinsEndToStartWithoutAClick) {
    const PcmClip music = SoundSynth::musicLoop();
    EXPECT_NEAR(music.seconds(), 19.2, 0.01);
    EXPECT_GT(peak(music), 8000);
    // The step from the last sample to the first is no bigger than the loop's usual steps.
    int largestStep = 0;
    // Comparing samples two apart, from even indexes only, stays within one channel of interleaved
    // data; neighbouring samples would compare two channels instead.
    for (std::size_t i = 2; i < music.samples.size(); i += 2) {
        largestStep = std::max(largestStep, std::abs(music.samples[i] - music.samples[i - 2]));
    }
    // The same channel again: the front sample is index 0, so its partner is the last even index,
    // size - 2.
    const int seam = std::abs(music.samples.front() - music.samples[music.samples.size() - 2]);
    EXPECT_LE(seam, largestStep);
    const std::vector<std::uint8_t> wav = music.wav();
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    // A 44-byte header, then two bytes for each 16-bit sample.
    EXPECT_EQ(wav.size(), 44 + music.samples.size() * 2);
}

TEST(MixerAudio, PlaysThroughAnAudioDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    MixerAudio audio(true);
    ASSERT_TRUE(audio.audible());
    const int voice = audio.startEffect(Sounds::Dice);
    EXPECT_GT(voice, 0);
    // Many at once: the mixer grows its channels rather than dropping sounds.
    for (int i = 0; i < 40; ++i) EXPECT_GT(audio.startEffect(Sounds::TokenMove), voice);
    audio.stopEffect(voice);
    audio.playMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(MixerAudio, WithoutADeviceItIsSilentAndKeepsTheBookkeeping) {
    log::setLevel(log::Level::Off);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    MixerAudio audio(true);
    EXPECT_FALSE(audio.audible());
    MixerAudio headless(false);
    for (MixerAudio* output : {&audio, &headless}) {
        EXPECT_NEAR(output->clipLength(Sounds::Dice), SoundSynth::effect(Sounds::Dice).seconds(),
                    1e-9);
        // -1 stands for no voice, and the next line hands it back to show that stopping it is
        // harmless, so callers need no check of their own.
        EXPECT_EQ(output->startEffect(Sounds::Click), -1);
        output->stopEffect(-1);
        output->playMusic();
        // Music counts as playing once asked for, even with no device to hear it on.
        EXPECT_TRUE(output->isMusicPlaying());
        output->stopMusic();
    }
    HapticVibrator none(false);
    EXPECT_FALSE(none.available());
    none.vibrate();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace ludo::platform::media
