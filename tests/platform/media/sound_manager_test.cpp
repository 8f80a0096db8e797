/*
 * Tests the rules of `SoundManager` against a fake audio output and a fake vibrator that only
 * record what they are told. `Service` wires these to a `MainLoop` in virtual time, so a clip's
 * end is reached by running the loop. Two parameterised suites hold the rule tables for effects
 * and for music, and the remaining tests cover clip lifetimes, restarts and switches changed on
 * the fly.
 */
#include "platform/media/sound_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"

namespace ludo::platform::media {
namespace {

struct FakeAudio : AudioOutput {
    // Effects in the order they were started; voices are handed out from 1 in that same order, so
    // the first entry here is voice 1.
    std::vector<Sounds> started;
    std::vector<int> stopped;
    bool playing = false;
    int musicStarts = 0;
    int nextVoice = 1;

    // Gives each sound its own length, so a test can tell which clip has run out: the sound with
    // value 5 lasts 0.1 + 0.05 × 5 = 0.35 s.
    double clipLength(Sounds sound) const override { return 0.1 + 0.05 * static_cast<int>(sound); }
    int startEffect(Sounds sound) override {
        started.push_back(sound);
        return nextVoice++;
    }
    void stopEffect(int voice) override { stopped.push_back(voice); }
    bool isMusicPlaying() const override { return playing; }
    void playMusic() override {
        playing = true;
        ++musicStarts;
    }
    void stopMusic() override { playing = false; }
};

struct CountingVibrator : Vibrator {
    int buzzes = 0;
    void vibrate() override { ++buzzes; }
};

// The members above `sound` are handed to it by reference, so they have to be declared before it:
// they are then built first and destroyed last.
struct Service {
    MainLoop loop;
    FakeAudio audio;
    CountingVibrator vibrator;
    SoundSwitches switches;
    // Returns the switches as they are at the time of the call, so a test can change them later
    // without telling the manager. The lambda holds `this`, so a `Service` must stay where it was
    // built.
    SoundManager sound{loop, audio, vibrator, [this] { return switches; }};

    explicit Service(SoundSwitches initial) : switches(initial) {
        log::setLevel(log::Level::Off);
        sound.SetVibrate(initial.vibration);
        // Already starts the music when it is switched on, so a test may begin with one music
        // start on record.
        sound.Start();
    }
};

// The sound and the two switches go in; `plays` and `buzzes` are what should come out.
struct EffectCase {
    Sounds sound;
    bool sfx;
    bool vibrate;
    bool plays;
    bool buzzes;
};

class PlaySoundRules : public ::testing::TestWithParam<EffectCase> {};

TEST_P(PlaySoundRules, PlaysWhenEffectsAreOnAndVibratesForKillDiceAndTurn) {
    const EffectCase& c = GetParam();
    // The switches are music, effects and vibration, in that order. Music is off here so that only
    // the effect is at work.
    Service service({false, c.sfx, c.vibrate});
    service.sound.PlaySound(c.sound);
    EXPECT_EQ(service.audio.started.size(), c.plays ? 1u : 0u);
    EXPECT_EQ(service.vibrator.buzzes, c.buzzes ? 1 : 0);
}

// The two outcomes are independent: a turn with effects off only buzzes, a click with both
// switches on only plays, and a kill with both on does both.
INSTANTIATE_TEST_SUITE_P(
    Effects, PlaySoundRules,
    ::testing::Values(EffectCase{Sounds::Click, true, true, true, false},
                      EffectCase{Sounds::Dice, false, true, false, true},  // effects off still buzz
                      EffectCase{Sounds::Dice, true, false, true, false},
                      EffectCase{Sounds::TokenKill, true, true, true, true},
                      EffectCase{Sounds::Turn, false, true, false, true},
                      EffectCase{Sounds::TokenMove, false, false, false, false},
                      EffectCase{Sounds::collectbet, true, true, true, false},
                      EffectCase{Sounds::tokenfromhome, true, false, true, false}));

TEST(SoundManager, EachCopyIsDiscardedWhenItsClipHasPlayed) {
    Service service({false, true, false});
    EXPECT_FLOAT_EQ(service.sound.soundLength[static_cast<int>(Sounds::Dice)], 0.35f);
    service.sound.PlaySound(Sounds::Dice);
    service.sound.PlaySound(Sounds::Click);
    EXPECT_EQ(service.sound.liveCopies(), 2);
    // Click was started second and is voice 2, but it is the shorter clip, so it is the first to
    // be stopped.
    service.loop.runFor(0.12);  // Click lasts 0.1 s
    EXPECT_EQ(service.sound.liveCopies(), 1);
    EXPECT_EQ(service.audio.stopped, std::vector<int>{2});
    // Brings the total to 0.36 s, just past the 0.35 s of the dice clip.
    service.loop.runFor(0.24);
    EXPECT_EQ(service.sound.liveCopies(), 0);
    EXPECT_EQ(service.audio.stopped, (std::vector<int>{2, 1}));
}

struct MusicCase {
    bool musicOn;
    bool ingame;
    bool playingBefore;
    bool playingAfter;
};

class MusicRules : public ::testing::TestWithParam<MusicCase> {};

TEST_P(MusicRules, MenuScreensPlayTheMusicWhenItIsOnMatchScreensStopIt) {
    const MusicCase& c = GetParam();
    Service service({c.musicOn, true, false});
    // Set directly, to replace whatever `Start` left behind without counting as a start.
    service.audio.playing = c.playingBefore;
    // Taken as a baseline because `Start` may already have counted one.
    const int startsBefore = service.audio.musicStarts;
    service.sound.UpdateSounds(c.ingame);
    EXPECT_EQ(service.audio.playing, c.playingAfter);
    // Music that already plays goes on; it is never restarted.
    EXPECT_EQ(service.audio.musicStarts - startsBefore, c.playingAfter && !c.playingBefore ? 1 : 0);
}

// The columns are music on, in a match, playing before, playing after. With music on in a menu
// both rows end up playing, but only the one that was silent before may count a new start.
INSTANTIATE_TEST_SUITE_P(
    Switches, MusicRules,
    ::testing::Values(MusicCase{true, false, false, true}, MusicCase{true, false, true, true},
                      MusicCase{true, true, true, false}, MusicCase{true, true, false, false},
                      MusicCase{false, false, true, false}, MusicCase{false, false, false, false}));

TEST(SoundManager, StartRestartsTheMusicOnlyWhenMusicIsOn) {
    Service on({true, true, false});
    EXPECT_TRUE(on.audio.playing);
    EXPECT_EQ(on.audio.musicStarts, 1);
    // A second `Start` begins the music again even though it is already playing, unlike
    // `UpdateSounds`, which leaves running music alone.
    on.sound.Start();
    EXPECT_EQ(on.audio.musicStarts, 2) << "from its beginning";
    Service off({false, true, false});
    EXPECT_FALSE(off.audio.playing);
    off.sound.PlaybgSound();
    EXPECT_FALSE(off.audio.playing);
}

TEST(SoundManager, SwitchChangesApplyAtOnce) {
    Service service({true, true, false});
    // Silences the music that `Start` began, so that whatever plays later can only come from
    // `PlaybgSound`.
    service.sound.StopbgSound();
    service.switches.isMusicOn = false;
    service.sound.PlaybgSound();
    EXPECT_FALSE(service.audio.playing);
    service.switches.isMusicOn = true;
    service.sound.PlaybgSound();
    EXPECT_TRUE(service.audio.playing);
    service.switches.isSfxOn = false;
    service.sound.PlaySound(Sounds::Click);
    EXPECT_TRUE(service.audio.started.empty());
    // Vibration is turned on through this setter, while the music and effects switches above are
    // simply changed in place.
    service.sound.SetVibrate(true);
    service.sound.Vibrate();
    EXPECT_EQ(service.vibrator.buzzes, 1);
    // Other tests create managers of their own, so the static pointer has to refer to the one that
    // is alive now.
    EXPECT_EQ(SoundManager::instance, &service.sound);
}

}  // namespace
}  // namespace ludo::platform::media
