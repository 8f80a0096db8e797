#include "app/records/balance_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace ludo::app {
namespace {

// Digits with at most one point and an optional leading sign; no exponent, no
// "inf" or "nan", no blanks.
bool isPlainDecimal(std::string_view text) {
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

std::optional<float> parseBalance(std::string_view text) {
    if (!isPlainDecimal(text)) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (failure != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> addBalanceTexts(std::string_view first, std::string_view second) {
    const std::optional<float> a = parseBalance(first);
    const std::optional<float> b = parseBalance(second);
    if (!a || !b) return std::nullopt;
    // Adding +0 turns a negative zero into zero, so that no "-0" is ever shown.
    const float sum = (*a + *b) + 0.0f;
    if (!std::isfinite(sum)) return std::nullopt;
    std::array<char, 64> buffer{};
    const auto written =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), sum, std::chars_format::fixed);
    return std::string(buffer.data(), written.ptr);
}

}  // namespace ludo::app
