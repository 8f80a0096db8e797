/*
 * Turns the deployment settings into complete address strings. The constructor first copies or
 * derives the base addresses, then walks a constant route table and joins each route's path to the
 * base of its host. The result is an array indexed by request number, which urlOf reads without
 * further work. Requests without a number go through the small helpers, which append a path to a
 * base at call time.
 */
#include "api/server_addresses.h"

#include "platform/net/http/url_encoding.h"

namespace ludo::api {

namespace {

// Belongs after a server root only. Back office and withdrawal routes in the table already contain
// it, so they are joined to the bare root.
constexpr std::string_view kPhpPrefix = "/PhpApis/index.php";

// Which server a numbered request goes to.
enum class Host {
    Account,
    BackOffice,
    MatchClassic,
    MatchMoves36,
    MatchLudoEkGoti,
    Tournament,
    WithdrawalA,
    WithdrawalB
};

// The path is a view, so it must refer to text that outlives the table, as the string literals
// below do.
struct Route {
    Host host;
    std::string_view path;
};

// Position is the only link to RequestType: SetKycDetails is 9, so entry 9 must be the
// "/Kyc/addKyc" route. With too few entries the array would still compile, and the rest would
// become Account routes with an empty path.
constexpr std::array<Route, kRequestTypeCount> kRoutes = {{
    {Host::Account, "/signUp"},
    {Host::Account, "/login"},
    {Host::Account, "/OtpVerify"},
    {Host::Account, "/resendOtp"},
    {Host::Account, "/forgotPassword"},
    {Host::Account, "/updateDevice"},
    {Host::Account, "/updateProfile"},
    {Host::Account, "/changePassword"},
    {Host::BackOffice, "/PhpApis/index.php/Kyc/getKyc"},
    {Host::BackOffice, "/PhpApis/index.php/Kyc/addKyc"},
    {Host::Account, "/transition"},
    {Host::Account, "/purchaseDice"},
    {Host::MatchClassic, "/getRoomDetails"},
    {Host::Account, "/updateplayerProgress"},
    {Host::Account, "/getplayerProgress"},
    {Host::Account, "/support"},
    {Host::Account, "/getItems"},
    {Host::WithdrawalA, "/PhpApis/index.php/Withdraw/addWithdrawAmount"},
    {Host::WithdrawalB, "/PhpApis/index.php/Withdraw/addWithdrawAmount"},
    {Host::Account, "/getadminPercent"},
    {Host::Account, "/leaderboard"},
    {Host::Account, "/getGameVersion"},
    {Host::Account, "/getMaintainance"},
    {Host::Account, "/updateProfile"},
    {Host::Account, "/updateReferToBalance"},
    {Host::Account, "/getCoupons"},
    {Host::Account, "/getSpinPrices"},
    {Host::Account, "/addSpinWheel"},
    {Host::Account, "/getSettings"},
    {Host::Account, "/myReferrRecord"},
    {Host::Account, "/getGameHistory"},
    {Host::Account, "/myWithdrawalHistory"},
    {Host::Tournament, "/getTournaments"},
    {Host::Tournament, "/getTournamentListByUserId"},
    {Host::Tournament, "/tournamentRegistration"},
    {Host::Tournament, "/tournamentUnRegistration"},
    {Host::Tournament, "/getTournamentUsers"},
    {Host::Tournament, "/getCurrentTime"},
    {Host::Tournament, "/getWinLossTourHistory"},
    {Host::Account, "/getwithdrawDetails"},
    {Host::MatchMoves36, "/getRoomDetails"},
    {Host::MatchLudoEkGoti, "/getRoomDetails"},
}};

}  // namespace

// Members are initialised in the order the struct declares them, not in the order of this list. A
// member built from another, such as PAYMENT_BASE_URL from BASE_URL_img, must therefore be
// declared after it.
ServerAddresses::ServerAddresses(const app::DeploymentSettings& settings)
    : BASE_URL(settings.account.baseUrl()),
      BASE_URL1(settings.matchClassic.baseUrl()),
      SOCKET_BASE_URL(BASE_URL1),
      SOCKET_BASE_URL_36move(settings.matchMoves36.baseUrl()),
      SOCKET_BASE_URL_LudoEkGoti(settings.matchLudoEkGoti.baseUrl()),
      TOURNAMENT_BASE_URL(settings.tournament.baseUrl()),
      BACK_OFFICE_URL(settings.backOffice.baseUrl()),
      BASE_URL_img(settings.withdrawalA.baseUrl()),
      PAYMENT_BASE_URL(BASE_URL_img + std::string(kPhpPrefix)),
      WITHDRAWAL_B_URL(settings.withdrawalB.baseUrl()),
      GAME_PORTAL_URL(settings.webSite.baseUrl()),
      PAYTM_PAYMENT_URL(BACK_OFFICE_URL + std::string(kPhpPrefix) + "/register/paycashfreee/"),
      PRIVACY_POLICY_URL(GAME_PORTAL_URL + "/privacy-policy.html"),
      TERMS_AND_CONDITIONS_URL(GAME_PORTAL_URL + "/terms-condition.html"),
      HOW_TO_PLAY_URL(GAME_PORTAL_URL + "/howtoplay.html"),
      GAME_RULES_URL(GAME_PORTAL_URL + "/gamerules.html"),
      STATIC_BANNER_URL(GAME_PORTAL_URL + "/sb.png"),
      SOCIAL_GRAPH_URL(settings.socialGraph.baseUrl()) {
    for (std::size_t n = 0; n < kRequestTypeCount; ++n) {
        const Route& route = kRoutes[n];
        // Each host has a case that sets this pointer. A new Host value needs one too, or the null
        // pointer would be dereferenced after the switch.
        const std::string* base = nullptr;
        switch (route.host) {
            case Host::Account:
                base = &BASE_URL;
                break;
            case Host::BackOffice:
                base = &BACK_OFFICE_URL;
                break;
            case Host::MatchClassic:
                base = &BASE_URL1;
                break;
            case Host::MatchMoves36:
                base = &SOCKET_BASE_URL_36move;
                break;
            case Host::MatchLudoEkGoti:
                base = &SOCKET_BASE_URL_LudoEkGoti;
                break;
            case Host::Tournament:
                base = &TOURNAMENT_BASE_URL;
                break;
            case Host::WithdrawalA:
                base = &BASE_URL_img;
                break;
            case Host::WithdrawalB:
                base = &WITHDRAWAL_B_URL;
                break;
        }
        // Plain joining: no slash is added or removed, so a path brings its own leading slash and
        // a base should not end in one.
        GAME_URLS[n] = *base + std::string(route.path);
    }
}

// Expects a path that starts with a slash and does not repeat the "/PhpApis/index.php" part.
std::string ServerAddresses::backOffice(std::string_view path) const {
    return BACK_OFFICE_URL + std::string(kPhpPrefix) + std::string(path);
}

// Only the id is encoded. Encoding the joined text would also change the slashes and the question
// mark that give the address its structure.
std::string ServerAddresses::socialPicture(std::string_view socialId) const {
    return SOCIAL_GRAPH_URL + "/" + platform::UrlEncoding::component(socialId) +
           "/picture?type=large";
}

}  // namespace ludo::api
