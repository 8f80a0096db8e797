/*
 * Numbers the requests so that one value selects both a route in the address table and the
 * finished address built from it. The numbers are positions, so inserting or reordering a value
 * without moving its route sends requests to the wrong address.
 */
#pragma once

#include <cstddef>

namespace ludo::api {

// The numbered requests of WebServices; the value is the index of the request's address
// in ServerAddresses::GAME_URLS.
enum class RequestType {
    Registration = 0,
    Login = 1,
    OtpVerification = 2,
    ResendOtp = 3,
    ForgotPassword = 4,
    UpdateDeviceId = 5,
    UpdateProfile = 6,
    ChangePassword = 7,
    GetKycDetails = 8,
    SetKycDetails = 9,
    GetTransactionHistoryData = 10,
    PurchaseItem = 11,
    GetRoomDetails = 12,
    UpdatePlayerProgressData = 13,
    GetplayerProgressData = 14,
    Report = 15,
    DiceData = 16,
    WithdrawBank = 17,
    WithdrawPaytm = 18,
    GetAdminPercent = 19,
    Leaderboard = 20,
    GetGameVersion = 21,
    GetMaintenance = 22,
    // Has its own number but the same route as UpdateProfile, "/updateProfile" on the account
    // server.
    ChangeMobile = 23,
    UpdateReferBalance = 24,
    GetCoupan = 25,
    GetSpinPrices = 26,
    ClaimSpinPrice = 27,
    GetSettings = 28,
    GetMyReferRecord = 29,
    GetGameRecord = 30,
    GetWithdrawHistory = 31,
    GetListOfTournaments = 32,
    GetRegisteredTournamentLists = 33,
    RegistereToTournament = 34,
    UnregisterTournament = 35,
    GetParticipantsDetails = 36,
    GetServerTime = 37,
    GetTournamentWinnersList = 38,
    getwithdrawDetails = 39,
    GetRoomDetails_move36 = 40,
    GetRoomDetails_LudoEkGoti = 41,
};

// One more than the last value, 41. It sizes the route table and GAME_URLS, so a new request needs
// a higher count and a route at its index.
inline constexpr std::size_t kRequestTypeCount = 42;

}  // namespace ludo::api
