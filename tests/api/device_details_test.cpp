/*
 * Checks how the device description is built: an id hashed from a secret held in the installed
 * store, and name, system, memory and processor read from the running machine. The id needs a
 * store, while the other details are available without one.
 */
#include "api/device_details.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/records/store_keys.h"
#include "installed_store.h"

namespace ludo::api {
namespace {

TEST(DeviceDetails, DeviceIdIsAStableSaltedHashOfTheSecret) {
    const std::string secret(64, 'a');
    const std::string id = DeviceDetails::deviceIdFor(secret);
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(id, DeviceDetails::deviceIdFor(secret));
    EXPECT_EQ(secret.find(id), std::string::npos);
    // Changing only the last of 64 characters must change the id, so the whole secret counts.
    EXPECT_NE(id, DeviceDetails::deviceIdFor(std::string(63, 'a') + "b"));
}

TEST(DeviceDetails, TheIdIsTheHashOfTheInstallationsSecretNotOfTheMachineId) {
    // Has to stay alive across both calls below, since the id exists only while a store is
    // installed.
    const InstalledStore installed;
    const DeviceDetails details = DeviceDetails::fromThisMachine();
    const std::optional<std::string> secret =
        installed.store.getString(app::StoreKeys::deviceSecret);
    ASSERT_TRUE(secret);
    ASSERT_TRUE(details.deviceId);
    EXPECT_EQ(*details.deviceId, DeviceDetails::deviceIdFor(*secret));
    EXPECT_EQ(DeviceDetails::fromThisMachine().deviceId, details.deviceId);

    std::ifstream file("/etc/machine-id");
    std::string machineId;
    // The machine id file may be missing or empty; the comparison is then skipped.
    if (std::getline(file, machineId) && !machineId.empty()) {
        EXPECT_NE(*details.deviceId, DeviceDetails::deviceIdFor(machineId));
    }
}

TEST(DeviceDetails, WithoutAStoreThereIsNoId) {
    EXPECT_FALSE(DeviceDetails::fromThisMachine().deviceId);
}

TEST(DeviceDetails, AreReadFromThisMachine) {
    const DeviceDetails details = DeviceDetails::fromThisMachine();
    ASSERT_TRUE(details.deviceName);
    EXPECT_EQ(details.deviceName->find('\''), std::string::npos);
    EXPECT_EQ(details.deviceModel, details.deviceName);
    ASSERT_TRUE(details.deviceOs);
    EXPECT_NE(details.deviceOs->find("Linux"), std::string::npos);
    ASSERT_TRUE(details.deviceRam);
    // The text must be bare digits without a unit, so that stoll reads the whole of it.
    EXPECT_EQ(details.deviceRam->find_first_not_of("0123456789"), std::string::npos);
    EXPECT_GT(std::stoll(*details.deviceRam), 0);
    ASSERT_TRUE(details.deviceProcessor);
    EXPECT_FALSE(details.deviceProcessor->empty());
}

}  // namespace
}  // namespace ludo::api
