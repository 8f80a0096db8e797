/*
 * Checks how deployment settings are read from JSON, using two config files from the source tree,
 * inline texts and a table of bad inputs. Loading returns a value that holds either settings or an
 * error text; the tests that expect success assert that settings are present before they
 * dereference them. Most inline texts come from withAccount, which keeps everything but the
 * account entry valid, so a failure can be traced to the one thing a case changes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/settings/deployment_settings_loader.h"

namespace ludo::app {
namespace {

// Starts from the LUDO_SOURCE_ROOT macro, so the file is looked up in the source tree and not
// relative to a hard-coded working directory.
std::string configFile(const char* name) {
    return std::string(LUDO_SOURCE_ROOT) + "/config/" + name;
}

// A complete, valid settings text with one server entry replaced.
std::string withAccount(const std::string& accountEntry, const std::string& extra = "") {
    // The nine other servers carry only a host and so rely on defaults for the rest. Every piece
    // begins with a comma because the account entry is written in front of them.
    std::string servers;
    for (const char* name :
         {"matchClassic", "matchMoves36", "matchLudoEkGoti", "tournament", "backOffice",
          "withdrawalA", "withdrawalB", "webSite", "socialGraph"}) {
        servers += std::string(",\"") + name + "\":{\"host\":\"h.example\"}";
    }
    // The account entry is pasted in as raw JSON, so it must be a complete value such as
    // {"host":"a"}. The extra text lands after the servers object has closed and must bring its
    // own leading comma: ,"colour":1 becomes a top-level key.
    return "{\"servers\":{\"account\":" + accountEntry + servers + "}" + extra + "}";
}

TEST(DeploymentSettings, SandboxFilePointsEveryServerAtLoopbackOverPlainHttp) {
    const auto loaded = DeploymentSettingsLoader::loadFile(configFile("sandbox.json"));
    ASSERT_TRUE(loaded.settings) << loaded.error;
    const DeploymentSettings& s = *loaded.settings;
    EXPECT_EQ(s.account.baseUrl(), "http://127.0.0.1:3001");
    EXPECT_EQ(s.matchClassic.baseUrl(), "http://127.0.0.1:3002");
    EXPECT_EQ(s.matchMoves36.baseUrl(), "http://127.0.0.1:3003");
    EXPECT_EQ(s.matchLudoEkGoti.baseUrl(), "http://127.0.0.1:3004");
    // The tournament server shares port 3003 with matchMoves36, so a second loopback address is
    // what keeps the two apart.
    EXPECT_EQ(s.tournament.baseUrl(), "http://127.0.0.2:3003");
    EXPECT_TRUE(s.allServersOnLoopback());
    // Comparing the two sizes shows that every server uses plain HTTP without listing the names
    // again here.
    EXPECT_EQ(s.plainHttpServers().size(), s.servers().size());
    EXPECT_EQ(s.requestTimeoutSeconds, 15);
    EXPECT_EQ(s.identityRequestTimeoutSeconds, 200);
    EXPECT_EQ(s.caFile, "");
}

TEST(DeploymentSettings, ProductionExampleUsesHttpsEverywhereByDefault) {
    const auto loaded = DeploymentSettingsLoader::loadFile(configFile("production.example.json"));
    ASSERT_TRUE(loaded.settings) << loaded.error;
    const DeploymentSettings& s = *loaded.settings;
    EXPECT_TRUE(s.plainHttpServers().empty());
    EXPECT_FALSE(s.allServersOnLoopback());
    EXPECT_EQ(s.account.baseUrl(), "https://api.ludo.example:3001");
    EXPECT_EQ(s.tournament.baseUrl(), "https://tournament.ludo.example:3003");
    // This address has no port and the URL shows none, unlike the account server with :3001. The
    // withdrawalB line shows that a path is appended to the base URL.
    EXPECT_EQ(s.backOffice.baseUrl(), "https://api.ludo.example");
    EXPECT_EQ(s.withdrawalB.baseUrl(), "https://payout2.ludo.example/wallet");
}

TEST(DeploymentSettings, OmittedValuesTakeTheDocumentedDefaults) {
    const auto loaded = DeploymentSettingsLoader::parse(withAccount(R"({"host":"a.example"})"));
    ASSERT_TRUE(loaded.settings) << loaded.error;
    const DeploymentSettings& s = *loaded.settings;
    EXPECT_EQ(s.account.scheme, "https");
    EXPECT_EQ(s.account.port, 3001);
    EXPECT_EQ(s.matchClassic.port, 3002);
    EXPECT_EQ(s.matchMoves36.port, 3003);
    EXPECT_EQ(s.matchLudoEkGoti.port, 3004);
    EXPECT_EQ(s.tournament.port, 3003);
    // Zero stands for "no port set" when the value is omitted. Writing "port":0 in the text is
    // refused, as the error table below checks.
    EXPECT_EQ(s.webSite.port, 0);
    EXPECT_EQ(s.clientVersion, "1.0");
    EXPECT_EQ(s.freePlayMobileNumber, "");
    EXPECT_EQ(s.requestTimeoutSeconds, 15);
    EXPECT_EQ(s.identityRequestTimeoutSeconds, 200);
}

TEST(DeploymentSettings, ReadsEveryTopLevelSetting) {
    const auto loaded = DeploymentSettingsLoader::parse(withAccount(
        R"({"scheme":"http","host":"[::1]","port":8080,"path":"/api/v1"})",
        R"(,"freePlayMobileNumber":"9000000001","addMoneyOnlyMobileNumber":"9000000002",)"
        R"("clientVersion":"2.3.4","caFile":"/tmp/ca.pem","requestTimeoutSeconds":0.5,)"
        R"("identityRequestTimeoutSeconds":2)"));
    ASSERT_TRUE(loaded.settings) << loaded.error;
    const DeploymentSettings& s = *loaded.settings;
    EXPECT_EQ(s.account.baseUrl(), "http://[::1]:8080/api/v1");
    // The root URL ends after the port, while the base URL goes on with the configured path
    // /api/v1.
    EXPECT_EQ(s.account.rootUrl(), "http://[::1]:8080");
    EXPECT_TRUE(s.account.isLoopback());
    // The extra parentheses around the expression are needed because the comma inside the braces
    // would otherwise split the macro's argument in two.
    for (const char* host : {"127.0.0.1", "127.0.0.2", "localhost", "[::1]"}) {
        EXPECT_TRUE((ServerSetting{"http", host}.isLoopback())) << host;
    }
    // 127.example.com and localhost.example begin like loopback hosts but are ordinary names, so
    // comparing only the start of the host would wrongly accept them. An empty host does not count
    // as loopback either.
    for (const char* host : {"127.example.com", "10.0.0.1", "localhost.example", ""}) {
        EXPECT_FALSE((ServerSetting{"http", host}.isLoopback())) << host;
    }
    // Only the account entry asks for http; the other servers from withAccount fall back to https
    // and must stay out of this list.
    EXPECT_EQ(s.plainHttpServers(), std::vector<std::string>{"account"});
    EXPECT_EQ(s.freePlayMobileNumber, "9000000001");
    EXPECT_EQ(s.addMoneyOnlyMobileNumber, "9000000002");
    EXPECT_EQ(s.clientVersion, "2.3.4");
    EXPECT_EQ(s.caFile, "/tmp/ca.pem");
    // Fractions of a second are kept. 0.5 has an exact binary form, so plain equality is enough
    // here.
    EXPECT_EQ(s.requestTimeoutSeconds, 0.5);
    EXPECT_EQ(s.identityRequestTimeoutSeconds, 2);
}

// The text is an owned string because most rows build it with withAccount, whose result is a
// temporary. The first field also supplies the test's name, so it has to stay unique within the
// table.
struct BadSettings {
    const char* what;
    std::string text;
    const char* expectedError;
};

class DeploymentSettingsErrors : public ::testing::TestWithParam<BadSettings> {};

TEST_P(DeploymentSettingsErrors, AreReportedAsValuesWithTheSettingNamed) {
    const auto loaded = DeploymentSettingsLoader::parse(GetParam().text);
    EXPECT_FALSE(loaded.settings);
    // Looks for a fragment only, usually the full path of the setting, so the wording around it
    // can change without touching the table.
    EXPECT_NE(loaded.error.find(GetParam().expectedError), std::string::npos) << loaded.error;
}

// The "unknown server" row inserts at offset 12, which is just past the opening {"servers":{ (12
// characters, offsets 0 to 11), so "extra" becomes the first entry of that object. It would need a
// new offset if withAccount began its text differently. The "missing server" row gives account
// alone and expects the report to name matchClassic. The 86401 row sits one second above the limit
// of a day, and 1e308 is still a finite double, so it tests the range and not the parsing.
INSTANTIATE_TEST_SUITE_P(
    Table, DeploymentSettingsErrors,
    ::testing::Values(
        BadSettings{"not json", "{\"servers\":", "not valid JSON"},
        BadSettings{"not an object", "[1,2]", "must be a JSON object"},
        BadSettings{"no servers", "{}", "\"servers\" must be an object"},
        BadSettings{"missing server", R"({"servers":{"account":{"host":"a"}}})",
                    "\"servers.matchClassic\" is missing"},
        BadSettings{"unknown server",
                    withAccount(R"({"host":"a"})").replace(12, 0, R"("extra":{},)"),
                    "unknown setting \"servers.extra\""},
        BadSettings{"no host", withAccount("{}"), "servers.account.host"},
        BadSettings{"host with a path", withAccount(R"({"host":"evil.example/x"})"),
                    "servers.account.host"},
        BadSettings{"host with credentials", withAccount(R"({"host":"u@evil.example"})"),
                    "servers.account.host"},
        BadSettings{"ftp scheme", withAccount(R"({"host":"a","scheme":"ftp"})"),
                    "servers.account.scheme"},
        BadSettings{"port zero", withAccount(R"({"host":"a","port":0})"), "servers.account.port"},
        BadSettings{"port too big", withAccount(R"({"host":"a","port":70000})"),
                    "servers.account.port"},
        BadSettings{"port as text", withAccount(R"({"host":"a","port":"3001"})"),
                    "servers.account.port"},
        BadSettings{"path without slash", withAccount(R"({"host":"a","path":"x"})"),
                    "servers.account.path"},
        BadSettings{"path with query", withAccount(R"({"host":"a","path":"/x?y"})"),
                    "servers.account.path"},
        BadSettings{"misspelt key", withAccount(R"({"host":"a","sheme":"http"})"),
                    "servers.account.sheme"},
        BadSettings{"unknown top key", withAccount(R"({"host":"a"})", R"(,"colour":1)"),
                    "unknown setting \"colour\""},
        BadSettings{"zero timeout", withAccount(R"({"host":"a"})", R"(,"requestTimeoutSeconds":0)"),
                    "requestTimeoutSeconds"},
        BadSettings{"timeout beyond a day",
                    withAccount(R"({"host":"a"})", R"(,"requestTimeoutSeconds":86401)"),
                    "at most 86400"},
        BadSettings{"timeout beyond any integer",
                    withAccount(R"({"host":"a"})", R"(,"identityRequestTimeoutSeconds":1e308)"),
                    "identityRequestTimeoutSeconds"},
        BadSettings{"text version", withAccount(R"({"host":"a"})", R"(,"clientVersion":1)"),
                    "clientVersion"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so other
        // characters are replaced: "port too big" becomes "port_too_big".
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast matters because std::isalnum has undefined behaviour for a negative char
            // value.
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(DeploymentSettings, MissingFileIsAnErrorNamingTheFile) {
    const auto loaded = DeploymentSettingsLoader::loadFile("/nonexistent/settings.json");
    EXPECT_FALSE(loaded.settings);
    EXPECT_NE(loaded.error.find("/nonexistent/settings.json"), std::string::npos);
}

}  // namespace
}  // namespace ludo::app
