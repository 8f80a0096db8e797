// The readers of the match events' arguments. The first byte chooses the reader; the
// rest is the event's argument list as JSON. Two choices at the end take more: a second
// byte that picks a row of the route table, whose reader then reads the list and whose
// records go through the incoming queue; and for the Moves36 dice list, the user id and
// the encrypted list on two lines.
#include <cmath>
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_input.h"
#include "online/incoming_event_queue.h"
#include "online/incoming_payloads.h"
#include "online/socket_routes.h"

namespace ludo::fuzz {

namespace {

void readPlayers(const nlohmann::json& arguments) {
    const auto players = online::readPlayerObjects(arguments);
    if (!players) return;
    if (const online::PlayerObject* holder = online::turnHolder(*players)) {
        require(holder->isturn, "the turn holder has the turn");
    }
    online::winnerId(*players);
    online::matchStarts(*players);
}

void readDice(const nlohmann::json& arguments) {
    if (const auto result = online::readDiceResult(arguments)) {
        require(result->diceNumber >= 1 && result->diceNumber <= 6, "a dice face is 1 to 6");
    }
}

void readMove(const nlohmann::json& arguments) {
    if (const auto result = online::readTokenMoveResult(arguments)) {
        require(result->diceNum >= 1 && result->diceNum <= 6, "a dice face is 1 to 6");
        require(result->tokenIndex >= 0 && result->tokenIndex <= 3, "a token index is 0 to 3");
    }
}

void readNumber(const nlohmann::json& arguments) {
    online::readFirstNumber(arguments);
}

void readPlayerData(const nlohmann::json& arguments) {
    if (const auto data = online::readPlayerData(arguments)) {
        require(nlohmann::json::parse(data->text, nullptr, false) == arguments,
                "the player data's text is its argument list");
    }
}

void readCountdown(const nlohmann::json& arguments) {
    if (const auto left = online::readCountdown(arguments)) {
        require(std::abs(left->seconds) <= online::Countdown::kLongestSeconds,
                "a countdown is at most a day either way");
    }
}

void readChat(const nlohmann::json& arguments) {
    online::readChatMessage(arguments);
}

void readTexts(const nlohmann::json& arguments) {
    online::readServerText(arguments);
    online::readArguments(arguments);
}

// Every event the match connection binds, read as it arrives and queued for the pump.
void readRouted(std::string_view input) {
    const auto routes = online::socketRoutes();
    if (routes.empty()) return;
    const Choice row = choose(input, routes.size());
    const auto& route = routes[row.reader];
    require(online::findRoute(route.event) == &route, "an event finds its own row");
    online::IncomingEventQueue queue;
    // A few more than the chat queue holds, so that overflowing it is tried.
    constexpr std::size_t kMostEvents = online::IncomingEventQueue::kChatCapacity + 5;
    const std::vector<std::string_view> lists = split(row.input, '\n');
    for (std::size_t i = 0; i < lists.size() && i < kMostEvents; ++i) {
        const std::string_view arguments = lists[i];
        if (auto response = route.read(nlohmann::json::parse(arguments, nullptr, false))) {
            require(response->eventType == route.code, "a record carries its row's code");
            queue.push(std::move(*response));
        }
    }
    // Everything queued leaves again.
    while (queue.pop()) continue;
    require(queue.empty(), "the queue empties");
}

void readDiceList(std::string_view input) {
    const std::size_t newline = input.find('\n');
    const std::string userId(input.substr(0, newline));
    const std::string dv(newline == std::string_view::npos ? std::string_view{}
                                                           : input.substr(newline + 1));
    const auto faces = online::XorDecrypt(dv, userId);
    if (!faces) return;
    const auto again = online::XorDecrypt(online::XorEncrypt(*faces, userId), userId);
    require(again && *again == *faces, "a decrypted dice list encrypts to the same list");
}

}  // namespace

void fuzzOne(std::string_view input) {
    using Reader = void (*)(const nlohmann::json&);
    static constexpr Reader kReaders[] = {readPlayers,    readDice,      readMove, readNumber,
                                          readPlayerData, readCountdown, readChat, readTexts};
    constexpr std::size_t kJsonReaders = std::size(kReaders);
    const Choice choice = choose(input, kJsonReaders + 2);
    if (choice.reader == kJsonReaders) return readRouted(choice.input);
    if (choice.reader == kJsonReaders + 1) return readDiceList(choice.input);
    kReaders[choice.reader](nlohmann::json::parse(choice.input, nullptr, false));
}

}  // namespace ludo::fuzz
