/*
 * Pins down how Event calls its handlers and how the records built on it behave. Handlers run in
 * the order they subscribed and may unsubscribe themselves or others during a raise. They stay
 * behind when a seat is copied but survive when the list of seats grows. The last tests cover the
 * chat event of SettingsData and the seat lookup of MatchDetails.
 */
#include "app/records/event.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/records/match_details.h"
#include "app/records/settings_data.h"

namespace ludo::app {
namespace {

TEST(Event, RaisesToEverySubscriberUntilUnsubscribed) {
    Event<int> event;
    std::vector<int> seen;
    const auto first = event.subscribe([&](int value) { seen.push_back(value); });
    // The value 2 reaches both handlers and gives 2 and 20; once the first is removed, 3 gives
    // just 30.
    event.subscribe([&](int value) { seen.push_back(value * 10); });
    event.raise(2);
    event.unsubscribe(first);
    event.raise(3);
    EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
}

TEST(Event, AHandlerMayUnsubscribeItselfAndOthersWhileRunning) {
    Event<> event;
    int calls = 0;
    // Both ids are declared ahead of the handlers, because the first handler captures them by
    // reference and second gets its value after that handler is subscribed.
    Event<>::SubscriptionId second = 0;
    Event<>::SubscriptionId first = 0;
    first = event.subscribe([&] {
        ++calls;
        event.unsubscribe(first);
        event.unsubscribe(second);
    });
    // Adding 100 makes an unwanted call visible: a total of 1 means this handler was skipped even
    // in the raise that removed it.
    second = event.subscribe([&] { calls += 100; });
    event.raise();
    event.raise();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.hasSubscribers());
}

TEST(Event, ACopiedRecordStartsWithoutSubscribers) {
    PlayerDetails seat;
    seat.IsOneKillEvent.subscribe([](bool) {});
    const PlayerDetails copy = seat;
    EXPECT_TRUE(seat.IsOneKillEvent.hasSubscribers());
    EXPECT_FALSE(copy.IsOneKillEvent.hasSubscribers());
}

TEST(Event, SeatsKeepTheirSubscribersWhenTheListOfSeatsGrows) {
    MatchDetails match;
    match.playerDetails.resize(1);
    int calls = 0;
    match.playerDetails[0].IsOneKillEvent.subscribe([&](bool) { ++calls; });
    // One more than the capacity forces a reallocation. A vector copies its elements there if
    // their move constructor may throw, and a copied seat would lose its subscribers.
    match.playerDetails.resize(match.playerDetails.capacity() + 1);
    match.playerDetails[0].IsOneKillEvent.raise(true);
    EXPECT_EQ(calls, 1);
}

TEST(SettingsData, CallChatEventPassesTheChatSwitch) {
    SettingsData settings;
    settings.CallChatEVent();  // nobody listens: nothing happens

    std::vector<bool> seen;
    // The event is static, so without the unsubscribe below this handler would outlive seen, which
    // it captures by reference.
    const auto id = SettingsData::OnChatOnEvent.subscribe([&](bool on) { seen.push_back(on); });
    settings.CallChatEVent();
    settings.gameChat = false;
    settings.CallChatEVent();
    SettingsData::OnChatOnEvent.unsubscribe(id);
    settings.CallChatEVent();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(MatchDetails, GetPlayerDetailsFindsTheFirstSeatOfAnId) {
    MatchDetails match;
    EXPECT_EQ(match.GetPlayerDetails("a"), nullptr);
    match.playerDetails.resize(3);
    match.playerDetails[0].userId = "a";
    match.playerDetails[1].userId = "b";
    match.playerDetails[2].userId = "b";
    match.playerDetails[2].userName = "second b";
    EXPECT_EQ(match.GetPlayerDetails("b"), &match.playerDetails[1]);
    EXPECT_EQ(match.GetPlayerDetails("c"), nullptr);
    // The pointer refers to the seat itself, so a write through it changes the match.
    match.GetPlayerDetails("a")->isPlayerLeft = true;
    EXPECT_TRUE(match.playerDetails[0].isPlayerLeft);
    const MatchDetails& readOnly = match;
    EXPECT_EQ(readOnly.GetPlayerDetails("b"), &match.playerDetails[1]);
}

}  // namespace
}  // namespace ludo::app
