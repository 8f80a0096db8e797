/*
 * Stores the user's switches as JSON booleans, reads them back, and announces the chat switch to
 * listeners.
 */
#include "app/records/settings_data.h"

#include "app/records/json_member_reader.h"
#include "app/records/record_json.h"

namespace ludo::app {

void SettingsData::CallChatEVent() const {
    // The event is static and shared by all records, so listeners get the value of whichever
    // record this is called on.
    if (OnChatOnEvent.hasSubscribers()) OnChatOnEvent.raise(gameChat);
}

std::string toStoredText(const SettingsData& data) {
    nlohmann::ordered_json json;
    json["isMusicOn"] = data.isMusicOn;
    json["isSfxOn"] = data.isSfxOn;
    json["notification"] = data.notification;
    json["vibration"] = data.vibration;
    json["gameChat"] = data.gameChat;
    json["FriendsNotification"] = data.FriendsNotification;
    json["BuddyRequest"] = data.BuddyRequest;
    json["OnlineStatus"] = data.OnlineStatus;
    return dumpRecordJson(json);
}

RecordRead<SettingsData> readSettingsData(std::string_view text) {
    // The names must match those written by toStoredText letter for letter, mixed case included; a
    // renamed member would no longer pick up values already stored.
    return readRecord<SettingsData>(text, [](JsonMemberReader& reader, SettingsData& data) {
        reader.readBool("isMusicOn", data.isMusicOn);
        reader.readBool("isSfxOn", data.isSfxOn);
        reader.readBool("notification", data.notification);
        reader.readBool("vibration", data.vibration);
        reader.readBool("gameChat", data.gameChat);
        reader.readBool("FriendsNotification", data.FriendsNotification);
        reader.readBool("BuddyRequest", data.BuddyRequest);
        reader.readBool("OnlineStatus", data.OnlineStatus);
    });
}

}  // namespace ludo::app
