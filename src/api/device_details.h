#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "api/records/json_text.h"

namespace ludo::api {

// The device members of the registration and device-update requests, read from this
// machine. A member the machine cannot tell stays unset (sent as null).
struct DeviceDetails {
    JsonText deviceId;         // stable per installation, a hash of its secret
    JsonText deviceName;       // host name, "'" replaced by a space
    JsonText deviceModel;      // the same text as the name
    JsonText deviceOs;         // kernel name, release and machine type
    JsonText deviceRam;        // memory in megabytes, as decimal text
    JsonText deviceProcessor;  // the first processor's model name

    // The id comes from the installation's device secret in the installed store
    // (PlayerPrefsData::DeviceSecret); without one it stays unset.
    static DeviceDetails fromThisMachine();
    // Adds the six members to a request body, in the order the servers read them.
    void appendTo(nlohmann::ordered_json& body) const;
    // The identifier sent for a device secret: 32 hex digits of a salted SHA-256, so
    // that the secret cannot be read back from what the servers see.
    static std::string deviceIdFor(std::string_view deviceSecret);
};

}  // namespace ludo::api
