/*
 * Collects a description of the machine from Linux system calls and /proc, and writes it into
 * request bodies. fromThisMachine queries each source separately, so one failing source leaves
 * only its own members unset. appendTo still writes those members, which keeps the body's shape
 * the same on every machine.
 */
#include "api/device_details.h"

#include <openssl/evp.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <string>

#include "app/records/player_prefs_data.h"

namespace ludo::api {

namespace {

// Part of the hashed text: changing it gives every installation a new device id.
constexpr std::string_view kDeviceIdSalt = "ludo-client/device-id/1:";

std::string trim(std::string text) {
    // The unsigned char parameter matters, since std::isspace is undefined for negative char
    // values.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

JsonText processorModel() {
    std::ifstream file("/proc/cpuinfo");
    std::string line;
    while (std::getline(file, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string key = trim(line.substr(0, colon));
        // The first non-empty match in file order wins, whichever of the three keys it has.
        // Trimming removes the tabs that pad the key before the colon.
        if (key == "model name" || key == "Model" || key == "Hardware") {
            const std::string value = trim(line.substr(colon + 1));
            if (!value.empty()) return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string DeviceDetails::deviceIdFor(std::string_view deviceSecret) {
    const std::string salted = std::string(kDeviceIdSalt) + std::string(deviceSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(salted.data(), salted.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    // Only the first 16 digest bytes are used, two digits each: 0xA7 adds "a7".
    for (unsigned int i = 0; i < std::min(length, 16u); ++i) {
        id.push_back(kHex[digest[i] >> 4]);
        id.push_back(kHex[digest[i] & 0x0F]);
    }
    return id;
}

DeviceDetails DeviceDetails::fromThisMachine() {
    DeviceDetails details;
    if (const std::optional<std::string> secret = app::PlayerPrefsData::DeviceSecret()) {
        std::string id = deviceIdFor(*secret);
        if (!id.empty()) details.deviceId = std::move(id);
    }

    char host[256] = {};
    // The last byte is held back and stays zero, so a cut-off host name is still terminated.
    if (gethostname(host, sizeof host - 1) == 0 && host[0]) {
        std::string name = host;
        std::replace(name.begin(), name.end(), '\'', ' ');
        details.deviceName = name;
        details.deviceModel = name;
    }

    utsname system{};
    if (uname(&system) == 0) {
        details.deviceOs =
            std::string(system.sysname) + " " + system.release + " " + system.machine;
    }

    struct sysinfo memory {};
    if (sysinfo(&memory) == 0) {
        // totalram counts units of mem_unit bytes. The cast comes before the product, which could
        // overflow a 32-bit long: 2097152 units of 4096 bytes are 8589934592 bytes, giving "8192".
        const unsigned long long bytes =
            static_cast<unsigned long long>(memory.totalram) * memory.mem_unit;
        details.deviceRam = std::to_string(bytes / (1024ull * 1024ull));
    }

    details.deviceProcessor = processorModel();
    // deviceOs is set only when uname succeeded, so it also tells that system.machine is filled.
    if (!details.deviceProcessor && details.deviceOs)
        details.deviceProcessor = std::string(system.machine);
    return details;
}

void DeviceDetails::appendTo(nlohmann::ordered_json& body) const {
    body["deviceId"] = toJson(deviceId);
    body["deviceName"] = toJson(deviceName);
    body["deviceOs"] = toJson(deviceOs);
    body["deviceRam"] = toJson(deviceRam);
    body["deviceModel"] = toJson(deviceModel);
    body["deviceProcessor"] = toJson(deviceProcessor);
}

}  // namespace ludo::api
