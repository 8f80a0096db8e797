#pragma once

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/net/http/picture.h"

namespace ludo::api {

// A point in time to the millisecond. Texts without a zone are taken as they stand;
// a "Z" or "+hh:mm" suffix is converted to UTC.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

// The shared input checks and small routines of the screens. Lengths count characters
// (UTF-8 sequences), and "digits" are the ASCII digits 0-9.
class Utility_my {
  public:
    static bool IsValidMobileNo(std::string_view text);  // 10 digits
    static bool IsValidPassword(std::string_view text);  // more than 2 characters
    static bool IsValidUserName(std::string_view text);  // not empty
    static bool IsValidEmailId(std::string_view text);
    static bool IsValidAdharNo(std::string_view text);  // 12 digits
    static bool IsValidPanNo(std::string_view text);
    static bool IsValidAccountNo(std::string_view text);          // at least 6 digits
    static bool IsValidAccountHolderName(std::string_view text);  // more than 5 characters
    static bool IsValidIFSC(std::string_view text);               // 6 to 11 characters
    static bool IsValidBannkName(std::string_view text);          // not empty
    static bool IsValidbankAddress(std::string_view text);        // more than 4 characters
    static bool IsValidAadhaarName(std::string_view text);        // more than 5 characters
    static bool IsValidPanName(std::string_view text);            // more than 5 characters

    // prefix + user id, cut or padded with random digits and lower-case letters towards
    // `charLimit` characters.
    static std::string GetOrderId(std::string_view prefixName, int charLimit,
                                  std::string_view userId);
    static std::string GetOrderId(std::string_view prefixName, int charLimit,
                                  std::string_view userId, std::mt19937& random);

    // The date of `dateInString` plus the "hours:minutes:seconds" of `timeInString`; the
    // date alone (and a log line) when the time is not in that form; nothing when the
    // date cannot be read.
    static std::optional<DateTime> ParseTime(std::string_view dateInString,
                                             std::string_view timeInString);
    // Reads "yyyy-MM-dd", "yyyy-MM-ddTHH:mm[:ss[.fff]]" (or a space for the "T"), an
    // optional "Z" or "+hh:mm"/"-hh:mm", and "MM/dd/yyyy[ HH:mm[:ss]]".
    static std::optional<DateTime> ParseDate(std::string_view text);

    // The number with exactly two decimals, halves rounded away from zero ("0.00").
    static std::string ParseFloatIntoString(float value);

    // A copy of a picture of the same size, for encoding it.
    static platform::Picture DuplicateTexture(const platform::Picture& picture);
};

}  // namespace ludo::api
