/*
 * Hides the middle of a mobile number before a seat panel shows it; the bot number takes fresh
 * random digits on each call, so call once per label.
 */
#include "core/match/mobile_mask.h"

namespace ludo::core {

namespace {

constexpr std::string_view kBotMobile = "1111111111";
constexpr std::string_view kMask = "******";

}  // namespace

std::string MaskedMobileText(std::string_view mobile, rules::RandomSource& random) {
    if (mobile == kBotMobile) {
        const int first = random.Range(60, 99);
        const int last = random.Range(0, 99);
        // Numbers are not zero-padded: 72 and 7 give 72******7.
        return std::to_string(first) + std::string(kMask) + std::to_string(last);
    }
    if (mobile.size() < 4) return std::string(kMask);
    return std::string(mobile.substr(0, 2)) + std::string(kMask) +
           std::string(mobile.substr(mobile.size() - 2));
}

}  // namespace ludo::core
