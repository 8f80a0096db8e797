/*
 * Synthesises the sounds as PCM by adding decaying sine tones and noise into a float buffer. A
 * recipe gives an effect its length, gain and compose function; the compose function lays voices
 * into a Track, and toClip squeezes the sum into 16-bit samples. The music loop takes the same
 * path with a wrapping Track, so tails that pass its end sound at its start. Voices are functions
 * of the time since their own start, and some carry state from sample to sample, so Track::add
 * must call them in time order.
 */
#include "platform/media/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace ludo::platform::media {

namespace {
constexpr double kRate = PcmClip::kRate;
constexpr double kTau = 2 * std::numbers::pi;

// sin(2π·cycles) from a table: the music loop needs millions of them.
double sine(double cycles) {
    // Built on first use. The extra entry at 4096 gives the interpolation below a right-hand
    // neighbour when index is 4095.
    static const std::vector<double> table = [] {
        std::vector<double> values(4097);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = std::sin(kTau * static_cast<double>(i) / 4096.0);
        return values;
    }();
    // Whole turns are dropped and the rest is scaled to table steps: 2.25 cycles leave 0.25, which
    // is entry 1024, where the sine is 1.
    const double turn = (cycles - std::floor(cycles)) * 4096.0;
    const auto index = static_cast<std::size_t>(turn);
    const double part = turn - static_cast<double>(index);
    return table[index] + (table[index + 1] - table[index]) * part;
}

// e^-x for x ≥ 0 from a table (0 past 16): envelopes take one per sample.
double fade(double x) {
    // 8192 steps cover 0 to 16, hence 512 entries per unit of x, plus one closing entry for
    // interpolation.
    static const std::vector<double> table = [] {
        std::vector<double> values(8193);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = std::exp(-16.0 * static_cast<double>(i) / 8192.0);
        return values;
    }();
    if (x <= 0) return 1;
    if (x >= 16) return 0;
    // x is below 16 here, so index is at most 8191 and index + 1 stays inside the table. For x = 1
    // the entry is 512, which holds e^-1.
    const double at = x * 512.0;
    const auto index = static_cast<std::size_t>(at);
    const double part = at - static_cast<double>(index);
    return table[index] + (table[index + 1] - table[index]) * part;
}

// Equal temperament: note 69 is 440 Hz and each 12 notes double the frequency, so 81 gives 880 Hz.
// Fractions of a note work too.
double midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

// A mono buffer that notes are added into; `wrap` makes writes past the end come round
// to the start (for the music loop).
struct Track {
    std::vector<float> samples;
    bool wrap = false;

    explicit Track(double seconds, bool wraps = false)
        : samples(sampleCount(seconds)), wrap(wraps) {}

    static std::size_t sampleCount(double seconds) {
        // The fraction of a sample is cut off. effectSeconds uses this same count, so its answer
        // matches the clip that is really made.
        return static_cast<std::size_t>(seconds * kRate);
    }

    // Adds a voice on top of what the track already holds. The voice is taken by value and called
    // once per sample with times rising from 0, which stateful voices such as glide depend on. The
    // start must not be negative, since only the far end of the buffer is handled.
    template <typename Voice>
    void add(double start, double length, Voice voice) {
        const auto first = static_cast<long>(start * kRate);
        const auto count = static_cast<long>(length * kRate);
        const auto size = static_cast<long>(samples.size());
        for (long i = 0; i < count; ++i) {
            long at = first + i;
            if (wrap) {
                at %= size;
            } else if (at >= size) {
                // Without wrap the rest of the note is dropped, so a recipe's length has to cover
                // its last tail or the sound is cut short.
                break;
            }
            samples[static_cast<std::size_t>(at)] +=
                static_cast<float>(voice(static_cast<double>(i) / kRate));
        }
    }

    // Each mono sample is written twice, as left and right of an interleaved stereo clip. tanh
    // keeps the result between -1 and 1 however many notes overlap, so the scaled value fits 16
    // bits: a sum of 1.0 at gain 0.9 gives about 0.716, or roughly 22900.
    PcmClip toClip(double gain) const {
        PcmClip clip;
        clip.samples.reserve(samples.size() * 2);
        for (float s : samples) {
            const double soft = std::tanh(static_cast<double>(s) * gain);
            const auto value = static_cast<std::int16_t>(std::lround(soft * 32000.0));
            clip.samples.push_back(value);
            clip.samples.push_back(value);
        }
        return clip;
    }
};

// A small deterministic noise source, so every run makes the same sounds.
struct Noise {
    // A seed must not be 0, because the shifts and exclusive-ors below would then yield 0 for
    // ever.
    std::uint32_t state = 0x9E3779B9u;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto the range from -1 to 1.
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Rises in a straight line to 1 during the attack, then falls by a factor of e every `time`
// seconds. With attack 0.003 and time 0.16 the level is about 0.37 at 0.163 s. The ramp avoids a
// click at the start of the note.
double decay(double t, double attack, double time) {
    return t < attack ? t / attack : fade((t - attack) / time);
}

// A struck bell-like tone: a fundamental and two inharmonic partials.
auto bell(double frequency, double time, double level) {
    return [=](double t) {
        // The upper partials get an extra fade of their own, so the tone starts bright and soon
        // settles to its fundamental.
        const double env = decay(t, 0.003, time) * level;
        return env *
               (sine(frequency * t) + 0.35 * sine(frequency * 2.76 * t) * fade(t / (time * 0.4)) +
                0.15 * sine(frequency * 5.4 * t) * fade(t / (time * 0.2)));
    };
}

// A tone whose pitch glides from `from` to `to` with the given glide time.
auto glide(double from, double to, double glideTime, double time, double level) {
    // The frequency changes all the time, so the phase is summed step by step; sine(frequency * t)
    // would give the wrong pitch during the glide. The lambda keeps phase and last between calls
    // and therefore serves one note only.
    return [=, phase = 0.0, last = 0.0](double t) mutable {
        // For 1250 to 700 Hz with a glide time of 0.012 s, the pitch at 0.012 s is about 902 Hz.
        const double frequency = to + (from - to) * fade(t / glideTime);
        phase += kTau * frequency * (t - last);
        last = t;
        return decay(t, 0.002, time) * level * (sine(phase / kTau) + 0.25 * sine(3 * phase / kTau));
    };
}

void click(Track& track) {
    track.add(0, 0.06, [](double t) {
        return fade(t / 0.006) * (0.8 * sine(1900 * t) + 0.3 * sine(3700 * t));
    });
}

void tokenMove(Track& track) {
    track.add(0, 0.12, glide(1250, 700, 0.012, 0.022, 0.8));
    track.add(0, 0.12, [](double t) { return 0.3 * fade(t / 0.03) * sine(330 * t); });
}

void tokenSafeArea(Track& track) {
    track.add(0, 0.6, bell(midi(88), 0.16, 0.45));
    track.add(0.09, 0.51, bell(midi(95), 0.2, 0.4));
}

void tokenPass(Track& track) {
    const std::array<double, 4> notes = {72, 76, 79, 84};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Each note starts 0.1 s after the one before and is shortened by as much, so all end
        // together at 1.0 s. The last one rings longer.
        track.add(0.1 * static_cast<double>(i), 1.0 - 0.1 * static_cast<double>(i),
                  bell(midi(notes[i]), i == 3 ? 0.35 : 0.2, 0.38));
    }
}

void tokenKill(Track& track) {
    track.add(0, 0.6, glide(950, 110, 0.12, 0.2, 0.55));
    track.add(0, 0.6,
              [noise = Noise{}](double t) mutable { return 0.35 * fade(t / 0.04) * noise.next(); });
}

void dice(Track& track) {
    // A fixed seed drives tone and spacing, so the rattle is the same each time. The order of the
    // draws matters: tone first, then the gap.
    Noise random;
    double at = 0;
    for (int hit = 0; hit < 14 && at < 0.52; ++hit) {
        // Later hits are softer: 0.55 at the start, about 0.24 near 0.52 s.
        const double level = 0.55 * (1.0 - at * 1.1);
        const double tone = 2200 + 1400 * (random.next() + 1) / 2;
        track.add(at, 0.05,
                  [level, tone,
                   noise = Noise{static_cast<std::uint32_t>(hit * 7919 + 17)}](double t) mutable {
                      // Each hit has its own noise seed, which the + 17 keeps from being 0 for hit
                      // 0.
                      const double env = fade(t / 0.006) * level;
                      return env * (0.6 * noise.next() + 0.7 * sine(tone * t));
                  });
        // The gap is 0.022 to 0.052 s plus 0.004 s for each earlier hit, so the rattle slows down.
        // A hit starts before 0.52 s and lasts 0.05 s, which fits the recipe's 0.62 s.
        at += 0.022 + 0.03 * (random.next() + 1) / 2 + 0.004 * hit;
    }
}

void turn(Track& track) {
    track.add(0, 0.4, bell(midi(79), 0.12, 0.42));
    track.add(0.14, 0.41, bell(midi(84), 0.16, 0.42));
}

void collectBet(Track& track) {
    const std::array<double, 6> starts = {0, 0.07, 0.15, 0.22, 0.32, 0.42};
    const std::array<double, 6> notes = {100, 103, 98, 105, 101, 107};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Taking 12 off plays the listed note one octave lower.
        const double frequency = midi(notes[i] - 12);
        track.add(starts[i], 0.9 - starts[i], [frequency](double t) {
            return fade(t / 0.09) * 0.3 * (sine(frequency * t) + 0.5 * sine(frequency * 1.5 * t));
        });
    }
}

void tokenFromHome(Track& track) {
    track.add(0, 0.3, glide(280, 920, 0.05, 0.08, 0.6));
}

// How each effect is made: its length, how hard it is driven into the soft limit, and
// the notes laid into its track.
struct Recipe {
    double seconds;
    double gain;
    void (*compose)(Track&);
};

// A value outside the enum falls through to the click, so a caller gets a playable clip in every
// case.
Recipe recipe(Sounds sound) {
    switch (sound) {
        case Sounds::Click:
            return {0.06, 0.9, click};
        case Sounds::TokenMove:
            return {0.12, 0.9, tokenMove};
        case Sounds::TokenSafeArea:
            return {0.6, 0.9, tokenSafeArea};
        case Sounds::TokenPass:
            return {1.0, 0.9, tokenPass};
        case Sounds::TokenKill:
            return {0.6, 1.0, tokenKill};
        case Sounds::Dice:
            return {0.62, 0.9, dice};
        case Sounds::Turn:
            return {0.55, 0.9, turn};
        case Sounds::collectbet:
            return {0.9, 0.9, collectBet};
        case Sounds::tokenfromhome:
            return {0.3, 0.9, tokenFromHome};
    }
    return {0.06, 0.9, click};
}

// One bar of the loop: a chord (MIDI root and its two upper notes).
struct Bar {
    int root;
    int third;
    int fifth;
};
}  // namespace

PcmClip SoundSynth::effect(Sounds sound) {
    const Recipe made = recipe(sound);
    Track track(made.seconds);
    made.compose(track);
    return track.toClip(made.gain);
}

double SoundSynth::effectSeconds(Sounds sound) {
    return static_cast<double>(Track::sampleCount(recipe(sound).seconds)) / kRate;
}

PcmClip SoundSynth::musicLoop() {
    // Eight bars at 100 beats a minute: C, G, Am, F, C, G, F, G and round again.
    constexpr double kBeat = 0.6;
    constexpr double kBarLength = 4 * kBeat;
    const std::array<Bar, 8> bars = {{{48, 52, 55},
                                      {43, 47, 50},
                                      {45, 48, 52},
                                      {41, 45, 48},
                                      {48, 52, 55},
                                      {43, 47, 50},
                                      {41, 45, 48},
                                      {43, 47, 50}}};
    // Eight bars of 2.4 s make 19.2 s. The last bar's pad starts at 16.8 s and runs 3.2 s, so its
    // final 0.8 s wraps onto the first bar and hides the join.
    Track track(kBarLength * bars.size(), true);
    Noise noise;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        const double start = kBarLength * static_cast<double>(b);
        // Pad: the chord held softly through the bar, fading into the next.
        for (int note : {bar.root + 12, bar.third + 12, bar.fifth + 12}) {
            const double frequency = midi(note);
            // The pad rises over 0.35 s, holds to the bar's end and fades during the extra 0.8 s,
            // under the next chord's rise. The second partial is slightly off twice the frequency,
            // which makes the tone waver gently.
            track.add(start, kBarLength + 0.8, [frequency](double t) {
                const double env = std::min(1.0, t / 0.35) *
                                   (t < kBarLength ? 1.0 : fade((t - kBarLength) / 0.25));
                return 0.05 * env * (sine(frequency * t) + 0.3 * sine(frequency * 2.003 * t));
            });
        }
        // Bass on beats one and three.
        for (int beat : {0, 2}) {
            const double frequency = midi(bar.root - 12);
            track.add(start + beat * kBeat, 1.2, [frequency](double t) {
                return 0.2 * decay(t, 0.01, 0.35) *
                       (sine(frequency * t) + 0.2 * sine(2 * frequency * t));
            });
        }
        // Plucked arpeggio in eighths.
        const std::array<int, 8> pattern = {bar.root + 24,  bar.third + 24, bar.fifth + 24,
                                            bar.root + 36,  bar.fifth + 24, bar.third + 24,
                                            bar.fifth + 24, bar.third + 24};
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const double frequency = midi(pattern[i]);
            // Notes start 0.3 s apart but last 0.8 s, so neighbours overlap.
            track.add(start + static_cast<double>(i) * kBeat / 2, 0.8, [frequency](double t) {
                return 0.1 * decay(t, 0.004, 0.16) *
                       (sine(frequency * t) + 0.3 * sine(2 * frequency * t) * fade(t / 0.05));
            });
        }
        // A soft kick on one and three, a shaker on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0)
                track.add(start + beat * kBeat, 0.3, glide(130, 48, 0.03, 0.11, 0.3));
            // The noise is captured by reference, so its sequence runs on from hit to hit; a copy
            // would make the shaker hits identical.
            track.add(start + (beat + 0.5) * kBeat, 0.06,
                      [&noise](double t) { return 0.05 * fade(t / 0.012) * noise.next(); });
        }
    }
    return track.toClip(1.2);
}

}  // namespace ludo::platform::media
