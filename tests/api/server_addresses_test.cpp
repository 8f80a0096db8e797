/*
 * Checks the addresses that ServerAddresses builds from deployment settings against literal
 * expected texts. Each test loads the example production settings through productionLike() and
 * builds its own ServerAddresses, so no state passes between tests. A table covers the lookup by
 * request type; the plain tests cover the numbered list, the named fields and the helpers that
 * join a path or an id to a base. The expected hosts and ports have to agree with
 * config/production.example.json, so a change there must be matched here.
 */
#include "api/server_addresses.h"

#include <gtest/gtest.h>

#include "app/settings/deployment_settings_loader.h"

namespace ludo::api {
namespace {

// A failed load is recorded with the loader's message, but the test goes on with default settings
// from value_or. ASSERT_TRUE would not compile here, because it returns without a value.
app::DeploymentSettings productionLike() {
    auto loaded = app::DeploymentSettingsLoader::loadFile(std::string(LUDO_SOURCE_ROOT) +
                                                          "/config/production.example.json");
    EXPECT_TRUE(loaded.settings) << loaded.error;
    return loaded.settings.value_or(app::DeploymentSettings{});
}

struct UrlCase {
    RequestType request;
    const char* url;
};

class GameUrls : public ::testing::TestWithParam<UrlCase> {};

TEST_P(GameUrls, AreBuiltFromTheSettings) {
    const ServerAddresses urls(productionLike());
    EXPECT_EQ(urls.urlOf(GetParam().request), GetParam().url);
}

// The rows cover the different bases: the API host with and without port 3001, the tournament
// host, two payout hosts and the match host. GetRoomDetails and its two variants share host and
// path, so only the ports 3002, 3003 and 3004 tell them apart.
INSTANTIATE_TEST_SUITE_P(
    Table, GameUrls,
    ::testing::Values(
        UrlCase{RequestType::Registration, "https://api.ludo.example:3001/signUp"},
        UrlCase{RequestType::Login, "https://api.ludo.example:3001/login"},
        UrlCase{RequestType::GetKycDetails,
                "https://api.ludo.example/PhpApis/index.php/Kyc/getKyc"},
        UrlCase{RequestType::SetKycDetails,
                "https://api.ludo.example/PhpApis/index.php/Kyc/addKyc"},
        UrlCase{RequestType::GetTransactionHistoryData, "https://api.ludo.example:3001/transition"},
        UrlCase{RequestType::GetRoomDetails, "https://match.ludo.example:3002/getRoomDetails"},
        UrlCase{RequestType::WithdrawBank,
                "https://payout.ludo.example/PhpApis/index.php/Withdraw/addWithdrawAmount"},
        UrlCase{RequestType::WithdrawPaytm,
                "https://payout2.ludo.example/wallet/PhpApis/index.php/Withdraw/addWithdrawAmount"},
        UrlCase{RequestType::GetMaintenance, "https://api.ludo.example:3001/getMaintainance"},
        UrlCase{RequestType::GetListOfTournaments,
                "https://tournament.ludo.example:3003/getTournaments"},
        UrlCase{RequestType::GetTournamentWinnersList,
                "https://tournament.ludo.example:3003/getWinLossTourHistory"},
        UrlCase{RequestType::getwithdrawDetails,
                "https://api.ludo.example:3001/getwithdrawDetails"},
        UrlCase{RequestType::GetRoomDetails_move36,
                "https://match.ludo.example:3003/getRoomDetails"},
        UrlCase{RequestType::GetRoomDetails_LudoEkGoti,
                "https://match.ludo.example:3004/getRoomDetails"}));

TEST(ServerAddresses, HasFortyTwoAddressesWithTheDocumentedTwins) {
    const ServerAddresses urls(productionLike());
    ASSERT_EQ(urls.GAME_URLS.size(), 42u);
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    for (const auto& url : urls.GAME_URLS) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(urls.GAME_URLS[23], urls.GAME_URLS[6]);
    // The three room lists differ only in their port.
    const auto withoutPort = [](std::string url) {
        const auto colon = url.find(':', url.find("://") + 3);
        return url.erase(colon, url.find('/', colon) - colon);
    };
    EXPECT_EQ(withoutPort(urls.GAME_URLS[12]), withoutPort(urls.GAME_URLS[40]));
    EXPECT_EQ(withoutPort(urls.GAME_URLS[12]), withoutPort(urls.GAME_URLS[41]));
    EXPECT_NE(urls.GAME_URLS[12], urls.GAME_URLS[40]);
    EXPECT_NE(urls.GAME_URLS[40], urls.GAME_URLS[41]);
}

TEST(ServerAddresses, NamedAddressesFollowTheSettings) {
    const ServerAddresses urls(productionLike());
    EXPECT_EQ(urls.BASE_URL, "https://api.ludo.example:3001");
    // Compared with another field and not with a literal: the two must be equal whatever the
    // settings say.
    EXPECT_EQ(urls.SOCKET_BASE_URL, urls.BASE_URL1);
    EXPECT_EQ(urls.SOCKET_BASE_URL_36move, "https://match.ludo.example:3003");
    EXPECT_EQ(urls.SOCKET_BASE_URL_LudoEkGoti, "https://match.ludo.example:3004");
    EXPECT_EQ(urls.TOURNAMENT_BASE_URL, "https://tournament.ludo.example:3003");
    EXPECT_EQ(urls.BASE_URL_img, "https://payout.ludo.example");
    EXPECT_EQ(urls.PAYMENT_BASE_URL, "https://payout.ludo.example/PhpApis/index.php");
    EXPECT_EQ(urls.PAYTM_PAYMENT_URL,
              "https://api.ludo.example/PhpApis/index.php/register/paycashfreee/");
    EXPECT_EQ(urls.PRIVACY_POLICY_URL, "https://www.ludo.example/privacy-policy.html");
    EXPECT_EQ(urls.TERMS_AND_CONDITIONS_URL, "https://www.ludo.example/terms-condition.html");
    EXPECT_EQ(urls.STATIC_BANNER_URL, "https://www.ludo.example/sb.png");
    EXPECT_EQ(urls.FACEBOOK_PAGE, "");
    // Both helpers append the path as given, with its leading slash. account() puts it after the
    // base with port 3001, backOffice() after the one that ends in /PhpApis/index.php.
    EXPECT_EQ(urls.account("/getsociallink"), "https://api.ludo.example:3001/getsociallink");
    EXPECT_EQ(urls.backOffice("/Register/payfree_play/"),
              "https://api.ludo.example/PhpApis/index.php/Register/payfree_play/");
}

TEST(ServerAddresses, SocialIdCannotLeaveItsPathSegment) {
    const ServerAddresses urls(productionLike());
    EXPECT_EQ(urls.socialPicture("10157"), "https://graph.facebook.com/10157/picture?type=large");
    // "/", "@", "?" and "#" are percent-encoded while dots and letters stay as they are. Left raw,
    // the "#" would turn "/picture?type=large" into a fragment, and the slashes and "?" would give
    // the address another path and query.
    EXPECT_EQ(urls.socialPicture("../me@evil.example/x?y#"),
              "https://graph.facebook.com/..%2Fme%40evil.example%2Fx%3Fy%23/picture?type=large");
}

}  // namespace
}  // namespace ludo::api
