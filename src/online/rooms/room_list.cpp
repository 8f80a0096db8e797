/*
 * Turns a server's room answer into per-seat-count lists. Read first checks the JSON, then takes
 * each public room through the lenient field readers, adds its prize and files it under its seat
 * count, and finally sorts the lists. rooms hands out references into those lists, so the next
 * Read changes what a caller still holds.
 */
#include "online/rooms/room_list.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace ludo::online {

namespace {
using nlohmann::json;

// Servers send amounts and counts as numbers or as texts.
double numberOf(const json& room, const char* key) {
    const auto found = room.find(key);
    if (found == room.end()) return 0;
    if (found->is_number()) return found->get<double>();
    // strtod reads the leading number of a text: "12.5" gives 12.5, and a text with no number
    // gives 0.
    if (found->is_string())
        return std::strtod(found->get_ref<const std::string&>().c_str(), nullptr);
    return 0;
}

// A count kept in an int; 0 (no count) for one that does not fit, or is not a number.
int countOf(const json& room, const char* key) {
    const double count = numberOf(room, key);
    // The bounds are exclusive and one past the int range because the cast drops the fraction:
    // 2147483647.5 still fits. NaN fails both comparisons and so also returns 0.
    if (!(count > std::numeric_limits<int>::min() - 1.0 &&
          count < std::numeric_limits<int>::max() + 1.0))
        return 0;
    return static_cast<int>(count);
}

std::string textOf(const json& room, const char* key) {
    const auto found = room.find(key);
    if (found == room.end() || found->is_null()) return {};
    if (found->is_string()) return found->get<std::string>();
    // A value that is not a string becomes its JSON text, so the number 42 reads as "42".
    return found->dump();
}

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

// Entry 10 with 4 players makes a pot of 40; a commission of 5 percent takes 2 and leaves 38.
double RoomList::Prize(double entry, int players, double commission) {
    const double pot = entry * players;
    return pot - commission / 100 * pot;
}

std::optional<std::string> RoomList::Read(std::string_view answer) {
    // Cleared before any check, so a refused answer leaves no old rooms behind.
    for (auto& list : lists_) list.clear();
    if (answer.empty()) return "Server response not found";
    // With exceptions off, malformed text yields a discarded value, which fails the is_object test
    // below.
    const json parsed = json::parse(answer, nullptr, false);
    const bool valid = parsed.is_object() && parsed.contains("status") &&
                       parsed["status"].is_number_integer() &&
                       parsed["status"].get<long long>() == 1;
    if (!valid) return "Serevr response not valid.";
    const auto result = parsed.find("result");
    // A valid status without a result array counts as success with no rooms.
    if (result == parsed.end() || !result->is_array()) return std::nullopt;
    for (const json& room : *result) {
        if (!room.is_object()) continue;
        const std::string isPrivate = textOf(room, "isPrivate");
        if (contains(isPrivate, "Yes")) {
            friendRoom_ = textOf(room, "roomId");
            continue;
        }
        // An entry marked neither "Yes" nor "No", or lacking the field, is skipped.
        if (!contains(isPrivate, "No")) continue;
        const int players = countOf(room, "players");
        // Also guards the index below: 2 players go to lists_[0], 4 to lists_[2].
        if (players < kMinPlayers || players > kMaxPlayers) continue;
        RoomData data;
        data.roomId = textOf(room, "roomId");
        data.roomName = textOf(room, "roomTitle");
        data.entryAmount = numberOf(room, "entryFee");
        data.commission = numberOf(room, "commision");
        data.playercount = countOf(room, "playerCount");
        data.RoomTime = textOf(room, "RoomTime");
        data.RoomType = textOf(room, "RoomType");
        data.status = textOf(room, "status");
        data.winningAmount = Prize(data.entryAmount, players, data.commission);
        lists_[players - kMinPlayers].push_back(std::move(data));
    }
    for (auto& list : lists_) {
        std::stable_sort(list.begin(), list.end(), [](const RoomData& a, const RoomData& b) {
            return a.entryAmount < b.entryAmount;
        });
    }
    return std::nullopt;
}

const std::vector<RoomData>& RoomList::rooms(int players) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<RoomData> none;
    if (players < kMinPlayers || players > kMaxPlayers) return none;
    return lists_[players - kMinPlayers];
}

}  // namespace ludo::online
