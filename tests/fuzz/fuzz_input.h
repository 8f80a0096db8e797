#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

// What the fuzz targets share: the entry point hands each input to `fuzzOne` as text,
// with the log turned off.
namespace ludo::fuzz {

void fuzzOne(std::string_view input);

// The reader an input goes to, chosen by its first byte, and the bytes it reads.
struct Choice {
    std::size_t reader = 0;
    std::string_view input;
};

inline Choice choose(std::string_view input, std::size_t readers) {
    if (input.empty()) return {0, input};
    return {static_cast<unsigned char>(input.front()) % readers, input.substr(1)};
}

// The pieces of `text` between `separator`s (one piece for a text without any).
inline std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// A promise of the code under test that the input broke: reported as a crash.
inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace ludo::fuzz
