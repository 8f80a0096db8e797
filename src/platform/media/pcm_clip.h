#pragma once

#include <cstdint>
#include <vector>

namespace ludo::platform::media {

// Interleaved 16-bit stereo samples at 44.1 kHz.
struct PcmClip {
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    std::vector<std::int16_t> samples;

    double seconds() const { return static_cast<double>(samples.size()) / (kRate * kChannels); }
    // The clip as the bytes of a WAV file.
    std::vector<std::uint8_t> wav() const;
};

}  // namespace ludo::platform::media
