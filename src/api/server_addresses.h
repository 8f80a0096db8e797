#pragma once

#include <array>
#include <string>
#include <string_view>

#include "api/request_type.h"
#include "app/settings/deployment_settings.h"

namespace ludo::api {

// Every address the client uses, built once from the deployment settings. Only ports
// come from the settings too; paths and query keys are fixed here.
struct ServerAddresses {
    explicit ServerAddresses(const app::DeploymentSettings& settings);

    std::string BASE_URL;                    // account API
    std::string BASE_URL1;                   // Classic/Timer match server (room list, counts)
    std::string SOCKET_BASE_URL;             // the same server's Socket.IO
    std::string SOCKET_BASE_URL_36move;      // Moves36 match server
    std::string SOCKET_BASE_URL_LudoEkGoti;  // LudoEkGoti match server
    std::string TOURNAMENT_BASE_URL;         // tournament server and its Socket.IO
    std::string BACK_OFFICE_URL;             // root of the PHP back office
    std::string BASE_URL_img;                // root of withdrawal host A
    std::string PAYMENT_BASE_URL;            // withdrawal host A's "/PhpApis/index.php"
    std::string WITHDRAWAL_B_URL;            // withdrawal host B with its own folder
    std::string GAME_PORTAL_URL;             // public web site root
    std::string PAYTM_PAYMENT_URL;           // back office payment page
    std::string PRIVACY_POLICY_URL;
    std::string TERMS_AND_CONDITIONS_URL;
    std::string HOW_TO_PLAY_URL;
    std::string GAME_RULES_URL;
    std::string STATIC_BANNER_URL;  // the main menu's static banner picture
    std::string FACEBOOK_PAGE;      // empty
    std::string SOCIAL_GRAPH_URL;   // social network's picture host
    std::array<std::string, kRequestTypeCount> GAME_URLS;

    const std::string& urlOf(RequestType requestType) const {
        return GAME_URLS[static_cast<std::size_t>(requestType)];
    }

    // Addresses of the requests sent straight to a server: `path` is fixed text such as
    // "/getsociallink"; it is appended as given.
    std::string account(std::string_view path) const { return BASE_URL + std::string(path); }
    // The back office's "/PhpApis/index.php" followed by `path`.
    std::string backOffice(std::string_view path) const;
    std::string webSite(std::string_view path) const { return GAME_PORTAL_URL + std::string(path); }
    // "/" + social id + "/picture?type=large" on the picture host; the id is
    // percent-encoded so that it cannot reach another path or host.
    std::string socialPicture(std::string_view socialId) const;
};

}  // namespace ludo::api
