/*
 * Checks the plain helpers behind the device features: scaling a picked picture, splitting a web
 * address and deciding which addresses may be opened. They work on values alone, so no scene, loop
 * or fake service is needed. The scaling tests use a generated picture whose colours tell where
 * each pixel came from.
 */
#include "device/picked_picture.h"

#include <gtest/gtest.h>

#include "device/web_address.h"
#include "platform/device/system_opener.h"

namespace ludo::device {
namespace {

// Red holds the column and green the row, both modulo 256, so a scaled pixel reveals which source
// pixel it was taken from.
platform::Bitmap gradient(int width, int height) {
    platform::Bitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    // The cast comes first so that the whole product is computed as size_t and not as int.
    bitmap.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* p = &bitmap.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x % 256);
            p[1] = static_cast<std::uint8_t>(y % 256);
            p[2] = 7;
            p[3] = 255;
        }
    }
    return bitmap;
}

TEST(PickedPicture, WidePicturesAreScaledTo400Wide) {
    struct Case {
        int width, height, expectedWidth, expectedHeight;
    };
    // Only the width is limited: 300 by 500 and 400 by 401 stay as they are, although they are
    // taller than 400. For 1000 by 333 the height is 333 * 400 / 1000 = 133.2, cut to 133.
    const Case cases[] = {
        {1200, 900, 400, 300}, {300, 500, 300, 500}, {400, 401, 400, 401}, {1000, 333, 400, 133}};
    for (const auto& c : cases) {
        const platform::Bitmap scaled = scalePickedPicture(gradient(c.width, c.height));
        EXPECT_EQ(scaled.width, c.expectedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(scaled.height, c.expectedHeight) << c.width << "x" << c.height;
        EXPECT_EQ(scaled.pixels.size(), static_cast<std::size_t>(scaled.width) * scaled.height * 4);
    }
}

TEST(PickedPicture, ScalingSamplesTheNearestPixel) {
    const platform::Bitmap scaled = scalePickedPicture(gradient(800, 4));
    // The check on the second output row below needs this height.
    ASSERT_EQ(scaled.height, 2);
    // Output pixel (10, 1) samples source pixel (20, 2).
    EXPECT_EQ(scaled.pixels[10 * 4], 20);
    // Skips one row of 400 pixels and ten more, then reads the green byte, which holds source row
    // 2.
    EXPECT_EQ(scaled.pixels[(400 + 10) * 4 + 1], 2);
}

TEST(WebAddress, SplitsSchemeHostPathAndArguments) {
    // The arguments keep their order, %20 is decoded to a space, and the part after # does not end
    // up in the last value.
    const WebAddress a =
        parseWebAddress("https://pay.example.in/PaymentDone/1?order=ORD%2012&amt=50#top");
    EXPECT_EQ(a.scheme, "https");
    EXPECT_EQ(a.host, "pay.example.in");
    EXPECT_EQ(a.path, "/PaymentDone/1");
    ASSERT_EQ(a.arguments.size(), 2u);
    EXPECT_EQ(a.arguments[0], (std::pair<std::string, std::string>{"order", "ORD 12"}));
    EXPECT_EQ(a.arguments[1], (std::pair<std::string, std::string>{"amt", "50"}));
    // Text without a scheme is taken as the host as a whole.
    const WebAddress bare = parseWebAddress("host-only");
    EXPECT_EQ(bare.host, "host-only");
    EXPECT_TRUE(bare.path.empty());
}

TEST(SystemOpener, OnlyWebAddressesWithAHostAreOpened) {
    EXPECT_TRUE(platform::isOpenableUrl("https://example.in/terms-condition.html"));
    EXPECT_TRUE(platform::isOpenableUrl("http://127.0.0.1:3005/"));
    // The refused cases differ in kind: a scheme other than http or https, an empty host, a line
    // break inside the address, and a leading dash before the scheme.
    EXPECT_FALSE(platform::isOpenableUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform::isOpenableUrl("javascript:alert(1)"));
    EXPECT_FALSE(platform::isOpenableUrl("https:///nohost"));
    EXPECT_FALSE(platform::isOpenableUrl("https://a.in/\n--x"));
    EXPECT_FALSE(platform::isOpenableUrl("-https://a.in"));
}

}  // namespace
}  // namespace ludo::device
