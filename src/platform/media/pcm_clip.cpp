/*
 * Serialises a clip into WAV bytes in memory: a 44-byte header, then the samples, written front to
 * back through a cursor that each write moves on. The buffer gets its full size first, so the
 * writes must add up to exactly that size.
 */
#include "platform/media/pcm_clip.h"

#include <cstring>

namespace ludo::platform::media {

namespace {
// Little-endian writes into a buffer sized in advance.
struct Writer {
    std::uint8_t* at;
    // Copies four characters without the terminating zero, so a tag needs at least four; "fmt "
    // relies on its trailing space.
    void bytes(const char* tag) {
        std::memcpy(at, tag, 4);
        at += 4;
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) *at++ = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void u16(std::uint16_t v) {
        *at++ = static_cast<std::uint8_t>(v);
        *at++ = static_cast<std::uint8_t>(v >> 8);
    }
};
}  // namespace

std::vector<std::uint8_t> PcmClip::wav() const {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    Writer w{out.data()};
    w.bytes("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    w.u32(36 + dataBytes);
    w.bytes("WAVE");
    w.bytes("fmt ");
    w.u32(16);
    w.u16(1);  // PCM
    w.u16(kChannels);
    w.u32(kRate);
    w.u32(kRate * kChannels * 2);
    w.u16(kChannels * 2);
    w.u16(16);
    w.bytes("data");
    w.u32(dataBytes);
    for (std::int16_t s : samples) w.u16(static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace ludo::platform::media
