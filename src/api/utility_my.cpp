/*
 * Holds the form checks, order id builder, date parsers and amount formatter used with the web
 * requests. The checks look only at the form of the text. The parsers share a cursor style: number
 * and take move the position forward only on success, so an optional part can be tried and
 * skipped, and ParseDate accepts a text only if it was consumed to the end. ParseTime builds on
 * ParseDate.
 */
#include "api/utility_my.h"

#include <cmath>
#include <cstdio>

#include "platform/log/log.h"

namespace ludo::api {

namespace {

// Characters, not bytes: every byte that does not continue a UTF-8 sequence.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    // The comparison adds 1 or 0. "é" is the bytes C3 A9, and only C3 counts, which gives one
    // character.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLatinLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True for an empty text, so callers test the length as well.
bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

template <typename Predicate>
bool hasRun(std::string_view text, std::size_t length, Predicate inClass) {
    std::size_t run = 0;
    for (const char c : text) {
        // A character outside the class resets the run, so only adjacent matches count towards the
        // length.
        run = inClass(c) ? run + 1 : 0;
        if (run >= length) return true;
    }
    return false;
}

// Reads exactly `width` digits at `at`.
std::optional<int> number(std::string_view text, std::size_t& at, std::size_t width) {
    if (at + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        if (!isDigit(text[at + i])) return std::nullopt;
        value = value * 10 + (text[at + i] - '0');
    }
    // The position moves only after every digit was read; a failed read leaves it where it was.
    at += width;
    return value;
}

bool take(std::string_view text, std::size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

// "HH:mm[:ss[.fff...]]" at `at`.
std::optional<std::chrono::milliseconds> clockTime(std::string_view text, std::size_t& at) {
    const auto hours = number(text, at, 2);
    if (!hours || !take(text, at, ':')) return std::nullopt;
    const auto minutes = number(text, at, 2);
    if (!minutes) return std::nullopt;
    int seconds = 0;
    int millis = 0;
    if (take(text, at, ':')) {
        const auto s = number(text, at, 2);
        if (!s) return std::nullopt;
        seconds = *s;
        if (take(text, at, '.')) {
            // Each further digit weighs a tenth of the one before: ".5" is 500 ms and ".1234" is
            // 123 ms. From the fourth digit on the scale is 0, so extra digits are consumed but
            // dropped, not rounded.
            int scale = 100;
            std::size_t digits = 0;
            while (at < text.size() && isDigit(text[at])) {
                millis += (text[at] - '0') * scale;
                scale /= 10;
                ++at;
                ++digits;
            }
            if (digits == 0) return std::nullopt;
        }
    }
    // Two digits can hold up to 99, so the ranges are checked here; "24:00" and a leap second of
    // 60 are refused.
    if (*hours > 23 || *minutes > 59 || seconds > 59) return std::nullopt;
    return std::chrono::hours(*hours) + std::chrono::minutes(*minutes) +
           std::chrono::seconds(seconds) + std::chrono::milliseconds(millis);
}

std::optional<DateTime> dayStart(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // Refuses dates that are not in the calendar, such as month 13 or 30 February, instead of
    // letting them roll over.
    if (!date.ok()) return std::nullopt;
    return DateTime(std::chrono::sys_days(date));
}

void appendRandom(std::string& id, int count, std::string_view alphabet, std::mt19937& random) {
    // The alphabet must not be empty, or size() - 1 would wrap around. Both ends of the range are
    // included.
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (int i = 0; i < count; ++i) id.push_back(alphabet[pick(random)]);
}

}  // namespace

bool Utility_my::IsValidMobileNo(std::string_view text) {
    // Counting bytes is enough here, because the digit test admits only one-byte characters.
    return text.size() == 10 && allDigits(text);
}

bool Utility_my::IsValidPassword(std::string_view text) {
    return characterCount(text) > 2;
}

bool Utility_my::IsValidUserName(std::string_view text) {
    return !text.empty();
}

bool Utility_my::IsValidEmailId(std::string_view text) {
    const auto at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    if (local.empty() || !isLatinLetter(local.front())) return false;
    // The domain needs at least six bytes including a dot: "ab.com" passes and "a.com" does not.
    if (domain.size() <= 5 || domain.find('.') == std::string_view::npos) return false;
    for (const char c : text) {
        if (!isLatinLetter(c) && !isDigit(c) && c != '.' && c != '@' && c != '_') return false;
    }
    for (const std::string_view banned : {"..", ".@", "@.", "._."}) {
        if (text.find(banned) != std::string_view::npos) return false;
    }
    // Calling back() is valid because the domain check has already ensured that the text is not
    // empty.
    return text.back() != '.';
}

bool Utility_my::IsValidAdharNo(std::string_view text) {
    return text.size() == 12 && allDigits(text);
}

// Needs ten characters with five Latin letters in a row and four digits in a row, as in
// "ABCDE1234F"; letters of either case count.
bool Utility_my::IsValidPanNo(std::string_view text) {
    return characterCount(text) == 10 && hasRun(text, 5, isLatinLetter) &&
           hasRun(text, 4, isDigit) && hasRun(text, 1, isLatinLetter);
}

bool Utility_my::IsValidAccountNo(std::string_view text) {
    return text.size() >= 6 && allDigits(text);
}

bool Utility_my::IsValidAccountHolderName(std::string_view text) {
    return characterCount(text) > 5;
}

bool Utility_my::IsValidIFSC(std::string_view text) {
    const std::size_t length = characterCount(text);
    return length >= 6 && length <= 11;
}

bool Utility_my::IsValidBannkName(std::string_view text) {
    return !text.empty();
}

bool Utility_my::IsValidbankAddress(std::string_view text) {
    return characterCount(text) > 4;
}

bool Utility_my::IsValidAadhaarName(std::string_view text) {
    return characterCount(text) > 5;
}

bool Utility_my::IsValidPanName(std::string_view text) {
    return characterCount(text) > 5;
}

std::string Utility_my::GetOrderId(std::string_view prefixName, int charLimit,
                                   std::string_view userId) {
    // One generator per thread, seeded on that thread's first call, so concurrent calls share no
    // state and need no lock.
    static thread_local std::mt19937 random{std::random_device{}()};
    return GetOrderId(prefixName, charLimit, userId, random);
}

std::string Utility_my::GetOrderId(std::string_view prefixName, int charLimit,
                                   std::string_view userId, std::mt19937& random) {
    std::string id = std::string(prefixName) + std::string(userId);
    // Computed as a signed number, because an id longer than the limit must give a negative result
    // and not a huge unsigned one.
    long long spare = static_cast<long long>(charLimit) - static_cast<long long>(id.size());
    if (spare <= -2) {
        // Keeps the six characters that start seven from the end (the id's tail).
        const std::size_t start = id.size() >= 7 ? id.size() - 7 : 0;
        id = id.substr(start, 6);
        spare = static_cast<long long>(charLimit) - static_cast<long long>(id.size());
    }
    // Prefix "OD", user id "1234567890" and limit 10 start at 12 characters, so spare is -2; the
    // cut leaves "456789" and spare becomes 4, filled with two digits and two letters. A spare of
    // 1 or 2 gets letters only.
    if (spare > 2) {
        appendRandom(id, 2, "0123456789", random);
        appendRandom(id, static_cast<int>(spare - 2), "abcdefghijklmnopqrstuvwxyz", random);
    } else if (spare > 0) {
        appendRandom(id, static_cast<int>(spare), "abcdefghijklmnopqrstuvwxyz", random);
    }
    return id;
}

std::optional<DateTime> Utility_my::ParseDate(std::string_view text) {
    std::size_t at = 0;
    std::optional<DateTime> date;
    // The length is tested first, so that looking at the fifth character stays within the text.
    // That character then selects the year-first form.
    if (text.size() >= 10 && text[4] == '-') {
        const auto year = number(text, at, 4);
        const bool dash1 = take(text, at, '-');
        const auto month = number(text, at, 2);
        const bool dash2 = take(text, at, '-');
        const auto day = number(text, at, 2);
        // The reads above continue after a failure, so all five results are needed before the date
        // is built.
        if (year && dash1 && month && dash2 && day) date = dayStart(*year, *month, *day);
    } else if (text.size() >= 10 && text[2] == '/') {
        // Month first: "03/04/2024" is 4 March.
        const auto month = number(text, at, 2);
        const bool slash1 = take(text, at, '/');
        const auto day = number(text, at, 2);
        const bool slash2 = take(text, at, '/');
        const auto year = number(text, at, 4);
        if (month && slash1 && day && slash2 && year) date = dayStart(*year, *month, *day);
    }
    if (!date) return std::nullopt;
    // A date alone stands for midnight at the start of that day.
    if (at == text.size()) return date;

    if (!take(text, at, 'T') && !take(text, at, ' ')) return std::nullopt;
    const auto time = clockTime(text, at);
    if (!time) return std::nullopt;
    DateTime result = *date + *time;
    if (at == text.size()) return result;
    // "Z" needs no shift, so the result equals that of the same text without a zone. Nothing may
    // follow it.
    if (take(text, at, 'Z')) return at == text.size() ? std::optional(result) : std::nullopt;

    // Reading here stays in range, because a text that ended after the time has already returned.
    const char sign = text[at++];
    if (sign != '+' && sign != '-') return std::nullopt;
    const auto offsetHours = number(text, at, 2);
    // The result is ignored on purpose, since the colon is optional: "+05:30" and "+0530" both
    // work.
    take(text, at, ':');
    const auto offsetMinutes = number(text, at, 2);
    if (!offsetHours || !offsetMinutes || at != text.size() || *offsetHours > 23 ||
        *offsetMinutes > 59) {
        return std::nullopt;
    }
    const auto offset = std::chrono::hours(*offsetHours) + std::chrono::minutes(*offsetMinutes);
    // The offset is taken out to get UTC: 10:00 at +05:30 becomes 04:30, and at -05:30 it becomes
    // 15:30.
    return sign == '+' ? result - offset : result + offset;
}

// Without a readable date there is no result; with a bad time the date alone is returned and the
// text is logged. The time is added to whatever ParseDate gives, including a clock time in the
// date text.
std::optional<DateTime> Utility_my::ParseTime(std::string_view dateInString,
                                              std::string_view timeInString) {
    const std::optional<DateTime> date = ParseDate(dateInString);
    if (!date) return std::nullopt;

    long long parts[3] = {};
    int count = 0;
    bool readable = true;
    std::size_t start = 0;
    while (readable && count < 3) {
        const std::size_t end = timeInString.find(':', start);
        const std::string_view part =
            timeInString.substr(start, end == std::string_view::npos ? end : end - start);
        // At most six digits per part keeps std::stoll from overflowing and throwing.
        readable = !part.empty() && part.size() <= 6 && allDigits(part);
        if (readable) parts[count++] = std::stoll(std::string(part));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (!readable || count < 3) {
        log::info("Format exception found time is in not in correct format = " +
                  std::string(timeInString));
        return date;
    }
    // The parts have no upper limit of 23 or 59, so "25:00:00" lands at 01:00 on the next day.
    return *date + std::chrono::hours(parts[0]) + std::chrono::minutes(parts[1]) +
           std::chrono::seconds(parts[2]);
}

std::string Utility_my::ParseFloatIntoString(float value) {
    // NaN and infinity must leave here, because their printed form has no decimal point for the
    // code below to find.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The exact decimal digits of the float, so that only a true half rounds up.
    char digits[128];
    // The largest float has 39 digits before the point; with the point, 60 decimals and the
    // terminator that fits the 128 bytes. The sign is dropped, so halves round away from zero.
    std::snprintf(digits, sizeof digits, "%.60f", std::fabs(static_cast<double>(value)));
    std::string text = digits;
    const std::size_t point = text.find('.');
    // The third decimal decides. 0.125 is exact in binary and gives "0.13", while the float
    // nearest to 2.675 is slightly smaller and gives "2.67".
    const bool roundUp = text[point + 3] >= '5';
    text = text.substr(0, point) + text.substr(point + 1, 2);  // the value in hundredths
    // Adds one to the last digit and carries through nines: 9.996 is cut to "999", becomes "1000"
    // and ends as "10.00". Without rounding the loop does not run.
    for (std::size_t i = text.size(); roundUp && i-- > 0;) {
        if (text[i] == '9') {
            text[i] = '0';
            if (i == 0) text.insert(text.begin(), '1');
        } else {
            ++text[i];
            break;
        }
    }
    text.insert(text.size() - 2, ".");
    // Keeps the minus sign off a value that rounds to zero: -0.001 gives "0.00".
    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + text;
}

platform::Picture Utility_my::DuplicateTexture(const platform::Picture& picture) {
    return picture;
}

}  // namespace ludo::api
