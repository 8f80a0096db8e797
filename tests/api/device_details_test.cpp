#include <gtest/gtest.h>

#include <fstream>

#include "api/device_details.h"

namespace ludo::api {
namespace {

TEST(DeviceDetails, DeviceIdIsAStableSaltedHashOfTheMachineId) {
    const std::string machineId = "0123456789abcdef0123456789abcdef";
    const std::string id = DeviceDetails::deviceIdFor(machineId);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(id, DeviceDetails::deviceIdFor(machineId));
    EXPECT_NE(id, machineId);
    EXPECT_NE(id, DeviceDetails::deviceIdFor("0123456789abcdef0123456789abcdee"));
}

TEST(DeviceDetails, AreReadFromThisMachine) {
    const DeviceDetails details = DeviceDetails::fromThisMachine();
    std::ifstream file("/etc/machine-id");
    std::string machineId;
    if (std::getline(file, machineId) && !machineId.empty()) {
        ASSERT_TRUE(details.deviceId);
        EXPECT_EQ(*details.deviceId, DeviceDetails::deviceIdFor(machineId));
        EXPECT_EQ(details.deviceId->find(machineId), std::string::npos);
    }
    ASSERT_TRUE(details.deviceName);
    EXPECT_EQ(details.deviceName->find('\''), std::string::npos);
    EXPECT_EQ(details.deviceModel, details.deviceName);
    ASSERT_TRUE(details.deviceOs);
    EXPECT_NE(details.deviceOs->find("Linux"), std::string::npos);
    ASSERT_TRUE(details.deviceRam);
    EXPECT_EQ(details.deviceRam->find_first_not_of("0123456789"), std::string::npos);
    EXPECT_GT(std::stoll(*details.deviceRam), 0);
    ASSERT_TRUE(details.deviceProcessor);
    EXPECT_FALSE(details.deviceProcessor->empty());
}

}  // namespace
}  // namespace ludo::api
