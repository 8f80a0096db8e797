/*
 * Turns the JSON argument lists of match events into typed records, and encodes and decodes the
 * dice list that travels as text. The record readers start from argument 0, fetch keys through
 * readNumber, readText and readFlag, and give nothing when a needed value fails, so a caller never
 * gets half a record. readServerText and readArguments pass the whole list on instead. No state is
 * kept between calls, so they can be made in any order.
 */
#include "online/incoming_payloads.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "online/base64.h"

namespace ludo::online {

namespace {
// std::from_chars accepts a minus sign but no leading space or plus, and stops at the first
// character that does not fit. Comparing `ptr` with the end is what turns "5a" away, and a number
// too big for long long comes back as an error.
std::optional<long long> parseDecimal(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<long long> numberOf(const nlohmann::json& value) {
    // Unsigned values are tested first because is_number_integer is true for them as well. Without
    // this branch 2^63 would be converted to a negative number.
    if (value.is_number_unsigned()) {
        const auto whole = value.get<std::uint64_t>();
        if (whole > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            return std::nullopt;
        return static_cast<long long>(whole);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) {
        // The text of a float with a fraction is not a whole number, and one beyond the
        // range of long long (2^63 and up) has no value to convert to.
        const double d = value.get<double>();
        constexpr double kBeyond = 9223372036854775808.0;
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        // -2^63 itself fits and is let through, and 5.0 reads as 5.
        if (!(d >= -kBeyond && d < kBeyond) || d != std::trunc(d)) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (value.is_string()) return parseDecimal(value.get_ref<const std::string&>());
    return std::nullopt;
}

// A number that the client keeps in an int.
std::optional<int> intOf(std::optional<long long> number) {
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

// The result points into the caller's JSON, so it can be used only as long as that lives. A value
// that is not an array, or an empty array, gives null.
const nlohmann::json* firstArgument(const nlohmann::json& arguments) {
    if (!arguments.is_array() || arguments.empty()) return nullptr;
    return &arguments[0];
}
}  // namespace

std::optional<long long> readNumber(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    return it == object.end() ? std::nullopt : numberOf(*it);
}

// Numbers and booleans come back as their JSON text, so a user id sent as 42 or as "42" reads the
// same. Null, arrays and objects count as missing.
std::optional<std::string> readText(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number() || it->is_boolean()) return it->dump();
    return std::nullopt;
}

bool readFlag(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    // A flag sent as 1.0 is a float to the library and therefore reads as false.
    return it != object.end() && it->is_number_integer() && it->get<long long>() == 1;
}

namespace {
// An entry must have userId, totalLifes and a fourToken array. Other missing texts become empty,
// boosters 0 and flags false, while isOneKill, dv and tdv stay unset so that absence can be told
// from a value.
std::optional<PlayerObject> readPlayer(const nlohmann::json& element) {
    PlayerObject p;
    auto userId = readText(element, "userId");
    auto lifes = readNumber(element, "totalLifes");
    // An element that is not an object has no userId either, so the check below returns before
    // `tokens` is looked at.
    auto tokens = element.is_object() ? element.find("fourToken") : element.end();
    if (!userId || !lifes || tokens == element.end() || !tokens->is_array()) return std::nullopt;
    p.userId = *userId;
    p.userName = readText(element, "userName").value_or("");
    p.mobile1 = readText(element, "mobile1").value_or("");
    p.image = readText(element, "image").value_or("");
    p.Score = readText(element, "Score").value_or("");
    p.totalLifes = *lifes;
    p.isturn = readFlag(element, "isturn");
    p.isWin = readFlag(element, "isWin");
    p.isStart = readFlag(element, "isStart");
    p.tableId = readText(element, "tableId").value_or("");
    p.isOneKill = readNumber(element, "isOneKill");
    p.status = readText(element, "status").value_or("");
    for (const auto& token : *tokens) {
        auto index = intOf(readNumber(token, "tokenIndex"));
        auto position = intOf(readNumber(token, "position"));
        // One unreadable token rejects the player, and through readPlayerObjects the whole list.
        if (!index || !position) return std::nullopt;
        p.fourToken.push_back({*index, *position});
    }
    p.randomBooster = readNumber(element, "randomBooster").value_or(0);
    p.choiseBooster = readNumber(element, "choiseBooster").value_or(0);
    p.dv = readText(element, "dv");
    p.tdv = readNumber(element, "tdv");
    p.isfirstmover = readFlag(element, "isfirstmover");
    return p;
}
}  // namespace

// All or nothing: one bad entry gives up the list, but an empty array is a valid list of no
// players.
std::optional<std::vector<PlayerObject>> readPlayerObjects(const nlohmann::json& arguments) {
    const nlohmann::json* list = firstArgument(arguments);
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<PlayerObject> players;
    for (const auto& element : *list) {
        auto player = readPlayer(element);
        if (!player) return std::nullopt;
        players.push_back(std::move(*player));
    }
    return players;
}

// The pointer leads into `players` and is good only while that vector is left unchanged. It is
// null when nobody holds the turn.
const PlayerObject* turnHolder(const std::vector<PlayerObject>& players) {
    for (const auto& p : players) {
        if (p.isturn) return &p;
    }
    return nullptr;
}

// An empty text means that no entry is marked as the winner.
std::string winnerId(const std::vector<PlayerObject>& players) {
    for (const auto& p : players) {
        if (p.isWin) return p.userId;
    }
    return "";
}

// Only the first entry is asked; isStart on later entries has no effect.
bool matchStarts(const std::vector<PlayerObject>& players) {
    return !players.empty() && players.front().isStart;
}

namespace {
bool isFace(long long face) {
    return face >= 1 && face <= 6;
}
}  // namespace

std::optional<DiceResult> readDiceResult(const nlohmann::json& arguments) {
    const nlohmann::json* body = firstArgument(arguments);
    if (!body) return std::nullopt;
    auto userId = readText(*body, "userId");
    auto face = readNumber(*body, "diceNumber");
    // The face is checked before it is narrowed to int, so 4294967298 is refused instead of being
    // cut down to 2.
    if (!userId || !face || !isFace(*face)) return std::nullopt;
    return DiceResult{*userId, static_cast<int>(*face)};
}

std::optional<TokenMoveResult> readTokenMoveResult(const nlohmann::json& arguments) {
    const nlohmann::json* body = firstArgument(arguments);
    if (!body) return std::nullopt;
    auto userId = readText(*body, "userId");
    auto index = readNumber(*body, "tokenIndex");
    auto face = readNumber(*body, "diceNum");
    // An index of 0 to 3 and a face of 1 to 6 are required, so neither cast below can lose
    // anything.
    if (!userId || !index || !face || !isFace(*face) || *index < 0 || *index > 3)
        return std::nullopt;
    return TokenMoveResult{*userId, static_cast<int>(*index), static_cast<int>(*face)};
}

std::optional<long long> readFirstNumber(const nlohmann::json& arguments) {
    const nlohmann::json* value = firstArgument(arguments);
    return value ? numberOf(*value) : std::nullopt;
}

std::optional<PlayerData> readPlayerData(const nlohmann::json& arguments) {
    auto players = readPlayerObjects(arguments);
    if (!players) return std::nullopt;
    // The text covers the whole argument list with its outer brackets, not just argument 0.
    return PlayerData{std::move(*players), arguments.dump()};
}

namespace {
// std::from_chars also reads "inf" and "nan" as numbers; both fail these comparisons and are
// turned away here.
bool isCountdown(double seconds) {
    return seconds >= -Countdown::kLongestSeconds && seconds <= Countdown::kLongestSeconds;
}
}  // namespace

std::optional<Countdown> readCountdown(const nlohmann::json& arguments) {
    const nlohmann::json* value = firstArgument(arguments);
    if (!value) return std::nullopt;
    if (value->is_number()) {
        const double seconds = value->get<double>();
        if (!isCountdown(seconds)) return std::nullopt;
        return Countdown{seconds, value->dump()};
    }
    if (!value->is_string()) return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    double seconds = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    if (text.empty() || ec != std::errc{} || ptr != end || !isCountdown(seconds)) {
        return std::nullopt;
    }
    return Countdown{seconds, text};
}

std::optional<ChatMessage> readChatMessage(const nlohmann::json& arguments) {
    const nlohmann::json* message = firstArgument(arguments);
    if (!message) return std::nullopt;
    auto from = readText(*message, "from");
    auto to = readText(*message, "to");
    auto title = readText(*message, "title");
    auto desc = readText(*message, "desc");
    // An empty text is accepted; what drops the message is a key that is missing, null, an array
    // or an object.
    if (!from || !to || !title || !desc) return std::nullopt;
    return ChatMessage{std::move(*from), std::move(*to), std::move(*title), std::move(*desc)};
}

std::optional<ServerText> readServerText(const nlohmann::json& arguments) {
    return ServerText{arguments.dump()};
}

// The optional is always filled, which gives this reader the same return shape as the others.
std::optional<nlohmann::json> readArguments(const nlohmann::json& arguments) {
    return arguments;
}

// Undoes the Base64, then the XOR, then splits the text at its commas. With user id "7" the list
// 3,5 travels as the bytes 04 1B 02; XOR with 0x37 gives 33 2C 35, which is the text "3,5".
std::optional<std::vector<int>> XorDecrypt(const std::string& dv, const std::string& userId) {
    // The key index below is taken modulo the id's length, so an empty id has to stop here.
    if (userId.empty()) return std::nullopt;
    auto bytes = base64Decode(dv);
    if (!bytes) return std::nullopt;
    std::string text;
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        text +=
            static_cast<char>((*bytes)[i] ^ static_cast<unsigned char>(userId[i % userId.size()]));
    }
    std::vector<int> faces;
    std::size_t start = 0;
    // The test is <= so that a comma at the very end still leads to one more, empty piece, which
    // parseDecimal refuses: "3,5," gives nothing rather than 3 and 5.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string_view piece = std::string_view(text).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start);
        auto value = intOf(parseDecimal(piece));
        if (!value) return std::nullopt;
        faces.push_back(*value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return faces;
}

std::string XorEncrypt(const std::vector<int>& faces, const std::string& userId) {
    std::string text;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // The comma goes in front of each entry but the first, because XorDecrypt refuses a list
        // that ends in one.
        if (i) text += ',';
        text += std::to_string(faces[i]);
    }
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes.push_back(static_cast<unsigned char>(text[i]) ^
                        static_cast<unsigned char>(userId[i % userId.size()]));
    }
    return base64Encode(bytes);
}

}  // namespace ludo::online
