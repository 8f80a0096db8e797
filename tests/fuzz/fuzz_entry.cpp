#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "platform/log/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Readers log what they refuse; millions of lines would only slow the run.
    ludo::log::setLevel(ludo::log::Level::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ludo::fuzz::fuzzOne(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
