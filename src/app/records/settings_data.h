#pragma once

#include <string>
#include <string_view>

#include "app/records/event.h"
#include "app/records/record_read.h"

namespace ludo::app {

// The user's switches.
struct SettingsData {
    bool isMusicOn = true;
    bool isSfxOn = true;
    bool notification = false;
    bool vibration = false;
    bool gameChat = true;
    bool FriendsNotification = false;
    bool BuddyRequest = false;
    bool OnlineStatus = false;

    // Raised with `gameChat` when the chat switch is announced.
    static inline Event<bool> OnChatOnEvent;

    // Raises `OnChatOnEvent` with this record's `gameChat`; nothing when nobody listens.
    void CallChatEVent() const;

    bool operator==(const SettingsData&) const = default;
};

std::string toStoredText(const SettingsData& data);

RecordRead<SettingsData> readSettingsData(std::string_view text);

}  // namespace ludo::app
